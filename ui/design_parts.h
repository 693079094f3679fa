#pragma once
// The parts the window and its pages are built from, as the window's design
// draws them: controls named as the design names them, white panels, labels
// and pictures at their design places, link labels, and the title block
// that the start screen and the About page share.

#include <QCoreApplication>
#include <QRect>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QPixmap;
class QWidget;

namespace squadlens::platform {
class Anchors;
class Label;
} // namespace squadlens::platform

namespace squadlens::ui {

inline constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;

// A result page at the window's design size: the page control less its
// tabs and frame. A page's controls stand at their design places at this
// size and follow the page's edges as it grows or gives room to the summary
// strip above the pages.
inline constexpr QSize kPageDesignSize{442, 466};

template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A white panel with a lowered inner bevel.
QFrame *whitePanel(QWidget *parent, const char *name, const QRect &geometry);

platform::Label *label(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);

// An auto-sized label at a point.
template <typename L = platform::Label> L *labelAt(QWidget *parent, const char *name, const QString &caption, QPoint at)
{
    auto *l = named(new L(caption, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}

// A picture of the resources; a null one when it is missing.
QPixmap resourcePicture(const char *path);

// A picture label, centred; an empty one when the picture is missing.
QLabel *image(QWidget *parent, const char *name, const QRect &geometry, const char *resource, bool stretch);

// The look of the link labels: underlined, blue until visited.
void linkStyle(platform::Label *link);

// The title, description lines and version line of the start screen and of
// the About page, which look alike: placed across `panel`, `width` wide.
class TitleBlock {
    Q_DECLARE_TR_FUNCTIONS(squadlens::ui::TitleBlock)
public:
    TitleBlock(QWidget *panel, const char *titleName, const char *line1Name, const char *line2Name,
               const char *versionName, int width);

    // The version line's text.
    static QString versionCaption();

    // The block spans its panel, the logo fills what is below it.
    void anchor(platform::Anchors &anchors, QWidget *logo) const;

    platform::Label *title, *line1, *line2, *version;
};

} // namespace squadlens::ui
