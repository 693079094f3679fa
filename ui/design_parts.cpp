/*
 * Builds the design's controls. Each helper creates a widget on `parent`, names it through `named`
 * and places it at its design geometry. The white panel and the pictures hand
 * platform::followScheme a lambda that sets their look from the current scheme. TitleBlock stacks
 * its four labels at fixed tops, and anchor() lets them stretch with the panel while the logo
 * takes the rest.
 */
#include "ui/design_parts.h"

#include "core/paint_rules.h"
#include "ui/platform/anchors.h"
#include "ui/platform/fonts.h"
#include "ui/platform/label.h"
#include "ui/platform/scheme.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <initializer_list>

namespace squadlens::ui {

using platform::designFont;
using platform::Face;
using platform::Label;

QFrame *whitePanel(QWidget *parent, const char *name, const QRect &geometry)
{
    // `named` returns the pointer it was given, so a widget can be created, named and used in one
    // expression.
    auto *panel = named(new QFrame(parent), name);
    panel->setGeometry(geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setAutoFillBackground(true);
    // The white is set inside the scheme callback and passed through platform::shown, rather than
    // being set once at construction.
    platform::followScheme(panel, [panel] {
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, platform::shown(QColor(Qt::white)));
        panel->setPalette(p);
    });
    return panel;
}

Label *label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *l = named(new Label(caption, parent), name);
    l->setGeometry(geometry);
    return l;
}

QPixmap resourcePicture(const char *path) { return QPixmap(QString::fromLatin1(path)); }

QLabel *image(QWidget *parent, const char *name, const QRect &geometry, const char *resource, bool stretch)
{
    auto *l = named(new QLabel(parent), name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setScaledContents(stretch);
    // A missing resource gives a null pixmap. Then no callback is registered and the label stays
    // empty and centred.
    const QPixmap picture = resourcePicture(resource);
    if (!picture.isNull())
        platform::followScheme(l, [l, picture] {
            // The light scheme shows the picture exactly as loaded.
            if (platform::scheme() == platform::Scheme::Light) {
                l->setPixmap(picture);
                return;
            }
            // Dimmed under the dark scheme, its transparent parts kept.
            QPixmap dim = picture;
            // `dim` is a copy, so painting on it leaves the captured `picture` untouched for the
            // next time the callback runs.
            QPainter painter(&dim);
            // SourceAtop draws the fill only where the copy already has pixels, weighted by their
            // alpha. Black at alpha 176 of 255 therefore darkens opaque parts and leaves
            // transparent ones clear.
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.fillRect(dim.rect(), QColor(0, 0, 0, 176));
            // The painter is ended before the pixmap is handed to the label, so the label gets the
            // finished picture.
            painter.end();
            l->setPixmap(dim);
        });
    return l;
}

void linkStyle(Label *link)
{
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
    link->setFontColour(clBlue);
    // The label is resized to its caption after the font change, so the underline and colour take
    // effect at the label's final size.
    link->adjustSize();
}

TitleBlock::TitleBlock(QWidget *panel, const char *titleName, const char *line1Name, const char *line2Name,
                       const char *versionName, int width)
{
    // The rows stack without gaps. The title spans y 2–41, line1 41–54, line2 54–67 and the
    // version 67–91, each `width` wide.
    title = label(panel, titleName, QStringLiteral("Vantor Squadlens"), QRect(2, 2, width, 39));
    title->setFont(designFont(32, Face::Serif, true));
    title->setFontColour(clNavy);
    line1 = label(panel, line1Name, tr("программа для сравнения и анализа роста игроков и общего развития"),
                  QRect(2, 41, width, 13));
    line2 = label(panel, line2Name, tr("футбольного клуба в виртуальном футбольном менеджере F-Vantor"),
                  QRect(2, 54, width, 13));
    // The version line is created with no caption; its text comes from the static versionCaption.
    version = label(panel, versionName, QString(), QRect(2, 67, width, 24));
    version->setFont(designFont(16, Face::Serif, true));
    version->setFontColour(clNavy);
    for (Label *l : {line1, line2}) {
        l->setFont(designFont(11));
        l->setFontColour(clGray);
    }
    for (Label *l : {title, line1, line2, version})
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

QString TitleBlock::versionCaption() { return tr("версия 1.0"); }

void TitleBlock::anchor(platform::Anchors &anchors, QWidget *logo) const
{
    // The four lines anchor only their left and right edges, so they widen with the panel but keep
    // their tops and heights. The logo anchors all four edges, so it takes the panel's growth in
    // both directions.
    for (QWidget *w : std::initializer_list<QWidget *>{title, line1, line2, version})
        anchors.anchor(w, Qt::LeftEdge | Qt::RightEdge);
    anchors.anchor(logo, kAllEdges);
}

} // namespace squadlens::ui
