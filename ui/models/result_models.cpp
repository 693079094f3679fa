/*
 * Implements the summary and skills models over a shown comparison. show() swaps the comparison
 * inside one model reset and calls shownChanged() so a subclass can drop what it built from the
 * old one. Cell texts and paints come from the core's formatting functions each time the view
 * asks. SummaryModel keeps m_order, a permutation of pairing rows that sourceRow() maps view rows
 * through; sortRows() rebuilds it whenever the comparison or the sort changes. SkillsModel keeps
 * the chosen entry's rows and chooser text, and repaints every cell instead of resetting.
 */
#include "ui/models/result_models.h"

#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace squadlens::ui {

void ComparisonModel::show(const Shown &shown)
{
    beginResetModel();
    // shownChanged() runs before endResetModel(), so the view never sees the new comparison with
    // an order built for the old one.
    m_shown = shown;
    shownChanged();
    endResetModel();
}

std::string_view SummaryModel::cell(int col, int row, std::string &scratch) const
{
    return summaryCell(comparison(), m_table, dates(), col, sourceRow(row), scratch);
}

int SummaryModel::sourceRow(int row) const
{
    // Row 0 is the header, so player rows are shifted by one. Example: m_order {2, 0, 1} maps row
    // 1 to pairing row 2, which is table row 3. The totals row, any row past m_order and every row
    // while m_order is empty pass through unchanged.
    if (row >= 1 && row <= static_cast<int>(m_order.size()))
        return m_order[static_cast<std::size_t>(row - 1)] + 1;
    return row;
}

int SummaryModel::pairingRow(int row) const
{
    const Comparison *c = comparison();
    if (c == nullptr || row < 1 || isTotalsRow(c, row))
        return -1;
    // Undoes the header shift to get a pairing index; a row past the comparison's rows gives -1.
    const int source = sourceRow(row) - 1;
    return source < static_cast<int>(c->rows().size()) ? source : -1;
}

void SummaryModel::shownChanged()
{
    // The name order belongs to the old comparison, so it is dropped and rebuilt at the next sort
    // by name.
    m_names.reset();
    m_order.clear();
    sortRows(); // a new comparison keeps the sort
}

void SummaryModel::sortBy(int col, Qt::SortOrder order)
{
    beginResetModel();
    // A column out of range becomes -1, which leaves m_order empty and shows the pairing's order.
    m_sortColumn = col >= 0 && col < kSummaryColumns ? col : -1;
    m_sortOrder = order;
    sortRows();
    endResetModel();
}

void SummaryModel::sortRows()
{
    m_order.clear();
    const Comparison *c = comparison();
    // While the pairing is unfinished, m_order stays empty, so sourceRow() shows the rows
    // unsorted.
    if (m_sortColumn < 0 || c == nullptr || !c->pairingDone())
        return;
    // The rows whose figures were all read; a stopped one stays after them.
    const int rows = std::min(c->summaryRowsDone(), static_cast<int>(c->rows().size()));
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    if (m_sortColumn == SummaryColumn::Player) {
        if (!m_names)
            m_names = std::make_unique<Overview>(m_shown.comparison);
        // Overview rows at or past `rows` are skipped, so a stopped fill's later rows keep their
        // place after the sorted ones.
        for (const std::int32_t r : m_names->sortedRows(kOverviewNameColumn, descending))
            if (r < rows)
                m_order.push_back(r);
        return;
    }
    // Each row's key as the comparison reads its figures; NaN for none.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> keys(static_cast<std::size_t>(rows), none);
    for (int r = 0; r < rows; ++r) {
        const auto index = static_cast<std::size_t>(r);
        const PairRow &pair = c->rows()[index];
        double &key = keys[index];
        if (m_sortColumn == SummaryColumn::Position) {
            key = pair.group;
        } else if (m_sortColumn == SummaryColumn::Change) {
            // Only a player who stayed has a change; every other row keeps NaN and goes last.
            if (pair.status != Status::Stayed)
                continue;
            const RowFigures f = c->figures(index);
            key = m_table == SummaryTable::Rating ? static_cast<double>(f.ratingGrowth)
                  : m_table == SummaryTable::Value ? static_cast<double>(f.valueChange)
                                                   : static_cast<double>(f.salaryChange);
        } else {
            const PairTexts t = c->texts(index);
            const bool older = m_sortColumn == SummaryColumn::OldFigure;
            if (m_table == SummaryTable::Rating) {
                // A figure text that does not parse, such as a marker, leaves the key NaN.
                if (const auto v = tryStrToFloat(older ? t.oldRating : t.newRating))
                    key = static_cast<double>(*v);
            } else {
                const std::string_view text = m_table == SummaryTable::Value ? (older ? t.oldValue : t.newValue)
                                                                             : (older ? t.oldSalary : t.newSalary);
                if (const auto v = tryStrToInt(text))
                    key = *v;
            }
        }
    }
    m_order.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        m_order[static_cast<std::size_t>(r)] = r;
    // A NaN key goes after every number in either direction, and two NaNs compare equal;
    // stable_sort keeps equal keys in pairing order. Example: keys {5, NaN, 3} give order 2, 0, 1
    // ascending and 0, 2, 1 descending.
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::int32_t a, std::int32_t b) {
        const double ka = keys[static_cast<std::size_t>(a)], kb = keys[static_cast<std::size_t>(b)];
        if (std::isnan(ka) || std::isnan(kb))
            return !std::isnan(ka) && std::isnan(kb);
        return descending ? kb < ka : ka < kb;
    });
}

CellPaint SummaryModel::cellPaint(int col, int row) const
{
    // The marker texts are coloured where they stand; the change column by
    // the direction of its row's change.
    if (col < SummaryColumn::Change) {
        // Only the marker columns need their text for colouring; the change column is painted from
        // its row's direction alone.
        std::string scratch;
        return summaryDrawCell(m_table, col, row, cell(col, row, scratch), ChangeDirection::None);
    }
    return summaryDrawCell(m_table, col, row, {}, summaryChangeDirection(comparison(), m_table, sourceRow(row)));
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole || !index.isValid())
        return TextTableModel::data(index, role);
    // The view's rows exclude the header, while cellPaint() counts it as row 0, hence the +1.
    return platform::paintRole(cellPaint(index.column(), index.row() + 1), role);
}

std::string_view SkillsModel::cell(int col, int row, std::string &scratch) const
{
    // No rows means no player is chosen; the core gets a null pointer.
    return skillsCell(comparison(), m_rows ? &*m_rows : nullptr, dates(), col, row, scratch);
}

CellPaint SkillsModel::cellPaint(int col, int row) const
{
    // The skill names' colours follow the chosen player's position group;
    // the progress cell's, the progress it shows.
    return skillsDrawCell(col, row, skillsProgressDirection(m_rows ? &*m_rows : nullptr, row), m_chooserText);
}

QVariant SkillsModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole || !index.isValid())
        return TextTableModel::data(index, role);
    return platform::paintRole(cellPaint(index.column(), index.row() + 1), role);
}

void SkillsModel::setRows(int entry, std::optional<SkillRows> rows)
{
    m_rows = std::move(rows);
    const Comparison *c = comparison();
    // An entry outside the chooser's range gives an empty text, which clears the position-group
    // colouring.
    m_chooserText =
        c && entry >= 0 && entry < static_cast<int>(c->chooser().size()) ? chooserText(*c, entry) : std::string();
    // The row and column counts are fixed, so a dataChanged over every cell repaints the table
    // without a reset.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::ForegroundRole, Qt::BackgroundRole});
}

} // namespace squadlens::ui
