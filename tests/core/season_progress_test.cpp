/*
 * Tests the season progress functions over seasons built from team files written into a temporary
 * folder. playerProgress compares each of a player's dates with his previous one, squadProgress
 * counts each date's gains and losses in total and by line group, seasonRanking sums each player's
 * season, and sortRanking orders the ranking's rows. A fixed four-week season pins exact values,
 * while a random season and a very large one check through expectAgreement that the three
 * functions add up to the same numbers. Stop tokens, forEachPoint against series, daysBetween and
 * ranking order are checked too.
 */
#include "core/season_progress.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace squadlens;
using namespace squadlens::test;
namespace fs = std::filesystem;

namespace {

// A player with every skill `base` but those given.
PlayerLine player(const std::string &id, const std::string &position, const std::string &rating, int base,
                  const std::vector<std::pair<int, std::string>> &skills = {})
{
    // The player's name is built from his id, so each id has a name of its own.
    PlayerLine p{id, "Игрок " + id, position};
    p.rating = rating;
    p.skills = skillTexts(base, 0);
    // k indexes the skills directly and must stay within their count, 24 as the sums below show.
    for (const auto &[k, text] : skills)
        p.skills[static_cast<std::size_t>(k)] = text;
    return p;
}

class SeasonProgressTest : public testing::Test {
protected:
    // Creates the season folder before load writes any week file into it.
    SeasonProgressTest() { fs::create_directories(dir); }

    // Writes each week as w<N>.dat for the same club, dated by the week's first element, then
    // loads them all; the files go in list order, which need not be date order.
    Season load(const std::vector<std::pair<std::string, std::vector<PlayerLine>>> &weeks)
    {
        std::vector<std::string> files;
        for (std::size_t w = 0; w < weeks.size(); ++w) {
            const std::string path = (dir / ("w" + std::to_string(w) + ".dat")).string();
            std::ofstream(path, std::ios::binary) << teamFile("7", "Заречье", weeks[w].first, weeks[w].second);
            files.push_back(path);
        }
        SeasonLoadOptions o;
        o.scratchFolder = (folder.path / "scratch").string();
        auto season = loadSeason(files, o);
        // A failed load is recorded as a test failure and yields an empty Season, so the test goes
        // on to fail on its own checks.
        EXPECT_TRUE(season.has_value());
        return season ? std::move(*season) : Season();
    }

