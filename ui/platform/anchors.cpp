#include "ui/platform/anchors.h"

#include <QWidget>

namespace squadlens::platform {

void Anchors::anchor(QWidget *widget, Qt::Edges edges)
{
    m_anchored.push_back({widget, widget->geometry(), edges});
    if (m_last.isValid())
        apply(m_last);
}

void Anchors::apply(QSize size) const
{
    const_cast<Anchors *>(this)->m_last = size;
    // A window never shrinks below its design size, so the deltas are never
    // negative; every control grows or moves by them.
    const int dx = std::max(0, size.width() - m_design.width());
    const int dy = std::max(0, size.height() - m_design.height());
    for (const Anchored &a : m_anchored) {
        QRect g = a.design;
        if (a.edges & Qt::RightEdge) {
            if (a.edges & Qt::LeftEdge)
                g.setWidth(g.width() + dx);
            else
                g.moveLeft(g.left() + dx);
        }
        if (a.edges & Qt::BottomEdge) {
            if (a.edges & Qt::TopEdge)
                g.setHeight(g.height() + dy);
            else
                g.moveTop(g.top() + dy);
        }
        if (a.widget->geometry() != g)
            a.widget->setGeometry(g);
    }
}

} // namespace squadlens::platform
