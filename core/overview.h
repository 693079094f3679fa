#pragma once
// The squad at a glance: one table over a comparison, a row per pairing row
// (leavers and newcomers included, in the pairing's order) and in it every
// change of the player side by side, and the summary strip over the squad.
// As data: texts are made on demand as in core/cell_texts.h, and what a
// sorting view needs is worked out once per comparison.
//
// Columns: 0 name, 1 position, 2 rating, 3 value change, 4 salary change,
// then the 24 skills in the order of SkillNames. Texts are Windows-1251:
//
//   rating   "61,75 +1,3", "59,5 -0,5": the new rating as the file spells it
//            and its growth in the rating table's rounded format; only the
//            rating when that growth is no rise or fall as the rating page
//            paints it ("0,0"; "INF" and "NAN" are neither). A leaver
//            "59,06 покинул клуб" (his old rating), a newcomer
//            "66,77 новичок клуба".
//   value,   the change grouped by AddDots with its sign: "+250.000",
//   salary   "-500", "0"; "n/a" for a leaver or a newcomer.
//   skill    "47 +2", "50 -1", or "47" when it did not change: the new
//            value as the file spells it and the change. A leaver shows his
//            old value, a newcomer his new one, with no change; so does a
//            skill of which either side is no integer (its text as it
//            stands, never an error).
//
// Colours follow the pages' own rule (changeBackground): a rise on
// PaleGreen, a fall on PaleRed, the salary the other way round; the
// rating's direction is that of its rounded growth as the rating page reads
// it, so "0,0" is no change anywhere (colour, `changed`, the strip's
// counts). The markers of the rating column are in the pages' marker
// colours, the newcomer's green and the leaver's red.
//
// Skills come from the players the skills page shows for the row's chooser
// entry (Comparison::skillPlayers): a paired row whose id the new file spells
// otherwise shows its old values with no change, as that page shows no new
// ones. Each skill's change is worked out on its own, so one skill that is
// no integer leaves the others' changes in place (the skills page stops its
// progress column there).
//
// A comparison that stopped: the rows the summary tables show whole
// (Comparison::summaryRowsDone), so none when the pairing stopped and those
// before the stopped row when a figure stopped the summary.

#include "core/comparison.h"
#include "core/paint_rules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens {

// The team's lines by the skills page's rule (positionGroup: the position
// code's last character, K, D, M or W), and every other code.
enum class LineGroup : std::uint8_t { Goalkeepers, Defenders, Midfielders, Forwards, Unknown };
inline constexpr int kLineGroups = 4; // the lines, Unknown not counted
LineGroup lineGroupOf(std::string_view position);

inline constexpr int kOverviewNameColumn = 0, kOverviewPositionColumn = 1, kOverviewRatingColumn = 2,
                     kOverviewValueColumn = 3, kOverviewSalaryColumn = 4, kOverviewFirstSkillColumn = 5;
inline constexpr int kOverviewColumns = kOverviewFirstSkillColumn + kSkillCount;

// A column's header (Windows-1251): "Игрок", "Поз.", "РУ", "Стоимость",
// "ЗП", the skill names; empty outside the table.
std::string_view overviewHeader(int col);

// The figures of one row as the comparison keeps them, for a single pass
// over the rows (the report; the strip): texts are views into the squads.
struct OverviewFigures {
    Status status = Status::Stayed;
    std::string_view id, name, position; // the pairing table's (the old file's for a paired row)
    std::string_view rating;             // the new rating; a leaver's old one
    std::uint8_t positionOrder = 8;      // the position's index in PositionOrder(), 8 for any other code
    LineGroup line = LineGroup::Unknown; // the position's line
    std::optional<float> ratingGrowth;   // a paired row: new minus old, as the rating table works it out
    std::optional<std::int64_t> valueChange, salaryChange; // a paired row: new minus old
    std::array<std::string_view, kSkillCount> skills{};    // the values shown (see above)
    std::array<std::optional<std::int64_t>, kSkillCount> skillChanges{};
    std::int32_t skillsOld = -1, skillsNew = -1; // the players they come from
};

// Reads the rows' figures straight from a comparison, which must outlive it.
class OverviewReader {
public:
    explicit OverviewReader(const Comparison &comparison);
    const Comparison &comparison() const { return m_c; }
    int rowCount() const { return m_rows; }
    // Row `row` (pairing row `row`), from 0.
    void read(int row, OverviewFigures &out) const;
    // The same but the texts: only the status, the position's order and
    // line, the changes and the players the skills come from.
    void readFigures(int row, OverviewFigures &out) const;
    // The players whose skills row `row` shows: old and new, -1 for none.
    Comparison::SkillPlayers skillPlayers(int row) const;

private:
    const Comparison &m_c;
    int m_rows = 0;
    std::vector<std::int32_t> m_entryOf; // old player -> his first chooser entry
};

// The summary strip, as numbers. Ratings count as risen, fallen or unchanged
// by the direction of their rounded growth, as the rating page paints it;
// skill points are summed over paired players' skills that have a change.
struct SquadSummary {
    int paired = 0, risen = 0, fallen = 0, unchanged = 0;
    int leavers = 0, newcomers = 0;
    std::int64_t skillPointsGained = 0; // the sum of the rises, >= 0
    std::int64_t skillPointsLost = 0;   // the sum of the falls, <= 0
    // Per line (LineGroup order up to Forwards): the mean of its paired
    // players' rating growths; none for a line without paired players.
    std::array<std::optional<float>, kLineGroups> lineRatingChange{};
    friend bool operator==(const SquadSummary &, const SquadSummary &) = default;
};
// In one pass over the rows, holding nothing per row.
SquadSummary summarize(const Comparison &comparison);

