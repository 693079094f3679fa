/*
 * Lays the page out at fixed design coordinates: a red note, two legend squares with captions, and
 * the roster grid over `model`. A ContainerAnchors instance keeps the grid stretched with the page
 * on all four edges.
 */
#include "ui/roster_page.h"

#include "core/cell_texts.h"
#include "core/paint_rules.h"
#include "report/table_sizes.h"
#include "ui/design_parts.h"
#include "ui/models/result_models.h"
#include "ui/platform/anchors.h"
#include "ui/platform/fonts.h"
#include "ui/platform/label.h"
#include "ui/platform/scheme.h"
#include "ui/platform/string_grid.h"

#include <QFrame>
#include <QPalette>

namespace squadlens::ui {

RosterPage::RosterPage(RosterModel *model, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet5"));
    setFont(platform::designFont(11));
    auto *note = labelAt(this, "Label10", tr("Таблица в разработке"), QPoint(8, 10));
    note->setFontColour(clRed);
    // Each legend entry is a framed 12-pixel square at `x` on the note's line, with its caption 16
    // pixels to its right.
    auto legend = [this](const char *boxName, const char *textName, QColor colour, const QString &text, int x) {
        auto *box = named(new QFrame(this), boxName);
        box->setGeometry(x, 10, 12, 12);
        box->setFrameStyle(QFrame::Box | QFrame::Plain);
        box->setAutoFillBackground(true);
        // The square's window colour is not set once. It is set inside the callback handed to
        // platform::followScheme, and the colour passes through platform::shown first.
        platform::followScheme(box, [box, colour] {
            QPalette p = box->palette();
            p.setColor(QPalette::Window, platform::shown(colour));
            box->setPalette(p);
        });
        labelAt(this, textName, text, QPoint(x + 16, 10));
    };
    // Red squares stand for players who left, green ones for new arrivals. The two entries start
    // at x = 170 and x = 300.
    legend("Shape1", "Label11", QColor(255, 0, 0), tr("- Покинул команду"), 170);
    legend("Shape2", "Label13", QColor(0, 255, 0), tr("- Новоприбывший"), 300);
    m_grid = named(new platform::StringGrid(model, this), "StringGrid_roster");
    // This fixed size is the design's, and the anchors below size it from kPageDesignSize.
    m_grid->setGeometry(8, 32, 425, 425);
    m_grid->setColumnWidths(kRosterTableWidths);
    m_grid->setRowHeight(kSummaryRowHeight);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *anchors = new platform::ContainerAnchors(this, kPageDesignSize, platform::WhileHidden::FollowParent);
    anchors->anchor(m_grid, kAllEdges);
}

} // namespace squadlens::ui
