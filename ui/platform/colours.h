#pragma once
// The core's colours as Qt colours, and what keeps a text readable on its
// background.

#include "core/paint_rules.h"

#include <QColor>

namespace squadlens::platform {

inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The contrast of two colours as the web's accessibility guidelines measure
// it: from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// `text` itself when it stands out from `background` by `ratio` or more,
// else the same hue darkened until it does (black at worst), or lightened
// on a dark background (white at worst).
QColor readableOn(const QColor &text, const QColor &background, double ratio = 4.5);

// A selected row: a light tint of the selection colour under dark text, so
// that every cell keeps the colour that means something (its pale change
// background, its green or red marker) and stays readable, with a frame of
// the selection colour around the row.
QColor selectedRowBackground(const QColor &highlight);

} // namespace squadlens::platform
