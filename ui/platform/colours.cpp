/*
 * Measures how far two colours stand apart in luminance, nudges a text colour until it stands far
 * enough from its background, and tints a selected row from the selection colour. readableOn calls
 * contrastRatio after each step, and both rest on the private luminance function.
 */
#include "ui/platform/colours.h"

#include "ui/platform/scheme.h"

#include <algorithm>
#include <cmath>

namespace squadlens::platform {
namespace {

double luminance(const QColor &c)
{
    // Turns a 0–255 channel into linear light: the low end falls on a straight line, the rest on a
    // power curve.
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to each side makes black on white (1 + 0.05) / (0 + 0.05) = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &text, const QColor &background, double ratio)
{
    QColor c = text;
    // On a dark background the text is lightened instead, up to white.
    if (luminance(background) < 0.18) {
        // Each step closes an eighth of each channel's gap to 255, e.g. 40 becomes 255 - 215 * 7 /
        // 8 = 67; after 32 steps white is the fallback.
        for (int step = 0; step < 32 && contrastRatio(c, background) < ratio; ++step)
            c = QColor(255 - (255 - c.red()) * 7 / 8, 255 - (255 - c.green()) * 7 / 8, 255 - (255 - c.blue()) * 7 / 8);
        return contrastRatio(c, background) < ratio ? QColor(Qt::white) : c;
    }
    for (int step = 0; step < 32 && contrastRatio(c, background) < ratio; ++step)
        c = QColor(c.red() * 7 / 8, c.green() * 7 / 8, c.blue() * 7 / 8);
    return contrastRatio(c, background) < ratio ? QColor(Qt::black) : c;
}

QColor selectedRowBackground(const QColor &highlight)
{
    // A fifth of the selection colour on the cells' colour: white, or the
    // dark scheme's dark grey.
    if (scheme() == Scheme::Dark) {
        const QColor cell = shown(QColor(Qt::white));
        return QColor(cell.red() + (highlight.red() - cell.red()) / 5, cell.green() + (highlight.green() - cell.green()) / 5,
                      cell.blue() + (highlight.blue() - cell.blue()) / 5);
    }
    // Light scheme: a fifth of the way from white to the highlight, so (0, 120, 215) gives (204,
    // 228, 247).
    return QColor(255 - (255 - highlight.red()) / 5, 255 - (255 - highlight.green()) / 5,
                  255 - (255 - highlight.blue()) / 5);
}

} // namespace squadlens::platform
