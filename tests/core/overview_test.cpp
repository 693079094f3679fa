/*
 * Checks Overview, which turns a Comparison into one row per pairing row. Each row holds the
 * player's name, position, rating, value, salary and 24 skills as texts with their changes, along
 * with the cells' colours, sort keys, the fields the filters read and a squad summary. The
 * SmallSquad fixture builds one comparison from old and new player lines through compared, and one
 * Overview over it. Colours are checked against the summary and skills pages' own drawing, and
 * sorting against rowBefore. On a big squad, rows and the summary are checked against
 * OverviewReader and summarize. OverviewSearch and the summary strip's texts come last.
 */
#include "core/overview.h"

#include "core/cell_texts.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

using namespace squadlens;
using namespace squadlens::test;

namespace {

constexpr int kName = kOverviewNameColumn, kPos = kOverviewPositionColumn, kRu = kOverviewRatingColumn,
              kValue = kOverviewValueColumn, kPay = kOverviewSalaryColumn;
// With 24 skills per player, k runs from 0 to 23.
constexpr int skill(int k) { return kOverviewFirstSkillColumn + k; }

// Converts the cell text to UTF-8 while scratch, which cellText is given to work in, is still
// alive.
std::string text(const Overview &o, int col, int row)
{
    std::string scratch;
    return toUtf8(o.cellText(col, row, scratch));
}

PlayerLine withSkills(PlayerLine p, std::array<std::string, 24> skills)
{
    p.skills = std::move(skills);
    return p;
}

// Four old players and four new ones: a rise, a fall, a rating that only
// moves in its second decimal, a leaver and a newcomer. In the pairing's
// order: 0 Ушёл (GK), 1 Рост, 2 Спад (CD), 3 Пришёл (LM), 4 Ровно (FW).
class SmallSquad : public testing::Test {
protected:
    // skillTexts(b) counts up by one per skill from b, so skill 23 of skillTexts(20) reads 43;
    // skillTexts(b, 0) gives b for every skill, as the expected cells below show.
    static std::shared_ptr<const Comparison> make()
    {
        auto rostOld = skillTexts(40), rostNew = skillTexts(40);
        rostNew[0] = "42"; // 40 -> 42
        rostNew[1] = "40"; // 41 -> 40
        auto spadOld = skillTexts(50, 0), spadNew = skillTexts(50, 0);
        spadNew[5] = "4a"; // no integer
        spadNew[6] = "47"; // 50 -> 47
        auto rovnoOld = skillTexts(30, 0), rovnoNew = skillTexts(30, 0);
        rovnoOld[23] = "x"; // no integer on the old side
        rovnoNew[23] = "31";
        // The fields after position are value, rating and salary; ratings written with points,
        // such as 54.35, come out as decimal-comma figures.
        return compared({withSkills({"1", "Рост", "CD", "1000000", "54.35", "1500"}, rostOld),
                         withSkills({"2", "Спад", "CD", "500", "60", "1000"}, spadOld),
                         withSkills({"3", "Ровно", "FW", "1234", "70", "100"}, rovnoOld),
                         withSkills({"4", "Ушёл", "GK", "1250000", "50", "2000"}, skillTexts(20))},
                        {withSkills({"1", "Рост", "CD", "1250000", "55.6", "1000"}, rostNew),
                         withSkills({"2", "Спад", "CD", "500", "59.5", "2500"}, spadNew),
                         withSkills({"3", "Ровно", "FW", "1234", "70.04", "100"}, rovnoNew),
                         withSkills({"5", "Пришёл", "LM", "300000", "65.5", "3000"}, skillTexts(60, 0))});
    }
    // c is declared before o, so it is built first and o can read it.
    SmallSquad() : c(make()), o(c) {}
    std::shared_ptr<const Comparison> c;
    Overview o;
};

struct CellCase {
    int row, col;
    std::string text;
};

// Rows follow the pairing's order, with the leaver first and the newcomer before Ровно; row 5, row
// -1 and column kOverviewColumns lie outside and give empty texts.
TEST_F(SmallSquad, HasARowPerPairingRowWithItsTexts)
{
    ASSERT_EQ(o.rowCount(), 5);
    ASSERT_EQ(c->rows().size(), 5u);
    // Рост's rating grew from 54.35 to 55.6, by 1.25, shown "+1,3". Its salary fell from 1500 to
    // 1000, shown "-500", and its value gain is grouped with dots. Leavers and newcomers show n/a
    // for value and salary and a marker after the rating.
    const CellCase cases[] = {
        {0, kName, "Ушёл"},          {0, kPos, "GK"},
        {0, kRu, "50 покинул клуб"}, {0, kValue, "n/a"},
        {0, kPay, "n/a"},            {0, skill(0), "20"}, // a leaver's own values, no change
        {0, skill(23), "43"},

        {1, kName, "Рост"},          {1, kPos, "CD"},
        {1, kRu, "55,6 +1,3"},       {1, kValue, "+250.000"},
        {1, kPay, "-500"},           {1, skill(0), "42 +2"},
        {1, skill(1), "40 -1"},      {1, skill(2), "42"},

        {2, kRu, "59,5 -0,5"},       {2, kValue, "0"},
        {2, kPay, "+1.500"},         {2, skill(5), "4a"}, // no integer: the text, no change
        {2, skill(6), "47 -3"},      {2, skill(7), "50"},

        {3, kName, "Пришёл"},        {3, kPos, "LM"},
        {3, kRu, "65,5 новичок клуба"}, {3, kValue, "n/a"},
        {3, kPay, "n/a"},            {3, skill(0), "60"},

        {4, kRu, "70,04"}, // the growth rounds to "0,0": no change shown
        {4, kValue, "0"},            {4, kPay, "0"},
        {4, skill(23), "31"},        {4, skill(0), "30"},

        {5, kName, ""},              {0, kOverviewColumns, ""},
        {-1, kRu, ""},
    };
    for (const CellCase &x : cases)
        EXPECT_EQ(text(o, x.col, x.row), x.text) << "row " << x.row << " col " << x.col;
}

TEST_F(SmallSquad, HeadersNameTheColumns)
{
    EXPECT_EQ(toUtf8(overviewHeader(kName)), "Игрок");
    EXPECT_EQ(toUtf8(overviewHeader(kPos)), "Поз.");
    EXPECT_EQ(toUtf8(overviewHeader(kRu)), "РУ");
    EXPECT_EQ(toUtf8(overviewHeader(kValue)), "Стоимость");
    EXPECT_EQ(toUtf8(overviewHeader(kPay)), "ЗП");
    EXPECT_EQ(toUtf8(overviewHeader(skill(0))), "Навесы");
    EXPECT_EQ(toUtf8(overviewHeader(skill(23))), "Игра руками (вр)");
    EXPECT_EQ(overviewHeader(kOverviewColumns), "");
    EXPECT_EQ(kOverviewColumns, 29);
}

struct PaintCase {
    int row, col;
    std::optional<Rgb> background, text;
};

// Backgrounds follow good or bad, not the sign: Рост's salary fell by 500 and is pale green, while
// Спад's rose by 1500 and is pale red. A value change of 0 and Ровно's growth of 0,04, shown
// "0,0", get no colour. Leavers and newcomers colour the rating's text instead of its background.
TEST_F(SmallSquad, CellsAreColouredByTheirChange)
{
    const PaintCase cases[] = {
        {1, kRu, PaleGreen, {}},   {2, kRu, PaleRed, {}},   {4, kRu, {}, {}},
        {0, kRu, {}, clRed},       {3, kRu, {}, clGreen}, // the markers' colours
        {1, kValue, PaleGreen, {}}, {2, kValue, {}, {}},   {0, kValue, {}, {}},
        {1, kPay, PaleGreen, {}},  {2, kPay, PaleRed, {}}, // less salary is better
        {1, skill(0), PaleGreen, {}}, {1, skill(1), PaleRed, {}}, {1, skill(2), {}, {}},
        {2, skill(5), {}, {}},     {2, skill(6), PaleRed, {}}, {0, skill(0), {}, {}},
        {1, kName, {}, {}},        {1, kPos, {}, {}},
    };
    for (const PaintCase &x : cases) {
        const CellPaint paint = o.cellPaint(x.col, x.row);
        EXPECT_EQ(paint.background, x.background) << "row " << x.row << " col " << x.col;
        EXPECT_EQ(paint.text, x.text) << "row " << x.row << " col " << x.col;
        // Every cell in range asks for an aligned redraw.
        EXPECT_EQ(paint.redraw, Redraw::Aligned);
    }
    EXPECT_EQ(o.cellPaint(kName, 1).align, Align::Left);
    EXPECT_EQ(o.cellPaint(kPos, 1).align, Align::Center);
    EXPECT_EQ(o.cellPaint(skill(3), 1).align, Align::Right);
    // Row 5 is past the end and gets the default paint.
    EXPECT_EQ(o.cellPaint(kRu, 5), CellPaint{});
    // direction reports the raw sign, so the salary rise painted red is still a Rise.
    EXPECT_EQ(o.direction(kPay, 2), ChangeDirection::Rise); // the direction, whatever its colour
}

// The overview paints a change as the page it comes from paints it.
TEST_F(SmallSquad, ColoursAgreeWithThePagesOwnCells)
{
    // Overview row r is page row r + 1 on the summary tables, and skill k is progress row k + 1 on
    // the skills page, so both are shifted when the pages are asked.
    const HeaderDates dates = datesOf(*c);
    const std::pair<int, SummaryTable> pages[] = {
        {kRu, SummaryTable::Rating}, {kValue, SummaryTable::Value}, {kPay, SummaryTable::Salary}};
    RowTexts texts;
    for (int row = 0; row < o.rowCount(); ++row)
        for (const auto &[col, table] : pages) {
            summaryRow(c.get(), table, dates, row + 1, texts);
            EXPECT_EQ(o.cellPaint(col, row).background,
                      summaryDrawCell(table, 4, row + 1, texts.cell[4], texts.change).background)
                << "row " << row << " col " << col;
        }
    // Skills where the skills page has a progress: entries 0, 1, 2 are
    // Рост (row 1), Спад (row 2) and Ровно (row 4).
    const std::pair<int, int> entries[] = {{0, 1}, {1, 2}, {2, 4}};
    for (const auto &[entry, row] : entries) {
        const SkillRows rows = c->skills(entry);
        // Only skills for which the skills page has a progress row are compared.
        for (int k = 0; k < rows.progressRows; ++k) {
            EXPECT_EQ(o.cellPaint(skill(k), row).background,
                      skillsDrawCell(3, k + 1, skillsProgressDirection(&rows, k + 1), "").background)
                << "row " << row << " skill " << k;
        }
    }
}

// largestChange is the largest absolute change among the rating growth and the skills: Спад's
// skill -3 gives 3, above its rating's 0,5. Value and salary do not count, or Рост's would be
// 250000.
TEST_F(SmallSquad, RowsCarryWhatTheFiltersNeed)
{
    struct RowCase {
        std::string id, name;
        Status status;
        LineGroup group;
        bool changed;
        float largest;
    };
    const RowCase cases[] = {
        {"4", "Ушёл", Status::Leaver, LineGroup::Goalkeepers, false, 0},
        {"1", "Рост", Status::Stayed, LineGroup::Defenders, true, 2},   // skill +2 over rating +1,3
        {"2", "Спад", Status::Stayed, LineGroup::Defenders, true, 3},   // skill -3
        {"5", "Пришёл", Status::Newcomer, LineGroup::Midfielders, false, 0},
        {"3", "Ровно", Status::Stayed, LineGroup::Forwards, false, 0},  // "0,0" is no change
    };
    for (int row = 0; row < o.rowCount(); ++row) {
        const RowCase &x = cases[row];
        EXPECT_EQ(toUtf8(o.id(row)), x.id) << row;
        EXPECT_EQ(toUtf8(o.name(row)), x.name) << row;
        EXPECT_EQ(o.row(row).status, x.status) << row;
        EXPECT_EQ(o.row(row).group, x.group) << row;
        EXPECT_EQ(o.row(row).changed, x.changed) << row;
        EXPECT_FLOAT_EQ(o.row(row).largestChange, x.largest) << row;
    }
    // The rating alone decides a row's change when nothing else moved.
    const auto risen = compared({{"1", "А", "GK", "1", "50", "1"}}, {{"1", "А", "GK", "1", "50.06", "1"}});
    // From 50 to 50.06 is a growth of 0.06 shown as "+0,1", and largestChange takes the shown 0.1,
    // not 0.06.
    const Overview one(risen);
    EXPECT_TRUE(one.row(0).changed);
    EXPECT_FLOAT_EQ(one.row(0).largestChange, 0.1f);
    EXPECT_EQ(text(one, kRu, 0), "50,06 +0,1");
}

// The group comes from the position text alone; unknown text and the empty position give Unknown.
TEST(LineGroupOf, FollowsTheSkillsPagesRule)
{
    const std::pair<std::string, LineGroup> cases[] = {
        {"GK", LineGroup::Goalkeepers}, {"LD", LineGroup::Defenders},  {"CD", LineGroup::Defenders},
        {"RD", LineGroup::Defenders},   {"LM", LineGroup::Midfielders}, {"CM", LineGroup::Midfielders},
        {"RM", LineGroup::Midfielders}, {"FW", LineGroup::Forwards},   {"XX", LineGroup::Unknown},
        {"", LineGroup::Unknown},       {"DM", LineGroup::Midfielders}, // the last character decides
    };
    for (const auto &[position, group] : cases)
        EXPECT_EQ(lineGroupOf(position), group) << position;
}

struct SortCase {
    int col;
    bool descending;
    std::vector<std::int32_t> rows;
};

// Rows with no change, the leaver 0 and the newcomer 3, sort last in both directions and in
// pairing order. Ties keep pairing order even when descending: by value, rows 2 and 4 (both 0)
// come as 2, 4 both ways. In skill 5, Рост and Ровно change by 0 and come first, then the rows
// without a change: 0, Спад with "4a", then 3.
TEST_F(SmallSquad, SortsByChangeWithRowsWithoutOneLast)
{
    const SortCase cases[] = {
        {kValue, false, {2, 4, 1, 0, 3}}, {kValue, true, {1, 2, 4, 0, 3}},
        {kPay, false, {1, 4, 2, 0, 3}},   {kPay, true, {2, 4, 1, 0, 3}},
        {kRu, false, {2, 4, 1, 0, 3}},    {kRu, true, {1, 4, 2, 0, 3}}, // the growth unrounded: 0,04 above 0
        {kPos, false, {0, 1, 2, 3, 4}},   {kPos, true, {4, 3, 1, 2, 0}}, // the pairing's order; ties as they stand
        {kName, false, {3, 4, 1, 2, 0}},  {kName, true, {0, 2, 1, 4, 3}},
        {skill(0), false, {2, 4, 1, 0, 3}}, {skill(5), false, {1, 4, 0, 2, 3}}, // "4a" has no change
    };
    for (const SortCase &x : cases)
        EXPECT_EQ(o.sortedRows(x.col, x.descending), x.rows) << "col " << x.col << (x.descending ? " down" : " up");

    // sortKey gives the raw change: Рост's value +250000 and salary -500, and Спад's skill 6 -3.
    EXPECT_EQ(o.sortKey(kValue, 1), 250000);
    EXPECT_EQ(o.sortKey(kPay, 1), -500);
    EXPECT_EQ(o.sortKey(skill(6), 2), -3);
    EXPECT_EQ(o.sortKey(kPos, 4), 7);
    EXPECT_FLOAT_EQ(static_cast<float>(o.sortKey(kRu, 2)), -0.5f);
    // The leaver has no change, so its keys are NaN, as is the key of any row past the end.
    for (int col : {kRu, kValue, kPay, skill(0)})
        EXPECT_TRUE(std::isnan(o.sortKey(col, 0))) << col;
    EXPECT_TRUE(std::isnan(o.sortKey(kRu, 9)));
}

// rowBefore is the order sortedRows gives, and the recipe for a sorting
// proxy (lessThan swapped for a descending sort) gives it too.
TEST_F(SmallSquad, RowBeforeIsTheOrderOfSortedRows)
{
    // Building the order with std::stable_sort either way must give exactly sortedRows, and
    // rowBefore must never put a row before itself.
    for (int col = 0; col < kOverviewColumns; ++col)
        for (const bool descending : {false, true}) {
            std::vector<std::int32_t> rows(static_cast<std::size_t>(o.rowCount()));
            std::iota(rows.begin(), rows.end(), 0);
            // The two swaps cancel, so a descending sort compares by rowBefore(col, l, r, true)
            // directly, which must keep ties in their order.
            const auto lessThan = [&](int a, int b) {
                return descending ? o.rowBefore(col, b, a, true) : o.rowBefore(col, a, b, false);
            };
            if (descending)
                std::stable_sort(rows.begin(), rows.end(), [&](int l, int r) { return lessThan(r, l); });
            else
                std::stable_sort(rows.begin(), rows.end(), lessThan);
            EXPECT_EQ(rows, o.sortedRows(col, descending)) << col << " " << descending;
            for (int a = 0; a < o.rowCount(); ++a)
                EXPECT_FALSE(o.rowBefore(col, a, a, descending));
        }
}

// Case is ignored when letters are ordered ("ежевика" sits between "Ева" and "Елена"); digits come
// before Latin letters and Latin before Cyrillic, and Ё follows every Е.
TEST(OverviewSort, NamesSortByLetterWithYoAfterYe)
{
    const std::vector<std::string> names = {"Жора", "Ёлка", "Елена", "ежевика", "Ева", "Zed",
                                            "adam", "123",  "Ёж",    "иван",    "Иван"};
    std::vector<PlayerLine> players;
    for (std::size_t i = 0; i < names.size(); ++i)
        players.push_back({std::to_string(i + 1), names[i], "GK"});
    // With no old players, every row is a newcomer.
    const Overview o(compared(std::vector<PlayerLine>{}, players));
    std::vector<std::string> sorted;
    for (std::int32_t row : o.sortedRows(kName))
        sorted.push_back(toUtf8(o.name(row)));
    EXPECT_EQ(sorted, (std::vector<std::string>{"123", "adam", "Zed", "Ева", "ежевика", "Елена", "Ёж", "Ёлка",
                                                "Жора", "Иван", "иван"}));
}

// Old and new values at opposite 32-bit bounds differ by 4294967295, so changes and sums need 64
// bits: gained is 4294967295 + 5 = 4294967300.
TEST(OverviewSort, SkillChangesPastThirtyTwoBitsStayInOrderAndExactInText)
{
    PlayerLine up{"1", "Вверх", "GK"}, down{"2", "Вниз", "GK"}, small{"3", "Чуть", "GK"};
    PlayerLine upNew = up, downNew = down, smallNew = small;
    up.skills[0] = "-2147483648";
    upNew.skills[0] = "2147483647";
    down.skills[0] = "2147483647";
    downNew.skills[0] = "-2147483648";
    smallNew.skills[0] = "5";
    const Overview o(compared({up, down, small}, {upNew, downNew, smallNew}));
    EXPECT_EQ(text(o, skill(0), 0), "2147483647 +4294967295");
    EXPECT_EQ(text(o, skill(0), 1), "-2147483648 -4294967295");
    // Descending by change gives +4294967295, then +5, then -4294967295.
    EXPECT_EQ(o.sortedRows(skill(0), true), (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(o.direction(skill(0), 1), ChangeDirection::Fall);
    EXPECT_EQ(o.summary().skillPointsGained, 4294967300);
    EXPECT_EQ(o.summary().skillPointsLost, -4294967295);
}

// Skills come from the players the skills page shows.
TEST(OverviewSkills, ComeFromThePlayersOfTheSkillsPage)
{
    // Two old rows of id 1: the second one's page shows the first one's
    // old values. Id "+2" is spelled "2" in the new file: the pairing pairs
    // them (and takes "2" for a newcomer too), but the page shows no new
    // values, so the row shows its old ones with no change.
    const auto c = compared({withSkills({"1", "А", "GK"}, skillTexts(10, 0)),
                             withSkills({"1", "Б", "GK"}, skillTexts(60, 0)),
                             withSkills({"+2", "В", "CD"}, skillTexts(30, 0))},
                            {withSkills({"1", "А", "GK"}, skillTexts(20, 0)),
                             withSkills({"2", "В", "CD"}, skillTexts(40, 0))});
    const Overview o(c);
    ASSERT_EQ(o.rowCount(), 4);
    EXPECT_EQ(text(o, skill(0), 0), "20 +10");
    EXPECT_EQ(text(o, skill(0), 1), "20 +10");
    EXPECT_EQ(text(o, kName, 1), "Б");
    EXPECT_EQ(text(o, skill(0), 2), "30");
    // A skillsNew of -1 marks a row with no new side on the skills page.
    EXPECT_EQ(o.row(2).skillsNew, -1);
    EXPECT_EQ(o.row(2).status, Status::Stayed);
    EXPECT_TRUE(std::isnan(o.sortKey(skill(0), 2)));
    EXPECT_EQ(o.direction(skill(0), 2), ChangeDirection::None);
    EXPECT_EQ(o.row(3).status, Status::Newcomer);
    EXPECT_EQ(text(o, skill(0), 3), "40");
}

// A comparison that stopped shows the rows its summary tables show whole.
TEST(OverviewStop, KeepsTheRowsTheSummaryTablesShowWhole)
{
    // A pairing stopped by the id "x7" leaves no rows and an empty summary; a summary stopped at
    // Б's value "2x" keeps only А, the one row done.
    const auto pairingStopped = compared({{"x7", "А", "GK"}}, {{"1", "А", "GK"}});
    ASSERT_TRUE(pairingStopped->stoppedBy());
    const Overview none(pairingStopped);
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.summary(), SquadSummary{});
    EXPECT_TRUE(none.sortedRows(kRu).empty());

    const auto summaryStopped = compared({{"1", "А", "GK", "100", "50", "10"},
                                          {"2", "Б", "GK", "100", "50", "10"},
                                          {"3", "В", "GK", "100", "50", "10"}},
                                         {{"1", "А", "GK", "200", "51", "20"},
                                          {"2", "Б", "GK", "2x", "51", "20"},
                                          {"3", "В", "GK", "200", "51", "20"}});
    ASSERT_EQ(summaryStopped->summaryRowsDone(), 1);
    const Overview one(summaryStopped);
    ASSERT_EQ(one.rowCount(), 1);
    EXPECT_EQ(text(one, kValue, 0), "+100");
    EXPECT_EQ(one.summary().paired, 1);
    EXPECT_EQ(summarize(*summaryStopped), one.summary());
}

// A squad big enough to be read in two halves side by side gives what one
// pass over its rows gives.
TEST(OverviewBig, HalvesReadSideBySideAgreeWithOnePass)
{
    // Of 30000 ids, multiples of 10 are newcomers and those ending in 5 are leavers. Even ids rise
    // to 50.5, odd multiples of 3 stay at 50 and the rest fall to 49.9. Values move by -100, 0 or
    // +100 as i % 3 is 0, 1 or 2.
    static const char *const kPositions[] = {"GK", "CD", "CM", "FW", "XX"};
    std::vector<PlayerLine> older, newer;
    for (int i = 1; i <= 30000; ++i) {
        PlayerLine p{std::to_string(i), "Игрок " + std::to_string(i), kPositions[i % 5], "1000", "50", "100"};
        p.skills[0] = std::to_string(i % 50);
        if (i % 10 != 0)
            older.push_back(p);
        p.rating = i % 2 == 0 ? "50.5" : i % 3 == 0 ? "50" : "49.9";
        p.value = std::to_string(1000 + (i % 3 - 1) * 100);
        p.skills[0] = std::to_string((i * 7) % 50);
        if (i % 10 != 5)
            newer.push_back(p);
    }
    const auto c = compared(older, newer);
    const Overview o(c);
    ASSERT_EQ(o.rowCount(), static_cast<int>(c->rows().size()));
    ASSERT_GT(o.rowCount(), 20000);
    EXPECT_EQ(o.summary(), summarize(*c));

    // OverviewReader reads one row's figures at a time into f, and the overview's sort keys must
    // equal them exactly.
    const OverviewReader reader(*c);
    OverviewFigures f;
    int risen = 0;
    for (int row = 0; row < o.rowCount(); ++row) {
        reader.read(row, f);
        ASSERT_EQ(o.row(row).status, f.status) << row;
        if (f.status != Status::Stayed) {
            ASSERT_TRUE(std::isnan(o.sortKey(kValue, row))) << row;
            continue;
        }
        ASSERT_EQ(o.sortKey(kValue, row), static_cast<double>(*f.valueChange)) << row;
        ASSERT_EQ(o.sortKey(skill(0), row), static_cast<double>(*f.skillChanges[0])) << row;
        // The rating key is compared as a float, the type of the reader's growth.
        ASSERT_EQ(static_cast<float>(o.sortKey(kRu, row)), *f.ratingGrowth) << row;
        risen += o.row(row).ratingDirection == ChangeDirection::Rise;
    }
    EXPECT_EQ(o.summary().risen, risen);
    EXPECT_GT(o.summary().risen, 0);
    EXPECT_GT(o.summary().fallen, 0);
    EXPECT_GT(o.summary().unchanged, 0);
}

struct SearchCase {
    std::string text;
    std::vector<int> rows;
};

// Blank search text matches every row. Outer blanks are trimmed but inner ones kept, ё and е match
// each other in any case, and digits match part of an id: "1" finds 101 but not 2024.
TEST(OverviewSearch, FindsPartOfANameInAnyCaseOrPartOfAnId)
{
    const Overview o(compared(std::vector<PlayerLine>{},
                              std::vector<PlayerLine>{{"101", "Пётр Ёлкин", "GK"},
                                                      {"2024", "Иван Петров", "GK"},
                                                      {"7", "Zed Smith", "GK"}}));
    const SearchCase cases[] = {
        {"", {0, 1, 2}},         {"   ", {0, 1, 2}},   {"пётр", {0, 1}},  {"петр", {0, 1}}, // ё as е
        {"ЁЛКИН", {0}},          {"елкин", {0}},       {" smith ", {2}},   {"SMITH", {2}},
        {"20", {1}},             {"1", {0}},           {"7", {2}},         {"xyz", {}},
        {"Иван Петров", {1}},    {"Иван  Петров", {}},
    };
    for (const SearchCase &x : cases) {
        const OverviewSearch search(x.text);
        std::vector<int> found;
        for (int row = 0; row < o.rowCount(); ++row)
            if (search.matches(o, row))
                found.push_back(row);
        EXPECT_EQ(found, x.rows) << "'" << x.text << "'";
    }
}

// Defenders average Рост's 1.25 and Спад's -0.5 to 0.375, shown "+0,38", and forwards have Ровно's
// 0.04 alone. Only paired rows enter a line's average, so goalkeepers (a leaver) and midfielders
// (a newcomer) have none.
TEST_F(SmallSquad, SummaryCountsRatingsByTheirColours)
{
    const SquadSummary &s = o.summary();
    EXPECT_EQ(s.paired, 3);
    EXPECT_EQ(s.risen, 1);
    EXPECT_EQ(s.fallen, 1);
    EXPECT_EQ(s.unchanged, 1); // 70 -> 70,04, shown as "0,0"
    EXPECT_EQ(s.leavers, 1);
    EXPECT_EQ(s.newcomers, 1);
    EXPECT_EQ(s.skillPointsGained, 2);
    EXPECT_EQ(s.skillPointsLost, -4); // -1 and -3; "4a" and "x" count nothing
    EXPECT_FALSE(s.lineRatingChange[0]); // a leaver only
    ASSERT_TRUE(s.lineRatingChange[1]);
    EXPECT_FLOAT_EQ(*s.lineRatingChange[1], 0.375f); // 1,25 and -0,5
    EXPECT_FALSE(s.lineRatingChange[2]);             // a newcomer only
    ASSERT_TRUE(s.lineRatingChange[3]);
    EXPECT_NEAR(*s.lineRatingChange[3], 0.04f, 1e-5);
    EXPECT_EQ(summarize(*c), s);

    // The counts are those of the painted rating cells.
    int green = 0, red = 0;
    // Risen and fallen must equal the green and red rating backgrounds, so the growth of 0,04,
    // painted nothing, counts as unchanged.
    for (int row = 0; row < o.rowCount(); ++row) {
        green += o.cellPaint(kRu, row).background == PaleGreen;
        red += o.cellPaint(kRu, row).background == PaleRed;
    }
    EXPECT_EQ(green, s.risen);
    EXPECT_EQ(red, s.fallen);

    const SummaryStrip strip = summaryStrip(s);
    EXPECT_EQ(strip.squad, "Игроков: 3 · выросли 1, упали 1, без изменений 1 · ушли 1, пришли 1");
    // Lost points are written with the minus sign "−", not the hyphen of the cell texts.
    EXPECT_EQ(strip.skills, "Скиллы: +2 / −4");
    EXPECT_EQ(strip.lines, "РУ по линиям: GK n/a, защ. +0,38, полуз. n/a, нап. +0,04");
    EXPECT_EQ(strip.oneLine(), strip.squad + " · " + strip.skills + " · " + strip.lines);
}

// With no players every count is 0 and every line's average is n/a.
TEST(SummaryStrip, EmptySquadsHaveZerosAndNoAverages)
{
    const auto c = compared({}, {});
    EXPECT_EQ(Overview(c).rowCount(), 0);
    const SummaryStrip strip = summaryStrip(summarize(*c));
    EXPECT_EQ(strip.squad, "Игроков: 0 · выросли 0, упали 0, без изменений 0 · ушли 0, пришли 0");
    EXPECT_EQ(strip.skills, "Скиллы: 0 / 0");
    EXPECT_EQ(strip.lines, "РУ по линиям: GK n/a, защ. n/a, полуз. n/a, нап. n/a");
}

// Positive changes get "+" and negative ones "−" rather than a hyphen, while changes that round to
// 0,00 get no sign at all; large values are grouped with a no-break space, and infinities keep
// their sign.
TEST(SummaryStrip, LineChangesInTheAverageFormatWithTheirSign)
{
    const std::pair<std::optional<float>, std::string> cases[] = {
        {std::nullopt, "n/a"}, {0.5f, "+0,50"},     {-0.1f, "−0,10"},   {0.0f, "0,00"},
        {0.001f, "0,00"},      {-0.001f, "0,00"},   {1234.5f, "+1\u00A0234,50"}, {2.0f / 3, "+0,67"},
        {INFINITY, "+INF"},    {-INFINITY, "−INF"},
    };
    for (const auto &[change, shown] : cases)
        EXPECT_EQ(lineChangeText(change), shown) << (change ? *change : 0.0f);
}

} // namespace
