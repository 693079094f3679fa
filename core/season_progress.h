#pragma once
// Training progress over a season, as numbers: one player's figures date by
// date with each change since his date before, the squad's skill points
// gained and lost date by date and line by line, and the season's ranking
// of every player by what he gained while he was in the squad.
//
// A change is always against the player's own previous date in the squad,
// which is the snapshot before unless he was away in between. A rating's
// change is worked out as the season's tables work it out (the difference
// of the two ratings as the comparison reads them, in single precision);
// money and skills are whole numbers. A figure whose text is no number has
// no number, and no change to it or from it.
//
// A player's line is that of his position at his last date in the season
// (lineGroupOf, the skills page's rule). Everything here only reads the
// season, so it can be built on any thread while others read the season.

#include "core/overview.h"
#include "core/season.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace squadlens {

// ---- one player ------------------------------------------------------------

// A player at one of his dates: his figures (texts and numbers, as the
// season's series gives them) and the changes since his previous date.
struct PlayerProgressDate {
    SeriesPoint figures;
    int previousSnapshot = -1; // his date before (index into snapshots()); -1 at his first
    // new minus old; none at his first date and where either side is no
    // number (for the rating also where the change is not finite).
    std::optional<float> ratingChange;
    std::optional<std::int64_t> valueChange, salaryChange;
    std::array<std::optional<std::int64_t>, kSkillCount> skillChanges{};
    // The sum of his 24 skills at the date (none when one of them is no
    // number), and its change since his previous date.
    std::optional<std::int64_t> skillSum, skillSumChange;
    int skillUps = 0;                   // skills that rose since his previous date
    std::int64_t skillPointsGained = 0; // the sum of those rises, >= 0
    std::int64_t skillPointsLost = 0;   // the sum of the falls, <= 0
};

// Player `player`'s dates in the squad, in date order; empty for an index
// out of range.
std::vector<PlayerProgressDate> playerProgress(const Season &season, int player);

// ---- the squad -------------------------------------------------------------

// The skill-ups of a group of players at one date, each against his previous date.
struct ProgressCounts {
    int playersGained = 0;           // players with at least one skill risen
    int playersCompared = 0;         // players with a previous date to compare against
    std::int64_t pointsGained = 0;   // the sum of the rises, >= 0
    std::int64_t pointsLost = 0;     // the sum of the falls, <= 0
    friend bool operator==(const ProgressCounts &, const ProgressCounts &) = default;
};

// The squad at one date: all its players, and the same line by line
// (LineGroup order, the players of any other position code last).
struct SquadProgressDate {
    int snapshot = 0; // index into snapshots()
    ProgressCounts all;
    std::array<ProgressCounts, kLineGroups + 1> byLine{};
};

// One entry per snapshot, in date order. At the first date nobody has a
// previous date, so every count is 0. Nothing once `stop` is requested (it
// is asked every few hundred players).
std::vector<SquadProgressDate> squadProgress(const Season &season, std::stop_token stop = {});

// ---- the ranking -----------------------------------------------------------

// A player's season, from his first date in the squad to his last.
struct RankingRow {
    int player = 0; // index into players()
    LineGroup line = LineGroup::Unknown;
    int dates = 0;  // dates he is in the squad
    int firstSnapshot = 0, lastSnapshot = 0;
    // Skill points over his dates, each date against his previous one:
    // the sum of the rises (>= 0) and of the falls (<= 0).
    std::int64_t pointsGained = 0, pointsLost = 0;
    // His last rating minus his first, as the season's tables work it out;
    // none when either is no number or the change is not finite.
    std::optional<float> ratingChange;
    // Weeks between his first and last date: the days between them / 7.
    double weeks = 0;
    // pointsGained / weeks. A player seen on one date only has no weeks to
    // spread his gain over (and gained nothing): 0.
    double pointsPerWeek = 0;
};

// What the ranking can be sorted by.
enum class RankingKey { SeasonOrder, Line, Dates, PointsGained, PointsLost, RatingChange, PointsPerWeek };

// Every player of the season, in the order of players(). Some 5 million
// dates (52 weeks of 100 000 players) take about a second: nothing once
// `stop` is requested (it is asked every few hundred players).
std::vector<RankingRow> seasonRanking(const Season &season, std::stop_token stop = {});

// The indexes into `rows` in the order of `key`, ascending or descending;
// a stable order: rows of equal keys keep the order they have in `rows`
// (the season's player order), and rows without a key (no rating change)
// come last either way. By line: goalkeepers to forwards, any other
// position last (descending: forwards first, any other still last).
std::vector<int> sortRanking(const std::vector<RankingRow> &rows, RankingKey key, bool descending);

// The days between two date keys yyyymmdd (later minus earlier).
int daysBetween(int earlierDateKey, int laterDateKey);

} // namespace squadlens
