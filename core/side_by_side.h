#pragma once
// Two to four players of a comparison side by side, as data: for each of
// them his id, his position at both dates, his rating, value and salary at
// both dates with their changes, the sum of his 24 skills and the skills
// themselves, and on every line which of them is best there.
//
// Texts are Windows-1251 and read as the pages write them:
//
//   id, position   the pairing table's id; the position at the start, and
//                  "CD -> LD" when it differs at the end; a leaver's
//                  "GK · покинул клуб", a newcomer's "LM · новичок клуба"
//   figures        ratings, values and salaries as the rating, value and
//                  salary pages write their two dates and their change; the
//                  date a player is not on stays empty, and so does the
//                  change of a leaver or a newcomer
//   skill, sum     "47 +2", "47 -1", "47": the value at the end (a leaver's
//                  at the start) and its progress, as the overview writes a
//                  skill; the sum "n/a" when any skill is no integer
//
// Colours are the pages' own: a change on PaleGreen or PaleRed (the salary
// the other way round), the markers red and green. The best value of a line
// is marked in kBestColour (the window draws it bold too): the highest
// rating, value, skill, sum and rise, the lowest salary and salary rise
// (less is better for the club there, as the salary page colours it). Ties
// are all best; a line with fewer than two figures to weigh has none.
// Ratings weigh as the files spell them, changes as they are written, so
// two rises both written "1,3" tie.

#include "core/comparison.h"
#include "core/paint_rules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens {

inline constexpr int kSideBySideLeast = 2, kSideBySideMost = 4;

// The lines of the table, top to bottom; the skills from FirstSkill on.
enum class SideLine : std::uint8_t {
    Id,
    Position,
    OldRating,
    NewRating,
    RatingChange,
    OldValue,
    NewValue,
    ValueChange,
    OldSalary,
    NewSalary,
    SalaryChange,
    SkillSum,
    FirstSkill,
};
inline constexpr int kSideLines = static_cast<int>(SideLine::FirstSkill) + kSkillCount;
inline constexpr int sideSkillLine(int k) { return static_cast<int>(SideLine::FirstSkill) + k; }

// What marks a line's best value.
inline constexpr Rgb kBestColour = clBlue;

struct SideCell {
    std::string text; // Windows-1251
    CellPaint paint;
    bool best = false;
};

class SideBySide {
public:
    SideBySide() = default;
    // The players of pairing rows `rows`, in that order: rows the summary
    // tables show whole (below Comparison::summaryRowsDone()); any other
    // row, and a row given twice, is left out. Nothing is kept of the
    // comparison: every text is copied.
    SideBySide(const Comparison &comparison, std::span<const int> rows);

    int playerCount() const { return static_cast<int>(m_players.size()); }
    // Player p's pairing row, status, id and name (Windows-1251).
    int row(int p) const { return at(p).row; }
    Status status(int p) const { return at(p).status; }
    std::string_view id(int p) const { return at(p).id; }
    std::string_view name(int p) const { return at(p).name; }
    // His skill k as shown (the end's, a leaver's at the start), none when
    // it is no integer.
    std::optional<std::int32_t> skill(int p, int k) const { return at(p).skills[static_cast<std::size_t>(k)]; }

    // The cell of line `line` (SideLine, or sideSkillLine(k)) for player p.
    const SideCell &cell(int line, int p) const
    {
        return at(p).cells[static_cast<std::size_t>(line)];
    }

private:
    struct Player {
        int row = -1;
        Status status = Status::Stayed;
        std::string id, name;
        std::array<std::optional<std::int32_t>, kSkillCount> skills{};
        std::array<SideCell, kSideLines> cells{};
        // What each line's best is found by, larger better; none: not weighed.
        std::array<std::optional<long double>, kSideLines> keys{};
    };
    const Player &at(int p) const { return m_players[static_cast<std::size_t>(p)]; }
    void read(const Comparison &c, Player &out) const;
    void markBest();

    std::vector<Player> m_players;
};

} // namespace squadlens
