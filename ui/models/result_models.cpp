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

std::string_view SkillsModel::cell(int col, int row, std::string &scratch) const
{
    return skillsCell(comparison(), m_rows ? &*m_rows : nullptr, dates(), col, row, scratch);
}

void SkillsModel::setRows(std::optional<SkillRows> rows)
{
    m_rows = std::move(rows);
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

} // namespace squadlens::ui