// The strip's texts for display (UTF-8). Negative numbers carry the minus
// sign U+2212, positive ones "+", zero none; averages in the format of the
// rating table's totals.
struct SummaryStrip {
    std::string squad;  // "Игроков: 27 · выросли 14, упали 9, без изменений 4 · ушли 3, пришли 3"
    std::string skills; // "Скиллы: +120 / −35"
    std::string lines;  // "РУ по линиям: GK +0,50, защ. +0,21, полуз. −0,10, нап. n/a"
    // The three joined by " · ".
    std::string oneLine() const;
};
SummaryStrip summaryStrip(const SquadSummary &summary);
// One line's average as the strip writes it: "+0,50", "−0,10", "0,00", "n/a".
std::string lineChangeText(std::optional<float> change);

// One row's facts for the filters.
struct OverviewRow {
    std::int32_t skillsOld = -1, skillsNew = -1; // the players whose skills it shows
    Status status = Status::Stayed;
    LineGroup group = LineGroup::Unknown;
    std::uint8_t positionOrder = 8; // index in PositionOrder(), 8 for any other code
    ChangeDirection ratingDirection = ChangeDirection::None;
    // Whether the rating (by its rounded growth), the value, the salary or
    // any skill changed; false for leavers and newcomers, who have no change.
    bool changed = false;
    // The largest absolute change in points: the rating's rounded growth and
    // the skills' changes (value and salary are money, on another scale and
    // not counted); 0 for leavers and newcomers.
    float largestChange = 0;
};

class Overview {
public:
    explicit Overview(std::shared_ptr<const Comparison> comparison);
    Overview(const Overview &) = delete;
    Overview &operator=(const Overview &) = delete;

    const Comparison &comparison() const { return *m_c; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const OverviewRow &row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    const SquadSummary &summary() const { return m_summary; }

    // For a search: the row's id and name as the pairing table holds them.
    std::string_view id(int row) const;
    std::string_view name(int row) const;

    // The cell's text (Windows-1251), valid until `scratch` changes or the
    // comparison goes; empty outside the table.
    std::string_view cellText(int col, int row, std::string &scratch) const;
    // The direction of the cell's change (None for name and position).
    ChangeDirection direction(int col, int row) const;
    // The cell's colours and alignment: name left, position centred, the
    // rest right; the change's background; the rating marker's text colour.
    CellPaint cellPaint(int col, int row) const;

    // The cell's sort key: the change where the cell has one (the rating's
    // growth unrounded, so finer than its text but never against it), NaN
    // where it has none; the position's index in PositionOrder() (8 for any
    // other code), so that a sort by it gives the pairing's order; the name's
    // rank in the order of names (see rowBefore).
    double sortKey(int col, int row) const;
    // The order of a sort by `col`: by key, ascending or descending; rows
    // without a key (NaN) last either way; equal keys in the pairing's order.
    // Names sort letter by letter, capitals and small letters alike, Ё after
    // Е, Latin before Cyrillic, other characters before both; then by their
    // bytes. A strict total order. The name order is worked out on the first
    // call that needs it (thread-safe).
    //
    // A QSortFilterProxyModel sorts descending by calling lessThan(right,
    // left); for rows without a key to stay last its lessThan(a, b) should be
    // rowBefore(col, a, b, false) when ascending and rowBefore(col, b, a,
    // true) when descending.
    bool rowBefore(int col, int a, int b, bool descending = false) const;
    // Every row in that order.
    std::vector<std::int32_t> sortedRows(int col, bool descending = false) const;

private:
    static constexpr std::int64_t kNoMoney = INT64_MIN;
    static constexpr std::int32_t kNoSkill = INT32_MIN;

    // Reads rows [begin, end) into the arrays; their strip counts.
    SquadSummary fill(std::size_t begin, std::size_t end);
    const std::vector<std::uint32_t> &nameRanks() const;
    std::int32_t skillKey(int k, int row) const
    {
        return m_skillKeys[static_cast<std::size_t>(k) * m_rows.size() + static_cast<std::size_t>(row)];
    }

    std::shared_ptr<const Comparison> m_c;
    OverviewReader m_reader;
    std::vector<OverviewRow> m_rows;
    // Sort keys, one array per column: the rating's growth (NaN: none), the
    // money's exact changes, the skills' changes held to 32 bits (the far
    // ends stand for anything beyond; the texts stay exact).
    std::vector<float> m_ratingKeys;
    std::vector<std::int64_t> m_valueKeys, m_salaryKeys;
    std::vector<std::int32_t> m_skillKeys; // skill k's column from k * rowCount()
    SquadSummary m_summary;
    mutable std::once_flag m_namesRanked;
    mutable std::vector<std::uint32_t> m_nameRanks;
};

// A search in the overview: part of a name, in any letter case and with Ё as
// Е, or part of an id. The text is UTF-8, blanks around it ignored; an empty
// text finds every row.
class OverviewSearch {
public:
    explicit OverviewSearch(std::string_view utf8Text);
    bool empty() const { return m_needle.empty(); }
    bool matches(const Overview &overview, int row) const;
    bool matches(std::string_view cp1251Id, std::string_view cp1251Name) const;

private:
    std::string m_needle; // Windows-1251, folded
};

} // namespace squadlens
