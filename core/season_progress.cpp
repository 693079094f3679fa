/*
 * Builds three views of a Season: one player's dates with each change since his previous date,
 * per-snapshot squad counts overall and by line, and a ranking row per player, plus sorting of
 * those rows and date-key arithmetic. All three walk a player's points in date order and compare
 * each point with the one before through skillSteps. squadProgress and seasonRanking hand ranges
 * of players to overRows, poll the stop token every 256 players, and return nothing once a stop
 * was requested. sortRanking only reorders indexes into the rows that seasonRanking produced.
 */
#include "core/season_progress.h"

#include "core/parallel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

namespace squadlens {
namespace {

// A rating's change, new minus old, as the season's tables work it out.
std::optional<float> ratingChange(const std::optional<long double> &older, const std::optional<long double> &newer)
{
    // A side that is no number gives no change at all, not a change from or to 0.
    if (!older || !newer)
        return std::nullopt;
    // The subtraction is done in long double and only then rounded to single precision, so a
    // result that is not finite, for instance from an infinite rating, gives no change.
    const float change = static_cast<float>(*newer - *older);
    if (!std::isfinite(change))
        return std::nullopt;
    return change;
}

// The skill points of one date against the one before: rises, falls and
// how many skills rose.
struct SkillSteps {
    std::int64_t gained = 0, lost = 0;
    int ups = 0;
};
template <typename Skills>
SkillSteps skillSteps(const Skills &older, const Skills &newer)
{
    SkillSteps steps;
    // A skill that is no number on either side counts neither way; a change of 0 lands in the else
    // branch and adds nothing, so ups counts only strict rises.
    for (std::size_t k = 0; k < older.size(); ++k) {
        if (!older[k] || !newer[k])
            continue;
        // Widened to 64 bits before subtracting so two extreme 32-bit values cannot overflow;
        // older 12 and newer 15 add 3 to gained and 1 to ups, while 15 to 12 adds -3 to lost.
        const std::int64_t change = std::int64_t{*newer[k]} - *older[k];
        if (change > 0) {
            steps.gained += change;
            ++steps.ups;
        } else {
            steps.lost += change;
        }
    }
    return steps;
}

// skillSteps is a template, so it reads both this copied array and the skills of PointNumbers in
// the same way.
std::array<std::optional<std::int32_t>, kSkillCount> skillNumbers(const SeriesPoint &p)
{
    std::array<std::optional<std::int32_t>, kSkillCount> numbers;
    for (std::size_t k = 0; k < numbers.size(); ++k)
        numbers[k] = p.skills[k].number;
    return numbers;
}

} // namespace

std::vector<PlayerProgressDate> playerProgress(const Season &season, int player)
{
    std::vector<PlayerProgressDate> dates;
    // The series is a local copy, so each point can be moved into its date below.
    std::vector<SeriesPoint> series = season.series(player);
    dates.reserve(series.size());
    for (std::size_t i = 0; i < series.size(); ++i) {
        PlayerProgressDate d;
        d.figures = std::move(series[i]);
        d.skillSum = 0;
        // The sum exists only when every skill is a number; the first one that is not resets it
        // and ends the loop.
        for (const SeasonFigure &skill : d.figures.skills) {
            if (!skill.number) {
                d.skillSum.reset();
                break;
            }
            *d.skillSum += *skill.number;
        }
        // A first date keeps its defaults: previousSnapshot -1, every change none and every count
        // 0.
        if (i > 0) {
            if (d.skillSum && dates.back().skillSum)
                d.skillSumChange = *d.skillSum - *dates.back().skillSum;
            const SeriesPoint &before = dates.back().figures;
            // dates.back() is always the previous date, because each date is pushed only at the
            // end of its iteration.
            d.previousSnapshot = before.snapshot;
            d.ratingChange = ratingChange(before.rating.number, d.figures.rating.number);
            d.valueChange = figureChange(before.value, d.figures.value);
            d.salaryChange = figureChange(before.salary, d.figures.salary);
            for (std::size_t k = 0; k < d.skillChanges.size(); ++k) {
                const auto &older = before.skills[k].number, &newer = d.figures.skills[k].number;
                if (older && newer)
                    d.skillChanges[k] = std::int64_t{*newer} - *older;
            }
            // The per-skill changes above and these totals come from the same pairs of numbers.
            const SkillSteps steps = skillSteps(skillNumbers(before), skillNumbers(d.figures));
            d.skillUps = steps.ups;
            d.skillPointsGained = steps.gained;
            d.skillPointsLost = steps.lost;
        }
        dates.push_back(std::move(d));
    }
    return dates;
}

namespace {

// Whether to stop before player `p`: asked every 256 players.
bool stopAt(std::size_t p, const std::stop_token &stop) { return p % 256 == 0 && stop.stop_requested(); }

} // namespace

std::vector<SquadProgressDate> squadProgress(const Season &season, std::stop_token stop)
{
    // Every part has one entry per snapshot, so the merge below can add them index by index.
    const std::size_t snapshots = season.snapshots().size();
    // A big squad's players in two halves side by side, their counts added.
    std::vector<SquadProgressDate> dates = overRows(
        season.players().size(),
        [&](std::size_t begin, std::size_t end) {
            std::vector<SquadProgressDate> part(snapshots);
            // before is reused across players; the first flag keeps a player's first point from
            // being compared with the previous player's last one.
            PointNumbers before;
            for (std::size_t p = begin; p < end && !stopAt(p, stop); ++p) {
                const auto line = static_cast<std::size_t>(lineGroupOf(season.players()[p].position));
                bool first = true;
                season.forEachPoint(static_cast<int>(p), [&](const PointNumbers &now) {
                    if (!first) {
                        const SkillSteps steps = skillSteps(before.skills, now.skills);
                        // Indexed by the later point's snapshot, so a player absent in between is
                        // counted at his return date, against his last date.
                        SquadProgressDate &d = part[static_cast<std::size_t>(now.snapshot)];
                        // Each comparison is counted twice: once for the whole squad and once for
                        // the player's line.
                        for (ProgressCounts *counts : {&d.all, &d.byLine[line]}) {
                            ++counts->playersCompared;
                            // A player counts once here however many of his skills rose.
                            counts->playersGained += steps.ups > 0 ? 1 : 0;
                            counts->pointsGained += steps.gained;
                            counts->pointsLost += steps.lost;
                        }
                    }
                    first = false;
                    before = now;
                });
            }
            return part;
        },
        [](std::vector<SquadProgressDate> &into, std::vector<SquadProgressDate> &&more) {
            const auto add = [](ProgressCounts &a, const ProgressCounts &b) {
                a.playersGained += b.playersGained;
                a.playersCompared += b.playersCompared;
                a.pointsGained += b.pointsGained;
                a.pointsLost += b.pointsLost;
            };
            for (std::size_t s = 0; s < into.size(); ++s) {
                add(into[s].all, more[s].all);
                for (std::size_t g = 0; g < into[s].byLine.size(); ++g)
                    add(into[s].byLine[g], more[s].byLine[g]);
            }
        });
    // A stopped run may hold partial counts, so it is discarded as a whole.
    if (stop.stop_requested())
        return {};
    // Parts leave snapshot at 0; it is set only after the merge.
    for (std::size_t s = 0; s < dates.size(); ++s)
        dates[s].snapshot = static_cast<int>(s);
    return dates;
}

int daysBetween(int earlierDateKey, int laterDateKey)
{
    namespace chrono = std::chrono;
    const auto daysOf = [](int key) {
        // The key splits as year = key / 10000, month = key / 100 % 100 and day = key % 100; going
        // through sys_days makes the difference count leap days.
        return chrono::sys_days(chrono::year_month_day{chrono::year{key / 10000},
                                                       chrono::month{static_cast<unsigned>(key / 100 % 100)},
                                                       chrono::day{static_cast<unsigned>(key % 100)}});
    };
    return static_cast<int>((daysOf(laterDateKey) - daysOf(earlierDateKey)).count());
}

std::vector<RankingRow> seasonRanking(const Season &season, std::stop_token stop)
{
    const auto &players = season.players();
    const auto &snapshots = season.snapshots();
    // Rows are sized up front and each range writes only its own rows, so ranges never touch the
    // same row.
    std::vector<RankingRow> rows(players.size());
    // Each row is its player's alone: a big squad's halves fill theirs side
    // by side.
    const auto fill = [&](std::size_t begin, std::size_t end) {
        PointNumbers first, before;
        for (std::size_t p = begin; p < end && !stopAt(p, stop); ++p) {
            const SeasonPlayer &player = players[p];
            RankingRow &row = rows[p];
            row.player = static_cast<int>(p);
            row.line = lineGroupOf(player.position);
            row.dates = player.snapshotCount;
            row.firstSnapshot = player.firstSnapshot;
            row.lastSnapshot = player.lastSnapshot;
            int seen = 0;
            season.forEachPoint(row.player, [&](const PointNumbers &now) {
                // seen restarts at 0 for each player, so first is overwritten by his own first
                // point.
                if (seen == 0) {
                    first = now;
                } else {
                    const SkillSteps steps = skillSteps(before.skills, now.skills);
                    row.pointsGained += steps.gained;
                    row.pointsLost += steps.lost;
                }
                ++seen;
                before = now;
            });
            if (seen > 0)
                row.ratingChange = ratingChange(first.rating, before.rating);
            if (!snapshots.empty()) {
                const int days = daysBetween(snapshots[static_cast<std::size_t>(player.firstSnapshot)].dateKey,
                                             snapshots[static_cast<std::size_t>(player.lastSnapshot)].dateKey);
                // Ten days give about 1.43 weeks; 20 points over exactly 2 weeks give 10 per week.
                row.weeks = days / 7.0;
            }
            // A player of one date has no weeks to spread a gain over: 0.
            row.pointsPerWeek = row.weeks > 0 ? static_cast<double>(row.pointsGained) / row.weeks : 0;
        }
        // The bool result exists only for overRows; the merge at the call below does nothing.
        return true;
    };
    overRows(players.size(), fill, [](bool &, bool &&) {});
    if (stop.stop_requested())
        return {};
    return rows;
}

std::vector<int> sortRanking(const std::vector<RankingRow> &rows, RankingKey key, bool descending)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Season order needs no keys: the identity order, reversed when descending.
    if (key == RankingKey::SeasonOrder) {
        if (descending)
            std::reverse(order.begin(), order.end());
        return order;
    }
    // The key of a row, or none.
    const auto keyOf = [key](const RankingRow &r) -> std::optional<double> {
        switch (key) {
        case RankingKey::Line:
            // Unknown has no key, so it sorts last either way.
            if (r.line == LineGroup::Unknown)
                return std::nullopt;
            return static_cast<double>(r.line);
        case RankingKey::Dates: return r.dates;
        case RankingKey::PointsGained: return static_cast<double>(r.pointsGained);
        case RankingKey::PointsLost: return static_cast<double>(r.pointsLost);
        case RankingKey::RatingChange:
            return r.ratingChange ? std::optional<double>(*r.ratingChange) : std::nullopt;
        case RankingKey::PointsPerWeek: return r.pointsPerWeek;
        case RankingKey::SeasonOrder: break;
        }
        return std::nullopt;
    };
    std::vector<std::optional<double>> keys(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        keys[i] = keyOf(rows[i]);
    // Rows with no key go after those with one, and two keyless rows compare equal, keeping season
    // order; keys {3, none, 1} ascending give indexes 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto &ka = keys[static_cast<std::size_t>(a)], &kb = keys[static_cast<std::size_t>(b)];
        if (!ka || !kb)
            return ka.has_value() && !kb.has_value();
        return descending ? *ka > *kb : *ka < *kb;
    });
    return order;
}

} // namespace squadlens
