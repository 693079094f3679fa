/*
 * Builds the source-data window: two player grids and two line lists above a pairing grid, all at
 * fixed design positions. The line lists ask the Analysis for the count and the text of each line
 * on demand, while the grids' models get their comparison from refresh. After any change to the
 * analysis, refresh must be called for the window to show it. resizeEvent makes only the pairing
 * grid follow the window's height.
 */
#include "ui/Cellunit.h"

#include "report/table_sizes.h"
#include "ui/models/result_models.h"
#include "ui/platform/fonts.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text_models.h"

#include <QListView>

using squadlens::platform::LinesModel;
using squadlens::platform::StringGrid;

namespace {

// The design's 870 x 792 outer size, less a common frame.
constexpr int kClientWidth = 862;
constexpr int kClientHeight = 765;
// SubGrid keeps this gap to the bottom edge as the window grows.
constexpr int kSubGridTop = 360;
// At the design size this is 765 - (360 + 393) = 12 pixels below the pairing grid.
constexpr int kSubGridBottomGap = kClientHeight - (kSubGridTop + 393);
constexpr int kRowHeight = 14;

} // namespace

TCellForm::TCellForm(const squadlens::Analysis &analysis, QWidget *parent)
    : QWidget(parent, Qt::Window), m_analysis(analysis)
{
    setObjectName(QStringLiteral("CellForm"));
    setWindowTitle(QStringLiteral("Source Form"));
    setFont(squadlens::platform::designFont(11));
    resize(kClientWidth, kClientHeight);

    m_oldPlayers = new squadlens::ui::PlayersModel(false, this);
    m_newPlayers = new squadlens::ui::PlayersModel(true, this);
    m_pairing = new squadlens::ui::PairingModel(this);
    StringGrid1 = new StringGrid(m_oldPlayers, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(5, 8, 412, 113);
    StringGrid2 = new StringGrid(m_newPlayers, this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGeometry(424, 8, 425, 113);
    for (StringGrid *g : {StringGrid1, StringGrid2}) {
        g->setColumnWidths(squadlens::kPlayerTableWidths);
        g->setColumnsResizable(true);
    }

    auto lines = [this](const char *name, squadlens::Side side, LinesModel *&model, QRect geometry) {
        auto *view = new QListView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setGeometry(geometry);
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The lambdas keep only the side and read m_analysis on each call; each line is returned
        // as a new std::string.
        model = new LinesModel([this, side] { return m_analysis.lines(side).size(); },
                               [this, side](std::size_t i) { return std::string(m_analysis.lines(side)[i]); }, this);
        view->setModel(model);
        return view;
    };
    ListBoxO = lines("ListBoxO", squadlens::Side::Old, m_oldLines, QRect(0, 128, 849, 105));
    ListBoxN = lines("ListBoxN", squadlens::Side::New, m_newLines, QRect(0, 240, 854, 113));

    SubGrid = new StringGrid(m_pairing, this);
    SubGrid->setObjectName(QStringLiteral("SubGrid"));
    SubGrid->setGeometry(0, kSubGridTop, 849, 393);
    SubGrid->setColumnWidths(squadlens::kPairingTableWidths);
    SubGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SubGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    for (StringGrid *g : {StringGrid1, StringGrid2, SubGrid})
        g->setRowHeight(kRowHeight);
}

void TCellForm::refresh()
{
    m_oldLines->refresh();
    m_newLines->refresh();
    // The tables are those of the comparison shown.
    const squadlens::ui::Shown shown{m_analysis.comparison(), m_analysis.headerDates()};
    for (squadlens::ui::ComparisonModel *model :
         std::initializer_list<squadlens::ui::ComparisonModel *>{m_oldPlayers, m_newPlayers, m_pairing})
        model->show(shown);
}

void TCellForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The height never drops below two rows (28 pixels); a window 500 pixels high gives 500 - 360
    // - 12 = 128.
    SubGrid->resize(SubGrid->width(), std::max(kRowHeight * 2, height() - kSubGridTop - kSubGridBottomGap));
}
