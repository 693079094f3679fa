#include "ui/models/result_models.h"

namespace squadlens::ui {

void ComparisonModel::show(const Shown &shown)
{
    beginResetModel();
    m_shown = shown;
    shownChanged();
    endResetModel();
}

std::string_view SummaryModel::cell(int col, int row, std::string &scratch) const
{
    return summaryCell(comparison(), m_table, dates(), col, row, scratch);
}

CellPaint SummaryModel::cellPaint(int col, int row) const
{
    // The marker texts are coloured where they stand; the change column by
    // the direction of its row's change.
    if (col < SummaryColumn::Change) {
        std::string scratch;
        return summaryDrawCell(m_table, col, row, cell(col, row, scratch), ChangeDirection::None);
    }
    return summaryDrawCell(m_table, col, row, {}, summaryChangeDirection(comparison(), m_table, row));
}

QVariant SummaryModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole || !index.isValid())
        return TextTableModel::data(index, role);
    return platform::paintRole(cellPaint(index.column(), index.row() + 1), role);
}

std::string_view SkillsModel::cell(int col, int row, std::string &scratch) const
{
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
    m_chooserText =
        c && entry >= 0 && entry < static_cast<int>(c->chooser().size()) ? chooserText(*c, entry) : std::string();
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::DisplayRole, Qt::ForegroundRole, Qt::BackgroundRole});
}

} // namespace squadlens::ui
