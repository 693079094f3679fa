/*
 * Builds one of three summary pages, chosen by the model's table kind. designOf gives the page and
 * grid names and the grid font, and all the rest is shared. Header clicks step the model's sorting
 * through headerClicked and keep the header's sort indicator in line with it. A double click on a
 * player emits rowOpened with his pairing row.
 */
#include "ui/summary_page.h"

#include "core/cell_texts.h"
#include "report/table_sizes.h"
#include "ui/design_parts.h"
#include "ui/models/result_models.h"
#include "ui/platform/anchors.h"
#include "ui/platform/fonts.h"
#include "ui/platform/string_grid.h"

#include <QCursor>
#include <QHeaderView>
#include <QStringList>

namespace squadlens::ui {
namespace {

// Each table's names in the design, and the height of its font.
struct Design {
    const char *page, *grid;
    int fontPixels;
};

// Salary, and any value outside the three cases, falls through to the salary page's names.
Design designOf(SummaryTable table)
{
    switch (table) {
    case SummaryTable::Rating: return {"TabSheet2", "StringGrid_ru", 7};
    case SummaryTable::Value: return {"TabSheet3", "StringGrid_pr", 11};
    case SummaryTable::Salary: break;
    }
    return {"TabSheet6", "StringGrid_pay", 11};
}

} // namespace

SummaryPage::SummaryPage(SummaryModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // The table kind is read once, and the tooltip rule captures it by value.
    const SummaryTable table = model->table();
    const Design design = designOf(table);
    setObjectName(QString::fromLatin1(design.page));
    setFont(platform::designFont(11));
    m_grid = named(new platform::StringGrid(model, this), design.grid);
    m_grid->setGeometry(0, 0, 440, 462);
    m_grid->setFont(platform::designFont(design.fontPixels));
    m_grid->setColumnWidths(kSummaryTableWidths);
    m_grid->setRowHeight(kSummaryRowHeight);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setToolTipRule([table](int, int, const CellPaint &paint) { return colourMeaning(table, paint); });

    auto *anchors = new platform::ContainerAnchors(this, kPageDesignSize, platform::WhileHidden::FollowParent);
    anchors->anchor(m_grid, kAllEdges);
    m_grid->setStretchColumn(0);

    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsClickable(true);
    // The indicator stays off until a column is sorted; headerClicked turns it on and off.
    header->setSortIndicatorShown(false);
    header->setToolTip(tr("Щелчок по заголовку упорядочивает игроков по столбцу, второй — в обратном порядке, "
                          "третий возвращает порядок сравнения. Двойной щелчок по игроку открывает его карточку"));
    connect(header, &QHeaderView::sectionClicked, this, &SummaryPage::headerClicked);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The model is asked with the view's row plus one; a negative answer means no pairing row,
        // and nothing is emitted.
        const int row = m_model->pairingRow(index.row() + 1);
        if (row >= 0)
            emit rowOpened(row);
    });
}

void SummaryPage::headerClicked(int col)
{
    // Names and positions first from A and from the first line, figures
    // from the biggest; then the other way; then the pairing's order again.
    const Qt::SortOrder first = col <= SummaryColumn::Position ? Qt::AscendingOrder : Qt::DescendingOrder;
    Qt::SortOrder order = first;
    if (col == m_model->sortColumn()) {
        if (m_model->sortOrder() != first)
            col = -1;
        else
            order = first == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    // -1 here asks the model for the unsorted order.
    m_model->sortBy(col, order);
    QHeaderView *header = m_grid->horizontalHeader();
    // The indicator shows only while a column is sorted, matching the column and order passed to
    // sortBy.
    header->setSortIndicatorShown(col >= 0);
    if (col >= 0)
        header->setSortIndicator(col, order);
}

void SummaryPage::setCursors(const QCursor &arrow)
{
    setCursor(arrow);
    m_grid->setCursor(arrow);
}

QString SummaryPage::colourMeaning(SummaryTable table, const CellPaint &paint)
{
    QStringList lines;
    // For salaries the same background colours get the opposite wording.
    const bool salary = table == SummaryTable::Salary;
    if (paint.background == PaleGreen)
        lines << (salary ? tr("Бледно-зелёный фон: зарплата снизилась — в пользу клуба")
                         : tr("Бледно-зелёный фон: рост — в пользу клуба"));
    if (paint.background == PaleRed)
        lines << (salary ? tr("Бледно-красный фон: зарплата выросла — не в пользу клуба")
                         : tr("Бледно-красный фон: снижение — не в пользу клуба"));
    // Unlike the skills page, text colours are explained on every column.
    if (paint.text == clGreen)
        lines << tr("Зелёный: игрок пришёл в клуб за период");
    if (paint.text == clRed)
        lines << tr("Красный: игрок ушёл из клуба за период");
    // The lines are joined with newlines, and no match gives an empty string.
    return lines.join(QLatin1Char('\n'));
}

} // namespace squadlens::ui
