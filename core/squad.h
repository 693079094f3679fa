#pragma once
// One loaded team file as data: the club, the date, and the players, each a
// light view over the file's line buffer (the format: core/team_file.h).

#include "core/team_file.h"
#include "core/text_table.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace squadlens {

class Squad;

// One player of a squad: his fields as the file spells them (after the
// decimal step), read in place.
class Player {
public:
    Player(const Squad &squad, int index) : m_squad(&squad), m_index(index) {}

    int index() const { return m_index; }             // from 0, in file order
    std::size_t lineIndex() const { return static_cast<std::size_t>(m_index) + 3; }
    std::string_view field(int column) const;         // empty past the line's fields
    std::string_view id() const { return field(kIdColumn); }
    std::string_view name() const { return field(kNameColumn); }
    std::string_view position() const { return field(kPositionColumn); }
    std::string_view value() const { return field(kValueColumn); }
    std::string_view rating() const { return field(kRatingColumn); }
    std::string_view salary() const { return field(kSalaryColumn); }
    std::string_view skill(int k) const { return field(kFirstSkillColumn + k); } // k from 0

private:
    const Squad *m_squad;
    int m_index;
};

// A team file that passed the header check. Its player lines have had every
// "." turned into "," (the file writes decimals with a point; the tables
// read them with a comma), in the lines' own buffer.
class Squad {
public:
    // `lines` must be a team file (isTeamFile). `source` names the file as
    // the user chose it (an archive's own path for an unpacked file), for
    // messages.
    Squad(Lines lines, std::string source);

    const Lines &lines() const { return m_lines; }
    const std::string &source() const { return m_source; } // UTF-8 path
    std::string_view teamId() const { return m_teamId; }
    std::string_view teamName() const { return m_teamName; }
    std::string_view dateText() const;                      // characters 2 to 11 of line 1

    int playerCount() const { return m_players.rowCount() - 1; }
    Player player(int index) const { return Player(*this, index); }

    // out[k] = player(index).field(firstColumn + k) for every k, in one step.
    void fields(int index, int firstColumn, std::span<std::string_view> out) const
    {
        m_players.cells(index + 1, firstColumn, out);
    }
    // A hint that player `index` is read soon: the part of his fields that
    // `what` names is asked for now.
    void prefetch(int index, TextTable::Prefetch what) const { m_players.prefetch(index + 1, what); }

private:
    friend class Player;
    // The comparison indexes the ids of the cut fields themselves.
    friend class Comparison;
    // The cut fields, row i + 1 for player i; row 0 is empty.
    const TextTable &playerTable() const { return m_players; }

    Lines m_lines;
    std::string m_source;
    std::string m_teamId, m_teamName;
    TextTable m_players{kPlayerColumns};
};

inline std::string_view Player::field(int column) const
{
    return m_squad->playerTable().cell(column, m_index + 1);
}

} // namespace squadlens
