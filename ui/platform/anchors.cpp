/*
 * Moves and stretches anchored widgets by how far the container's size differs from its design
 * size. Anchors records each widget's geometry at anchor time as its design rectangle and
 * recomputes every position from that rectangle on each apply, so repeated resizes do not add up.
 * ContainerAnchors calls apply from an event filter on the container's resizes and, with
 * FollowParent, on the parent's resizes while the container is hidden.
 */
#include "ui/platform/anchors.h"

#include <QEvent>
#include <QWidget>

namespace squadlens::platform {

void Anchors::anchor(QWidget *widget, Qt::Edges edges)
{
    m_anchored.push_back({widget, widget->geometry(), edges});
    // A widget anchored after a size is known is placed at once.
    if (m_last.isValid())
        apply(m_last);
}

void Anchors::apply(QSize size) const
{
    const_cast<Anchors *>(this)->m_last = size;
    // A window never shrinks below its design size; a page may, by what the
    // result area gives to its other parts. Controls shrink with it as they
    // grow, never below nothing.
    const int dx = size.width() - m_design.width();
    // For example, with a design width of 442 and a current width of 400, dx is -42: a
    // left-and-right widget 442 wide becomes 400, and a right-only one moves 42 left.
    const int dy = size.height() - m_design.height();
    for (const Anchored &a : m_anchored) {
        QRect g = a.design;
        if (a.edges & Qt::RightEdge) {
            if (a.edges & Qt::LeftEdge)
                g.setWidth(std::max(0, g.width() + dx));
            else
                g.moveLeft(g.left() + dx);
        }
        if (a.edges & Qt::BottomEdge) {
            if (a.edges & Qt::TopEdge)
                g.setHeight(std::max(0, g.height() + dy));
            else
                g.moveTop(g.top() + dy);
        }
        // The geometry is set only when it changes, which avoids needless resize events.
        if (a.widget->geometry() != g)
            a.widget->setGeometry(g);
    }
}

ContainerAnchors::ContainerAnchors(QWidget *container, QSize design, WhileHidden whileHidden)
    : QObject(container), m_container(container), m_whileHidden(whileHidden), m_anchors(design)
{
    container->installEventFilter(this);
    if (m_whileHidden == WhileHidden::FollowParent)
        watchParent();
}

void ContainerAnchors::watchParent()
{
    // On a parent change, the old parent stops being watched before the new one is.
    if (m_parent)
        m_parent->removeEventFilter(this);
    m_parent = m_container->parentWidget();
    if (m_parent)
        m_parent->installEventFilter(this);
}

bool ContainerAnchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container) {
        if (event->type() == QEvent::Resize)
            m_anchors.apply(m_container->size());
        else if (event->type() == QEvent::ParentChange && m_whileHidden == WhileHidden::FollowParent)
            watchParent();
    } else if (watched == m_parent && event->type() == QEvent::Resize && !m_container->isVisible()) {
        m_anchors.apply(static_cast<QWidget *>(m_parent)->size());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace squadlens::platform