    // Declared before dir because dir is built from folder.path, and members are initialised in
    // declaration order.
    TestFolder folder{"squadlens-progress"};
    const fs::path dir = folder.path / "season";
};

// Player 1 (CD) is in weeks 1, 2 and 4 (away in week 3); his skill 5 is no
// number in week 2. Player 2 (GK) stays throughout with no change; player
// 3 (FW) comes in week 2; player 4 (XX, no line) is in weeks 1 and 4.
class FourWeeks : public SeasonProgressTest {
protected:
    // The last date comes two weeks after the third, so the season spans 28 days from the first
    // date.
    Season season = load({
        {"01.07.2025",
         {player("1", "CD", "60.50", 40, {{0, "40"}, {1, "50"}, {5, "30"}}), player("2", "GK", "70.00", 60),
          player("4", "XX", "40.00", 20)}},
        {"08.07.2025",
         {player("2", "GK", "70.00", 60), player("1", "CD", "61.25", 40, {{0, "42"}, {1, "49"}, {5, "x7"}}),
          player("3", "FW", "55.00", 30)}},
        {"15.07.2025", {player("2", "GK", "70.00", 60), player("3", "FW", "55.5", 30, {{2, "33"}})}},
        {"29.07.2025",
         {player("1", "CD", "60.75", 40, {{0, "43"}, {1, "49"}, {5, "35"}}), player("2", "GK", "70.00", 60),
          player("3", "FW", "56.00", 30, {{2, "32"}, {3, "31"}}), player("4", "XX", "41.00", 21)}},
    });
    // value() throws when the id is not in the season.
    int index(std::int32_t id) { return season.findPlayer(id).value(); }
};

TEST_F(FourWeeks, APlayersProgressComparesEachDateWithHisPreviousOne)
{
    // Player 1 appears at snapshots 0, 1 and 3.
    const auto dates = playerProgress(season, index(1));
    ASSERT_EQ(dates.size(), 3u);

    EXPECT_EQ(dates[0].figures.snapshot, 0);
    // A first date has no previous snapshot (-1), so every change on it is empty.
    EXPECT_EQ(dates[0].previousSnapshot, -1);
    EXPECT_FALSE(dates[0].ratingChange);
    EXPECT_FALSE(dates[0].valueChange);
    EXPECT_FALSE(dates[0].skillChanges[0]);
    EXPECT_EQ(dates[0].skillUps, 0);
    // 24 skills at 40, with skill 1 at 50 (+10) and skill 5 at 30 (-10).
    EXPECT_EQ(dates[0].skillSum, 40 * 24 + 10 - 10);
    EXPECT_FALSE(dates[0].skillSumChange);

    EXPECT_EQ(dates[1].previousSnapshot, 0);
    // The expected change is the difference of the ratings taken in long double and then narrowed
    // to float.
    EXPECT_EQ(dates[1].ratingChange, static_cast<float>(61.25L - 60.5L));
    EXPECT_EQ(dates[1].valueChange, 0);
    EXPECT_EQ(dates[1].salaryChange, 0);
    EXPECT_EQ(dates[1].skillChanges[0], 2);
    EXPECT_EQ(dates[1].skillChanges[1], -1);
    EXPECT_EQ(dates[1].skillChanges[2], 0);
    EXPECT_FALSE(dates[1].skillChanges[5]) << "a skill that is no number has no change";
    // Only skill 0 rose; skill 1 fell by one and skill 5 has no number, so one skill up, 2 points
    // gained and the loss kept negative as -1.
    EXPECT_EQ(dates[1].skillUps, 1);
    EXPECT_EQ(dates[1].skillPointsGained, 2);
    EXPECT_EQ(dates[1].skillPointsLost, -1);
    EXPECT_EQ(dates[1].figures.skills[5].text, "x7");
    EXPECT_FALSE(dates[1].skillSum) << "one of his skills is no number";
    EXPECT_FALSE(dates[1].skillSumChange);

    // Away in week 3: week 4 is against week 2.
    EXPECT_EQ(dates[2].figures.snapshot, 3);
    EXPECT_EQ(dates[2].previousSnapshot, 1);
    EXPECT_EQ(dates[2].ratingChange, static_cast<float>(60.75L - 61.25L));
    // Against week 2: skill 0 goes 42 to 43, skill 1 stays at 49, and skill 5 goes from "x7" to
    // 35, which gives no change.
    EXPECT_EQ(dates[2].skillChanges[0], 1);
    EXPECT_FALSE(dates[2].skillChanges[5]);
    EXPECT_EQ(dates[2].skillUps, 1);
    EXPECT_EQ(dates[2].skillPointsGained, 1);
    EXPECT_EQ(dates[2].skillPointsLost, 0);
    // 21 skills at 40 plus skills 0, 1 and 5 at 43, 49 and 35.
    EXPECT_EQ(dates[2].skillSum, 40 * 21 + 43 + 49 + 35);
    EXPECT_FALSE(dates[2].skillSumChange) << "no sum at his date before";

    // An index of -1 or past the players gives an empty result.
    EXPECT_TRUE(playerProgress(season, -1).empty());
    EXPECT_TRUE(playerProgress(season, 99).empty());
}

TEST_F(FourWeeks, TheSquadCountsEachDatesGainsAndLossesByLine)
{
    const auto dates = squadProgress(season);
    ASSERT_EQ(dates.size(), 4u);
    // Arguments: players who gained, players compared, points gained, points lost.
    const auto counts = [](int gained, int compared, std::int64_t plus, std::int64_t minus) {
        return ProgressCounts{gained, compared, plus, minus};
    };
    const auto line = [](const SquadProgressDate &d, LineGroup g) { return d.byLine[static_cast<std::size_t>(g)]; };
    struct Case {
        int date;
        ProgressCounts all, goalkeepers, defenders, forwards, unknown;
    };
    // Date 1 compares players 1 and 2 (3 is new, 4 away); date 2 compares 2 and 3, with player 3's
    // skill 2 going 30 to 33; date 3 compares all four, player 4 against date 0 with all 24 skills
    // up by one, giving 1 + 1 + 24 gained and player 3's -1 lost.
    const Case cases[] = {
        {0, {}, {}, {}, {}, {}},
        {1, counts(1, 2, 2, -1), counts(0, 1, 0, 0), counts(1, 1, 2, -1), {}, {}},
        {2, counts(1, 2, 3, 0), counts(0, 1, 0, 0), {}, counts(1, 1, 3, 0), {}},
        {3, counts(3, 4, 1 + 1 + 24, -1), counts(0, 1, 0, 0), counts(1, 1, 1, 0), counts(1, 1, 1, -1),
         counts(1, 1, 24, 0)},
    };
    for (const Case &c : cases) {
        const SquadProgressDate &d = dates[static_cast<std::size_t>(c.date)];
        EXPECT_EQ(d.snapshot, c.date);
        EXPECT_EQ(d.all, c.all) << "date " << c.date;
        EXPECT_EQ(line(d, LineGroup::Goalkeepers), c.goalkeepers) << "date " << c.date;
        EXPECT_EQ(line(d, LineGroup::Defenders), c.defenders) << "date " << c.date;
        // The season has no midfielders.
        EXPECT_EQ(line(d, LineGroup::Midfielders), ProgressCounts{}) << "date " << c.date;
        EXPECT_EQ(line(d, LineGroup::Forwards), c.forwards) << "date " << c.date;
        EXPECT_EQ(line(d, LineGroup::Unknown), c.unknown) << "date " << c.date;
    }
}

TEST_F(FourWeeks, TheRankingSumsEachPlayersSeasonOverHisOwnDates)
{
    const auto rows = seasonRanking(season);
    ASSERT_EQ(rows.size(), 4u); // players 1, 2, 4, 3 in order of first appearance
    struct Expected {
        std::int32_t id;
        LineGroup line;
        int dates;
        std::int64_t gained, lost;
        std::optional<float> rating;
        double weeks;
    };
    // Weeks count days from a player's first to his last date over 7: player 1 spans 28 days, so
    // 4, and player 3 from the second date 21 days, so 3; gains sum over his comparisons, e.g.
    // player 1's 2 + 1.
    const Expected expected[] = {
        {1, LineGroup::Defenders, 3, 3, -1, static_cast<float>(60.75L - 60.5L), 4},
        {2, LineGroup::Goalkeepers, 4, 0, 0, 0.0f, 4},
        {4, LineGroup::Unknown, 2, 24, 0, static_cast<float>(41.0L - 40.0L), 4},
        {3, LineGroup::Forwards, 3, 4, -1, static_cast<float>(56.0L - 55.0L), 3},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RankingRow &r = rows[i];
        const Expected &e = expected[i];
        // r.player is the index into season.players(), which keep first-appearance order.
        EXPECT_EQ(r.player, static_cast<int>(i));
        EXPECT_EQ(season.players()[i].id, e.id);
        EXPECT_EQ(r.line, e.line) << e.id;
        EXPECT_EQ(r.dates, e.dates) << e.id;
        EXPECT_EQ(r.pointsGained, e.gained) << e.id;
        EXPECT_EQ(r.pointsLost, e.lost) << e.id;
        EXPECT_EQ(r.ratingChange, e.rating) << e.id;
        EXPECT_DOUBLE_EQ(r.weeks, e.weeks) << e.id;
        // Points per week is the points gained divided by the weeks.
        EXPECT_DOUBLE_EQ(r.pointsPerWeek, static_cast<double>(e.gained) / e.weeks) << e.id;
    }
}

TEST_F(FourWeeks, AStopRequestedGivesNothing)
{
    std::stop_source source;
    // A token already stopped makes both functions give an empty result, while a token from a
    // fresh source, never stopped, gives the full ranking.
    source.request_stop();
    EXPECT_TRUE(seasonRanking(season, source.get_token()).empty());
    EXPECT_TRUE(squadProgress(season, source.get_token()).empty());
    EXPECT_EQ(seasonRanking(season, std::stop_source().get_token()).size(), 4u);
}

TEST_F(SeasonProgressTest, APlayerSeenOnOneDateOnlyHasNoWeeksAndNoPointsPerWeek)
{
    // Each player is seen on a single date only.
    const Season season = load({{"01.07.2025", {player("1", "CD", "60.00", 40)}},
                                {"08.07.2025", {player("2", "GK", "60.00", 40)}}});
    const auto rows = seasonRanking(season);
    ASSERT_EQ(rows.size(), 2u);
    for (const RankingRow &r : rows) {
        EXPECT_EQ(r.dates, 1);
        // With no span between first and last date, weeks and points per week are 0 and the rating
        // change is 0.
        EXPECT_EQ(r.weeks, 0);
        EXPECT_EQ(r.pointsPerWeek, 0);
        EXPECT_EQ(r.ratingChange, 0.0f);
    }
}

TEST_F(SeasonProgressTest, ARatingThatIsNoNumberLeavesTheChangeOut)
{
    const Season season = load({{"01.07.2025", {player("1", "CD", "abc", 40), player("2", "CD", "50.00", 40)}},
                                {"08.07.2025", {player("1", "CD", "60.00", 41), player("2", "CD", "50.00", 40)}}});
    const auto rows = seasonRanking(season);
    // The rating change is left out, but the skills still count: all 24 rise from 40 to 41, so 24
    // points.
    EXPECT_FALSE(rows[0].ratingChange);
    EXPECT_EQ(rows[0].pointsGained, 24);
    EXPECT_FALSE(playerProgress(season, 0)[1].ratingChange);
    EXPECT_EQ(playerProgress(season, 0)[1].skillUps, 24);
}

// The ranking and the squad's dates add up to what the players' own
// progress says, each date against the player's date before.
void expectAgreement(const Season &season)
{
    // Rebuilds each date's counts from every player's own progress and compares them with the
    // ranking and the squad's dates.
    const auto ranking = seasonRanking(season);
    const auto squad = squadProgress(season);
    std::vector<ProgressCounts> summed(season.snapshots().size());
    // One slot per line group plus one, matching byLine and indexed by lineGroupOf.
    std::vector<std::array<ProgressCounts, kLineGroups + 1>> summedByLine(season.snapshots().size());
    ASSERT_EQ(ranking.size(), season.players().size());
    for (std::size_t p = 0; p < ranking.size(); ++p) {
        const auto dates = playerProgress(season, static_cast<int>(p));
        ASSERT_EQ(static_cast<int>(dates.size()), ranking[p].dates);
        std::int64_t gained = 0, lost = 0;
        for (std::size_t i = 0; i < dates.size(); ++i) {
            gained += dates[i].skillPointsGained;
            lost += dates[i].skillPointsLost;
            // A player's first date has nothing to compare against, so only later dates are
            // counted into the snapshot's totals.
            if (i > 0) {
                // A player's dates must come in rising snapshot order.
                EXPECT_LT(dates[i - 1].figures.snapshot, dates[i].figures.snapshot);
                const auto s = static_cast<std::size_t>(dates[i].figures.snapshot);
                const auto line = static_cast<std::size_t>(lineGroupOf(season.players()[p].position));
                // Each comparison counts once in the total and once in its line's counts.
                for (ProgressCounts *c : {&summed[s], &summedByLine[s][line]}) {
                    ++c->playersCompared;
                    c->playersGained += dates[i].skillUps > 0 ? 1 : 0;
                    c->pointsGained += dates[i].skillPointsGained;
                    c->pointsLost += dates[i].skillPointsLost;
                }
            }
        }
        for (std::size_t i = 1; i < dates.size(); ++i)
            if (dates[i].skillSum && dates[i - 1].skillSum) {
                // Where both sums exist, the sum's change equals points gained plus points lost,
                // since losses are negative.
                EXPECT_EQ(dates[i].skillSumChange, dates[i].skillPointsGained + dates[i].skillPointsLost) << p;
            }
        EXPECT_EQ(ranking[p].pointsGained, gained) << p;
        EXPECT_EQ(ranking[p].pointsLost, lost) << p;
        // The ranking's rating change is the last date's rating number minus the first date's.
        EXPECT_EQ(ranking[p].ratingChange, static_cast<float>(*dates.back().figures.rating.number -
                                                              *dates.front().figures.rating.number));
    }
    for (std::size_t s = 0; s < summed.size(); ++s) {
        EXPECT_EQ(squad[s].all, summed[s]) << s;
        for (std::size_t g = 0; g < summedByLine[s].size(); ++g)
            EXPECT_EQ(squad[s].byLine[g], summedByLine[s][g]) << s << " line " << g;
    }
}

// Over a season that changes at random, with players leaving and coming
// back, and files given in no order of their dates: the ranking and the
// squad's dates add up to what the players' own progress says.
TEST_F(SeasonProgressTest, TheRankingAndTheSquadAgreeWithEveryPlayersProgress)
{
    // A fixed seed makes the season the same on every run; each step is a linear congruential
    // update, and the low 8 bits are dropped before reducing into lo..hi inclusive.
    std::uint32_t seed = 2026;
    const auto next = [&](int lo, int hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
    };
    // "ZZ" gives players with no known line.
    const char *positions[] = {"GK", "LD", "CM", "RM", "FW", "ZZ"};
    std::vector<PlayerLine> pool;
    for (int id = 1; id <= 30; ++id) {
        // Each skill then starts at a random value from 10 to 90.
        PlayerLine p = player(std::to_string(id), positions[next(0, 5)], "50.00", 0);
        for (auto &k : p.skills)
            k = std::to_string(next(10, 90));
        pool.push_back(p);
    }
    std::vector<std::pair<std::string, std::vector<PlayerLine>>> weeks;
    for (int w = 0; w < 9; ++w) {
        std::vector<PlayerLine> squad;
        for (PlayerLine &p : pool) {
            for (auto &k : p.skills)
                k = std::to_string(std::stoi(k) + next(-2, 3));
            // A rating text with two random parts around the point.
            p.rating = std::to_string(next(40, 80)) + "." + std::to_string(next(10, 99));
            // A player is in a week's squad three times in four.
            if (next(0, 3) > 0)
                squad.push_back(p);
        }
        // Names that sort against the dates: w0 is the last date.
        weeks.push_back({"0" + std::to_string(9 - w) + ".08.2025", squad});
    }
    const Season season = load(weeks);
    // Nine distinct dates give nine snapshots.
    ASSERT_EQ(season.snapshots().size(), 9u);
    expectAgreement(season);
}

// A squad big enough to be walked in two halves side by side.
TEST_F(SeasonProgressTest, ABigSquadWalkedInTwoHalvesAgreesWithEveryPlayersProgress)
{
    std::vector<std::pair<std::string, std::vector<PlayerLine>>> weeks;
    for (int w = 0; w < 3; ++w) {
        std::vector<PlayerLine> squad;
        for (int id = 1; id <= 20500; ++id) {
            // Away when id + w is a multiple of 17, so a different set of players is away each
            // week.
            if ((id + w) % 17 == 0)
                continue; // away this week
            // Every fifth player is a keeper, the rest CM; skills move by w times (id % 3 - 1), so
            // players with id % 3 == 2 rise a point per skill each week and those with id % 3 == 0
            // fall.
            PlayerLine p = player(std::to_string(id), id % 5 == 0 ? "GK" : "CM", "50.00", 40 + w * (id % 3 - 1));
            squad.push_back(p);
        }
        weeks.push_back({std::vector<std::string>{"01.07.2025", "08.07.2025", "15.07.2025"}[static_cast<std::size_t>(w)],
                         squad});
    }
    const Season season = load(weeks);
    ASSERT_EQ(season.players().size(), 20500u);
    expectAgreement(season);
    const auto squad = squadProgress(season);
    // About a third of 20500 rise, less those away, hence more than 6000 gainers; the fallers make
    // the points lost negative.
    EXPECT_GT(squad[2].all.playersGained, 6000);
    EXPECT_LT(squad[2].all.pointsLost, 0);
}

// A walk's numbers are those the series reads from each figure's text,
// whether the season keeps the figure as its number or as its text.
TEST_F(SeasonProgressTest, AWalksNumbersAreThoseOfTheSeries)
{
    // A CM player with skills at 30 but those given, and the given rating and value texts.
    const auto odd = [](const std::string &id, const std::string &rating, const std::string &value,
                        const std::vector<std::pair<int, std::string>> &skills) {
        PlayerLine p = player(id, "CM", rating, 30, skills);
        p.value = value;
        return p;
    };
    // The texts take in leading zeros, a decimal comma, exponents, signs, a leading space, empty
    // and very large values.
    const Season season = load({
        {"01.07.2025",
         {odd("1", "60.5", "1000", {{0, "07"}, {1, "-3"}, {2, "300"}}), odd("2", "-0.25", "1e6", {{0, "abc"}}),
          odd("3", "75", "", {{0, "40000"}, {1, " 5"}})}},
        {"08.07.2025",
         {odd("1", "61,25", "-1000", {{0, "7"}, {1, "0"}}), odd("2", "1E1", "2147483647", {{0, "99999"}}),
          odd("3", "75.00", "+5", {{0, ""}})}},
    });
    ASSERT_EQ(season.players().size(), 3u);
    for (int p = 0; p < 3; ++p) {
        const auto series = season.series(p);
        std::size_t k = 0;
        // forEachPoint must visit the player's points in the same order and number as series; k
        // counts them.
        season.forEachPoint(p, [&](const PointNumbers &n) {
            ASSERT_LT(k, series.size());
            EXPECT_EQ(n.snapshot, series[k].snapshot);
            EXPECT_EQ(n.rating, series[k].rating.number) << p << " " << series[k].rating.text;
            EXPECT_EQ(n.value, series[k].value.number) << p << " " << series[k].value.text;
            EXPECT_EQ(n.salary, series[k].salary.number);
            for (std::size_t j = 0; j < n.skills.size(); ++j)
                EXPECT_EQ(n.skills[j], series[k].skills[j].number) << p << " skill " << j;
            ++k;
        });
        EXPECT_EQ(k, series.size());
    }
    // An index outside the players calls nothing.
    season.forEachPoint(-1, [](const PointNumbers &) { ADD_FAILURE(); });
    season.forEachPoint(3, [](const PointNumbers &) { ADD_FAILURE(); });
}

TEST(SeasonDays, AreCountedAcrossMonthsYearsAndLeapDays)
{
    // Dates are given as yyyymmdd integers; the second pair crosses a year end and the third a
    // leap February, both exactly 7 days per week.
    EXPECT_EQ(daysBetween(20250701, 20250708), 7);
    EXPECT_EQ(daysBetween(20251225, 20260108), 14);
    EXPECT_EQ(daysBetween(20240226, 20240304), 7);
    EXPECT_EQ(daysBetween(20250701, 20250701), 0);
}

TEST(RankingOrder, IsStableWithRowsWithoutAKeyLastEitherWay)
{
    // pointsLost is set to the negative of pointsGained, so sorting by losses ascending mirrors
    // gains descending.
    const auto row = [](LineGroup line, int dates, std::int64_t gained, std::optional<float> rating, double perWeek) {
        RankingRow r;
        r.line = line;
        r.dates = dates;
        r.pointsGained = gained;
        r.pointsLost = -gained;
        r.ratingChange = rating;
        r.pointsPerWeek = perWeek;
        return r;
    };
    // Rows 1 and 3 have no rating change, and row 1 has Unknown as its line.
    const std::vector<RankingRow> rows = {
        row(LineGroup::Forwards, 3, 5, 1.5f, 2.5),      row(LineGroup::Unknown, 1, 0, std::nullopt, 0),
        row(LineGroup::Goalkeepers, 3, 5, -0.5f, 1.0), row(LineGroup::Defenders, 2, 9, std::nullopt, 4.5),
        row(LineGroup::Goalkeepers, 3, 1, 1.5f, 0.5),
    };
    struct Case {
        RankingKey key;
        bool descending;
        std::vector<int> order;
    };
    // Ties keep their input order either way, e.g. rows 2 and 4 under Line; rows without a rating
    // change stay last in both directions, and Unknown stays last under Line descending.
    const Case cases[] = {
        {RankingKey::SeasonOrder, false, {0, 1, 2, 3, 4}},
        {RankingKey::SeasonOrder, true, {4, 3, 2, 1, 0}},
        {RankingKey::Line, false, {2, 4, 3, 0, 1}},
        {RankingKey::Line, true, {0, 3, 2, 4, 1}},
        {RankingKey::Dates, false, {1, 3, 0, 2, 4}},
        {RankingKey::Dates, true, {0, 2, 4, 3, 1}},
        {RankingKey::PointsGained, true, {3, 0, 2, 4, 1}},
        {RankingKey::PointsGained, false, {1, 4, 0, 2, 3}},
        {RankingKey::PointsLost, false, {3, 0, 2, 4, 1}},
        {RankingKey::RatingChange, false, {2, 0, 4, 1, 3}},
        {RankingKey::RatingChange, true, {0, 4, 2, 1, 3}},
        {RankingKey::PointsPerWeek, true, {3, 0, 2, 4, 1}},
    };
    // sortRanking returns the rows' indices in sorted order, not the rows.
    for (const Case &c : cases)
        EXPECT_EQ(sortRanking(rows, c.key, c.descending), c.order)
            << static_cast<int>(c.key) << (c.descending ? " descending" : " ascending");
}

} // namespace
