/*
 * A plain-text label that paints no background of its own and keeps a light-scheme font colour,
 * shown through the scheme in use; LinkLabel adds a click signal.
 */
#include "ui/platform/label.h"

#include "ui/platform/colours.h"
#include "ui/platform/scheme.h"

#include <QMouseEvent>

namespace squadlens::platform {

Label::Label(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
}

void Label::setFontColour(const QColor &colour)
{
    m_colour = colour;
    const auto apply = [this] {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, shown(m_colour));
        setPalette(p);
    };
    // The scheme hook is registered only on the first call; apply reads m_colour each time it
    // runs, so later calls just store the colour and apply it.
    if (m_followsScheme) {
        apply();
    } else {
        m_followsScheme = true;
        followScheme(this, apply);
    }
}

void Label::setFontColour(Rgb colour) { setFontColour(toQColor(colour)); }

QColor Label::fontColour() const { return m_colour.isValid() ? m_colour : palette().color(QPalette::WindowText); }

LinkLabel::LinkLabel(const QString &caption, QWidget *parent) : Label(caption, parent) {}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label, after pressing inside it, gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    Label::mouseReleaseEvent(event);
}

} // namespace squadlens::platform
