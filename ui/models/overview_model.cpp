#include "ui/models/overview_model.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "ui/platform/colours.h"

#include <cmath>

namespace squadlens::ui {

OverviewModel::OverviewModel(QObject *parent) : TextTableModel(parent)
{
    // The header in the window's language, set before any window is made.
    for (int col = 0; col < kOverviewColumns; ++col)
        m_header[static_cast<std::size_t>(col)] = toCp1251(say(toUtf8(overviewHeader(col))));
}

void OverviewModel::show(std::shared_ptr<const Comparison> comparison, bool build)
{
    beginResetModel();
    m_overview.reset();
    m_comparison = std::move(comparison);
    if (build && m_comparison)
        m_overview = std::make_unique<const Overview>(m_comparison);
    endResetModel();
    if (m_overview)
        emit built(*m_overview);
}

bool OverviewModel::ensureBuilt()
{
    if (m_overview || !m_comparison)
        return false;
    beginResetModel();
    m_overview = std::make_unique<const Overview>(m_comparison);
    endResetModel();
    emit built(*m_overview);
    return true;
}

void OverviewModel::setHeaderLine(std::optional<LineGroup> line)
{
    if (line == m_headerLine)
        return;
    m_headerLine = line;
    emit headerDataChanged(Qt::Horizontal, FirstSkill, Columns - 1);
}

std::string_view OverviewModel::cell(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= kOverviewColumns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(col)];
    if (col == Position && m_overview && positionChanged(row - 1)) {
        const Comparison &c = m_overview->comparison();
        const PairRow &pair = c.rows()[static_cast<std::size_t>(row - 1)];
        scratch.assign(c.oldSquad().player(pair.oldPlayer).position());
        scratch += " -> ";
        scratch += c.newSquad().player(pair.newPlayer).position();
        return scratch;
    }
    return m_overview ? m_overview->cellText(col, row - 1, scratch) : std::string_view();
}

bool OverviewModel::positionChanged(int row) const
{
    if (!m_overview || row < 0 || row >= m_overview->rowCount())
        return false;
    const Comparison &c = m_overview->comparison();
    const PairRow &pair = c.rows()[static_cast<std::size_t>(row)];
    return pair.status == Status::Stayed &&
           c.oldSquad().player(pair.oldPlayer).position() != c.newSquad().player(pair.newPlayer).position();
}

QVariant OverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_overview)
        return {};
    const int col = index.column(), row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // A position that changed, with an arrow the file's code page lacks.
        if (col == Position && positionChanged(row))
            return TextTableModel::data(index, role).toString().replace(QStringLiteral(" -> "), QStringLiteral(" → "));
        return TextTableModel::data(index, role);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole: return platform::paintRole(m_overview->cellPaint(col, row), role);
    case Qt::UserRole: {
        const double key = m_overview->sortKey(col, row);
        return std::isnan(key) ? QVariant() : QVariant(key);
    }
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kOverviewColumns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TextTableModel::headerData(section, orientation, role);
    case Qt::ForegroundRole:
        if (section >= FirstSkill && m_headerLine && *m_headerLine != LineGroup::Unknown) {
            static constexpr char kGroups[kLineGroups] = {'K', 'D', 'M', 'W'};
            return platform::toQColor(
                PositionSkillColours(section - FirstSkill + 1, kGroups[static_cast<std::size_t>(*m_headerLine)]));
        }
        return {};
    case Qt::InitialSortOrderRole:
        return static_cast<int>(section <= Position ? Qt::AscendingOrder : Qt::DescendingOrder);
    default:
        return {};
    }
}

// ---- OverviewFilter ----

OverviewFilter::OverviewFilter(OverviewModel *model, QObject *parent) : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(model);
    // Rows of a new comparison are filtered and sorted as the controls say.
    setDynamicSortFilter(true);
}

void OverviewFilter::refilter()
{
    // The rows shown worked out anew in one change of the layout: a search
    // keeps or drops rows all over the table, and Qt's row-by-row update
    // would tell the view of every run of them (over a second for a letter
    // typed at 30 000 rows). The selection of rows still shown stays.
    invalidate();
}

void OverviewFilter::setSearch(const QString &text)
{
    OverviewSearch search(text.toUtf8().toStdString());
    m_search = std::move(search);
    refilter();
}

void OverviewFilter::setLine(std::optional<LineGroup> line)
{
    if (line == m_line)
        return;
    m_line = line;
    refilter();
}

void OverviewFilter::setChangesOnly(bool only)
{
    if (only == m_changesOnly)
        return;
    m_changesOnly = only;
    refilter();
}

void OverviewFilter::setSmallestChange(double points)
{
    const auto smallest = static_cast<float>(std::max(0.0, points));
    if (smallest == m_smallest)
        return;
    m_smallest = smallest;
    refilter();
}

int OverviewFilter::overviewRow(const QModelIndex &index) const
{
    return index.isValid() ? mapToSource(index).row() : -1;
}

bool OverviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const Overview *overview = m_model->overview();
    if (!overview)
        return true;
    const OverviewRow &row = overview->row(sourceRow);
    if (m_line && row.group != *m_line)
        return false;
    if (m_changesOnly && !row.changed && !m_model->positionChanged(sourceRow))
        return false;
    // Changes are whole skill points or ratings rounded to a tenth: a small
    // margin keeps 1,3 from falling short of 1,3 in single precision.
    if (m_smallest > 0 && row.largestChange < m_smallest - 1e-4f)
        return false;
    return m_search.empty() || m_search.matches(*overview, sourceRow);
}

bool OverviewFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const Overview *overview = m_model->overview();
    if (!overview)
        return left.row() < right.row();
    // Rows without a key stay last in either direction (see rowBefore).
    const int col = left.column();
    return sortOrder() == Qt::AscendingOrder ? overview->rowBefore(col, left.row(), right.row(), false)
                                             : overview->rowBefore(col, right.row(), left.row(), true);
}

} // namespace squadlens::ui
