/*
 * Implements the history page's two models. TextRowsModel holds rows of QStrings, replaced
 * wholesale; the view gets them as they are, and cell() converts them to Windows-1251 only when
 * the grid copies them. SeasonPlayersModel keeps every player in a stable order by group in
 * m_ordered. refilter() narrows that list into m_shown, which playerAt(), rowOf() and cell() all
 * index. setSeason() and setFilter() each rebuild m_shown inside one model reset.
 */
#include "ui/models/season_models.h"

#include "core/cp1251.h"
#include "core/paint_rules.h"

#include <algorithm>
#include <string>

namespace squadlens::ui {

TextRowsModel::TextRowsModel(QStringList header, QObject *parent) : TextTableModel(parent), m_header(std::move(header))
{}

void TextRowsModel::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const QString &TextRowsModel::text(int col, int row) const
{
    static const QString none;
    // Row 0 is the header, otherwise m_rows[row - 1]. A column past a short line returns the
    // static empty string, so the returned reference stays valid.
    const QStringList &line = row == 0 ? m_header : m_rows[static_cast<std::size_t>(row - 1)];
    return col >= 0 && col < line.size() ? line[col] : none;
}

std::string_view TextRowsModel::cell(int col, int row, std::string &scratch) const
{
    // The converted text lives in `scratch`, so the returned view stays valid after the call.
    scratch = toCp1251(text(col, row).toStdString());
    return scratch;
}

QVariant TextRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.column(), index.row() + 1);
    const auto col = static_cast<std::size_t>(index.column());
    // A column with no alignment set gets no paint roles, so the grid paints it its default way.
    if (col >= m_alignments.size())
        return {};
    return platform::paintRole(CellPaint{std::nullopt, std::nullopt, Redraw::Aligned, m_alignments[col]}, role);
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return text(section, 0);
}

SeasonPlayersModel::SeasonPlayersModel(const QStringList &header, QObject *parent) : TextTableModel(parent)
{
    for (const QString &h : header)
        m_header.push_back(toCp1251(h.toStdString()));
    // Pads missing header names with empty strings and drops extra ones, so cell() can index any
    // column.
    m_header.resize(Columns);
}

void SeasonPlayersModel::setSeason(std::shared_ptr<const Season> season)
{
    beginResetModel();
    m_season = std::move(season);
    // Cached names belong to the old season; clearing them makes refilter() convert the new
    // season's names.
    m_names.clear();
    m_ordered.clear();
    if (m_season) {
        const auto &players = m_season->players();
        m_ordered.resize(players.size());
        for (std::size_t k = 0; k < players.size(); ++k)
            m_ordered[k] = static_cast<int>(k);
        // A stable sort by the players' group field keeps each group in the season's order.
        std::stable_sort(m_ordered.begin(), m_ordered.end(), [&players](int a, int b) {
            return players[static_cast<std::size_t>(a)].group < players[static_cast<std::size_t>(b)].group;
        });
    }
    refilter();
    endResetModel();
}

void SeasonPlayersModel::setFilter(const QString &text, char group)
{
    beginResetModel();
    m_text = text.trimmed();
    m_group = group;
    refilter();
    endResetModel();
}

void SeasonPlayersModel::refilter()
{
    m_shown.clear();
    if (!m_season)
        return;
    const auto &players = m_season->players();
    // Names are converted only the first time a non-empty search needs them, then reused until the
    // season changes.
    if (!m_text.isEmpty() && m_names.empty()) {
        m_names.reserve(players.size());
        for (const SeasonPlayer &p : players)
            m_names.push_back(platform::fromCp1251(p.name));
    }
    // The same trimmed text is matched as an id prefix. Example: "12" keeps ids 12 and 1234 but
    // not 312.
    const std::string id = m_text.toStdString();
    for (const int k : m_ordered) {
        const SeasonPlayer &p = players[static_cast<std::size_t>(k)];
        if (m_group != 0 && positionGroup(p.position) != m_group)
            continue;
        // A player stays when either his name holds the text or his id starts with it.
        if (!m_text.isEmpty() && !m_names[static_cast<std::size_t>(k)].contains(m_text, Qt::CaseInsensitive) &&
            !std::to_string(p.id).starts_with(id))
            continue;
        m_shown.push_back(k);
    }
}

int SeasonPlayersModel::rowOf(int player) const
{
    // A linear search through the shown rows; -1 when the filter hides the player.
    const auto at = std::find(m_shown.begin(), m_shown.end(), player);
    return at == m_shown.end() ? -1 : static_cast<int>(at - m_shown.begin());
}

std::string_view SeasonPlayersModel::cell(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= Columns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(col)];
    // A table row counts the header, so row - 1 is the view row handed to playerAt().
    const SeasonPlayer &p = m_season->players()[static_cast<std::size_t>(playerAt(row - 1))];
    switch (col) {
    case Name: return p.name;
    case Position: return p.position;
    case Id: scratch = std::to_string(p.id); return scratch;
    // Only the Dates column reaches the default branch: the player's snapshot count.
    default: scratch = std::to_string(p.snapshotCount); return scratch;
    }
}

} // namespace squadlens::ui
