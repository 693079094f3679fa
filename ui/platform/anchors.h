#pragma once
// Controls placed at their design positions that follow the window when it
// grows: each keeps its distance to the edges it is anchored to, as the
// original window's anchors did. At the design size nothing moves; the
// window is never smaller than that.
//
// A page's controls follow their page instead (ContainerAnchors): the page
// grows with the window, but it also gives up room to what shares the result
// area with it (the summary strip above the pages), so it may be smaller
// than its design size.

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace squadlens::platform {

class Anchors {
public:
    explicit Anchors(QSize design) : m_design(design) {}

    // `widget` keeps its current (design) geometry at the design size; each
    // edge in `edges` keeps its distance to the same edge of the window: left
    // and right together stretch it, right alone moves it.
    void anchor(QWidget *widget, Qt::Edges edges);

    // The window (or container) is `size` now: every control follows.
    void apply(QSize size) const;

private:
    struct Anchored {
        QWidget *widget;
        QRect design;
        Qt::Edges edges;
    };
    QSize m_design;
    QSize m_last;
    std::vector<Anchored> m_anchored;
};

// Anchors to the edges of `container` (of design size `design`), applied
// whenever the container is resized, whatever resized it.
//
// A page of a page control is resized only while it is in view: Qt resizes
// the page in view to the size of the stack of pages, and holds a hidden
// page's resize back until it is shown. With WhileHidden::FollowParent, a
// page out of view follows its parent (the stack) meanwhile, so that its
// controls stand where the window's size puts them whichever page is shown.
enum class WhileHidden { Wait, FollowParent };

class ContainerAnchors : public QObject {
public:
    ContainerAnchors(QWidget *container, QSize design, WhileHidden whileHidden = WhileHidden::Wait);
    void anchor(QWidget *widget, Qt::Edges edges) { m_anchors.anchor(widget, edges); }
    Anchors &anchors() { return m_anchors; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchParent();

    QWidget *m_container;
    WhileHidden m_whileHidden;
    QObject *m_parent = nullptr; // the container's parent, watched while hidden
    Anchors m_anchors;
};

} // namespace squadlens::platform
