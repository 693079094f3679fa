#pragma once
// Controls placed at their design positions that follow the window when it
// grows: each keeps its distance to the edges it is anchored to, as the
// original window's anchors did. At the design size nothing moves; the
// window is never smaller than that.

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

    // The window is `size` now: every control follows.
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

} // namespace squadlens::platform
