#include "core/squad.h"

#include <algorithm>

namespace squadlens {

Squad::Squad(Lines lines, std::string source) : m_lines(std::move(lines)), m_source(std::move(source))
{
    convertDecimalPoints(m_lines);
    TeamIdentity team = teamOfLine(m_lines[2]);
    m_teamId = std::move(team.id);
    m_teamName = std::move(team.name);

    // Lines 3 to Count - 2 are the players; the end line yields no row.
    const int rows = std::max<int>(1, static_cast<int>(m_lines.size()) - 3);
    m_players.reserveLineRows(rows);
    m_players.setRowCount(rows);
    for (std::size_t l = 3; l + 1 < m_lines.size(); ++l)
        cutPlayerLine(m_lines, l, m_players, static_cast<int>(l) - 2);
}

std::string_view Squad::dateText() const
{
    return dateTextOfLine(m_lines[1]);
}

} // namespace squadlens
