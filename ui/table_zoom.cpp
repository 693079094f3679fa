#include "ui/table_zoom.h"

#include "ui/platform/frozen_grid.h"
#include "ui/platform/string_grid.h"

#include <QHeaderView>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace squadlens::ui {
namespace {

// Where a grid keeps its design sizes once it has been zoomed.
constexpr const char *kDesignFontPixels = "squadlensDesignFontPixels";
constexpr const char *kDesignFontPoints = "squadlensDesignFontPoints";
constexpr const char *kDesignRowHeight = "squadlensDesignRowHeight";

template <typename Grid> void zoomGrid(Grid *grid, double factor)
{
    if (!grid->property(kDesignRowHeight).isValid()) {
        const QFont font = grid->font();
        if (font.pixelSize() > 0)
            grid->setProperty(kDesignFontPixels, font.pixelSize());
        else
            grid->setProperty(kDesignFontPoints, font.pointSizeF());
        // The section holds the grid line beside the design height.
        grid->setProperty(kDesignRowHeight, grid->verticalHeader()->defaultSectionSize() - 1);
    }
    QFont font = grid->font();
    if (const QVariant pixels = grid->property(kDesignFontPixels); pixels.isValid())
        font.setPixelSize(std::max(5, static_cast<int>(std::lround(pixels.toInt() * factor))));
    else
        font.setPointSizeF(std::max(4.0, grid->property(kDesignFontPoints).toDouble() * factor));
    // The rows first: the font change fits the columns to the new texts.
    grid->setRowHeight(std::max(8, static_cast<int>(std::lround(grid->property(kDesignRowHeight).toInt() * factor))));
    grid->setFont(font);
}

} // namespace

double zoomFactor(int steps) { return 1.0 + steps / 10.0; }

void zoomTables(QWidget *root, int steps)
{
    const double factor = zoomFactor(steps);
    for (platform::StringGrid *grid : root->findChildren<platform::StringGrid *>())
        zoomGrid(grid, factor);
    for (platform::FrozenColumnGrid *grid : root->findChildren<platform::FrozenColumnGrid *>())
        zoomGrid(grid, factor);
}

} // namespace squadlens::ui
