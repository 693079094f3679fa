#include "core/cell_texts.h"

#include "core/error.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace squadlens;
using namespace squadlens::test;

namespace {

using V = std::vector<std::string>;

// Row `row` of a summary table of `c` (none: no comparison), as UTF-8.
V row(const Comparison *c, SummaryTable table, int r)
{
    // Without a comparison there are no dates to read, so default `HeaderDates` stand in for the
    // head row.
    const HeaderDates dates = c ? datesOf(*c) : HeaderDates{};
    RowTexts texts;
    // The same `RowTexts` holds the five cells the summary tables have, checked below through
    // `kSummaryColumns`.
    summaryRow(c, table, dates, r, texts);
    V out;
    // Each view is copied into an owned string before `texts` goes out of scope, so the returned
    // row holds no view into it.
    for (std::string_view cell : texts.cell)
        out.push_back(toUtf8(cell));
    return out;
}
// Lets tests pass the `shared_ptr` that `compared` returns without calling `get()` each time.
V row(const std::shared_ptr<const Comparison> &c, SummaryTable table, int r) { return row(c.get(), table, r); }

// Short names for the three summary tables: rating, value and salary.
constexpr SummaryTable kRu = SummaryTable::Rating, kPr = SummaryTable::Value, kPay = SummaryTable::Salary;

// The figures are the files' own texts: ratings with a point, turned into
// a comma as the file is loaded.
TEST(SummaryFill, RowsForStayersLeaversAndNewcomersAndTotalsLast)
{
    // Each line is id, name, position, value, rating, salary. There are three stayers, one leaver
    // (4) and one newcomer (5).
    const auto c = compared({{"1", "Рост", "CD", "1000000", "54.35", "1500"},
                             {"2", "Спад", "CD", "500", "60", "1000"},
                             {"3", "Ровно", "FW", "1234", "70", "100"},
                             {"4", "Ушёл", "GK", "1250000", "50", "2000"}},
                            {{"1", "Рост", "CD", "1250000", "55.6", "1000"},
                             {"2", "Спад", "CD", "500", "59.5", "2500"},
                             {"3", "Ровно", "FW", "1234", "70", "100"},
                             {"5", "Пришёл", "LM", "300000", "65.5", "3000"}});
    // Seven rows: the head row 0, five pairing rows, and the totals row 6.
    ASSERT_EQ(summaryRowCount(c.get()), 7);

    // In the order of the pairing: GK, CD, LM, FW.
    EXPECT_EQ(row(c, kRu, 1), (V{"Ушёл", "GK", "50", "покинул клуб", "n/a"}));
    // Ratings are shown as the file wrote them, with a comma. The difference 55.6 − 54.35 = 1.25
    // is shown with one decimal, as 1,3.
    EXPECT_EQ(row(c, kRu, 2), (V{"Рост", "CD", "54,35", "55,6", "1,3"}));
    EXPECT_EQ(row(c, kRu, 3), (V{"Спад", "CD", "60", "59,5", "-0,5"}));
    EXPECT_EQ(row(c, kRu, 4), (V{"Пришёл", "LM", "новичок клуба", "65,5", "n/a"}));
    // An unchanged rating still shows its one decimal, as 0,0.
    EXPECT_EQ(row(c, kRu, 5), (V{"Ровно", "FW", "70", "70", "0,0"}));

    // Money is grouped in threes with points: 1250000 becomes 1.250.000.
    EXPECT_EQ(row(c, kPr, 1), (V{"Ушёл", "GK", "1.250.000", "покинул клуб", "n/a"}));
    // 1250000 − 1000000 = 250000.
    EXPECT_EQ(row(c, kPr, 2), (V{"Рост", "CD", "1.000.000", "1.250.000", "250.000"}));
    EXPECT_EQ(row(c, kPr, 3), (V{"Спад", "CD", "500", "500", "0"}));
    // A newcomer's old cell holds the newcomer marker, mirroring the leaver's row.
    EXPECT_EQ(row(c, kPr, 4), (V{"Пришёл", "LM", "новичок клуба", "300.000", "n/a"}));

    // Salary difference: 1000 − 1500 = −500.
    EXPECT_EQ(row(c, kPay, 2), (V{"Рост", "CD", "1.500", "1.000", "-500"}));
    EXPECT_EQ(row(c, kPay, 3), (V{"Спад", "CD", "1.000", "2.500", "1.500"}));

    // Old figures cover the leaver, new ones the newcomer.
    // Old ratings 54.35 + 60 + 70 + 50 = 234.35 / 4 = 58.5875; new 55.6 + 59.5 + 70 + 65.5 = 62.65.
    EXPECT_TRUE(isTotalsRow(c.get(), 6));
    // Row 5 is the last pairing row, so only row 6 counts as totals.
    EXPECT_FALSE(isTotalsRow(c.get(), 5));
    // Averages take two decimals. The difference 62.65 − 58.5875 = 4.0625 is shown as 4,06.
    EXPECT_EQ(row(c, kRu, 6), (V{"Средний РУ:", "", "58,59", "62,65", "4,06"}));
    // Old 1000000 + 500 + 1234 + 1250000 = 2251734; new 1250000 + 500 + 1234 + 300000 = 1551734;
    // the difference is −700000.
    EXPECT_EQ(row(c, kPr, 6), (V{"Общая стоимость:", "", "2.251.734", "1.551.734", "-700.000"}));
    // Old 1500 + 1000 + 100 + 2000 = 4600; new 1000 + 2500 + 100 + 3000 = 6600; the difference is
    // 2000.
    EXPECT_EQ(row(c, kPay, 6), (V{"Общая ЗП:", "", "4.600", "6.600", "2.000"}));

    // One cell at a time gives the cells of the row.
    const HeaderDates dates = datesOf(*c);
    // One scratch string is reused for every call, so `summaryCell` must give the same text as
    // `summaryRow` even when the buffer held an earlier cell.
    std::string scratch;
    for (SummaryTable table : {kRu, kPr, kPay})
        for (int r = 0; r < summaryRowCount(c.get()); ++r)
            for (int col = 0; col < kSummaryColumns; ++col)
                EXPECT_EQ(toUtf8(summaryCell(c.get(), table, dates, col, r, scratch)),
                          row(c, table, r)[static_cast<std::size_t>(col)])
                    << col << "," << r;
}

TEST(SummaryFill, MoneyTotalsPastThirtyTwoBitsStayExact)
{
    // Values sit at the 32-bit limits, and salaries at ±2e9, so any sum or difference kept in 32
    // bits would wrap.
    const auto c = compared({{"1", "А", "GK", "2147483647", "50", "2000000000"},
                             {"2", "Б", "GK", "2147483647", "50", "2000000000"}},
                            {{"1", "А", "GK", "2147483647", "50", "-2000000000"},
                             {"2", "Б", "GK", "-2147483648", "50", "-2000000000"}});
    // Player Б's value difference: −2147483648 − 2147483647 = −4294967295.
    EXPECT_EQ(row(c, kPr, 2)[4], "-4.294.967.295");
    // Old 2 × 2147483647 = 4294967294; new 2147483647 − 2147483648 = −1; the difference is −1 −
    // 4294967294.
    EXPECT_EQ(row(c, kPr, 3), (V{"Общая стоимость:", "", "4.294.967.294", "-1", "-4.294.967.295"}));
    // 2e9 + 2e9 = 4e9, and the difference −4e9 − 4e9 = −8e9.
    EXPECT_EQ(row(c, kPay, 3), (V{"Общая ЗП:", "", "4.000.000.000", "-4.000.000.000", "-8.000.000.000"}));
    // The comparison's own total holds the exact 64-bit sum, not only its text.
    EXPECT_EQ(c->totals().oldValue, 4294967294);
}

TEST(SummaryFill, EmptyPairingGivesTheTotalsRowOnly)
{
    // No players on either side still gives the head row and the totals row.
    const auto c = compared({}, {});
    ASSERT_EQ(summaryRowCount(c.get()), 2);
    // An average over no players is "n/a", while a sum over none is 0.
    EXPECT_EQ(row(c, kRu, 1), (V{"Средний РУ:", "", "n/a", "n/a", "n/a"}));
    EXPECT_EQ(row(c, kPay, 1), (V{"Общая ЗП:", "", "0", "0", "0"}));
}

TEST(SummaryFill, OneSnapshotWithoutPlayersHasNoAverage)
{
    // The old squad is empty, so only the new average exists, and the difference is "n/a".
    const auto c = compared({}, {{"5", "Пришёл", "LM", "300000", "65.5", "3000"}});
    EXPECT_EQ(row(c, kRu, 2), (V{"Средний РУ:", "", "n/a", "65,50", "n/a"}));
}

TEST(SummaryFill, ABadFigureStopsTheFillWhereItIsRead)
{
    // The new value "2x" of player Б, pairing row 1, is the only bad figure.
    const auto c = compared({{"1", "А", "GK", "100", "50", "10"},
                             {"2", "Б", "GK", "100", "50", "10"},
                             {"3", "В", "GK", "100", "50", "10"}},
                            {{"1", "А", "GK", "200", "51", "20"},
                             {"2", "Б", "GK", "2x", "51", "20"},
                             {"3", "В", "GK", "200", "51", "20"}});
    ASSERT_TRUE(c->stoppedBy());
    EXPECT_STREQ(c->stoppedBy()->error.what(), "«2x» не является целым числом");
    EXPECT_EQ(c->stoppedBy()->stage, Stop::Stage::Summary);
    EXPECT_EQ(c->stoppedBy()->read, SummaryRead::NewValue);
    // Only pairing row 0 was finished before the stop.
    EXPECT_EQ(c->summaryRowsDone(), 1);
    // Row 2 has its rating cells and value cells up to the failing one.
    EXPECT_EQ(row(c, kRu, 2), (V{"Б", "GK", "50", "51", "1,0"}));
    // The rating cells of row 2 are complete, and its value row has the old figure. The new value
    // and the difference stay empty because the new value could not be read.
    EXPECT_EQ(row(c, kPr, 2), (V{"Б", "GK", "100", "", ""}));
    // The salary is read after the value, so none of its cells were written.
    EXPECT_EQ(row(c, kPay, 2), (V{"", "", "", "", ""}));
    // Head, row 1, the stopped row 2, and one empty row in place of the totals.
    EXPECT_EQ(summaryRowCount(c.get()), 4); // the row and the empty one below it
    EXPECT_EQ(row(c, kRu, 3), (V{"", "", "", "", ""}));
    // After a stop, the last row is empty, not a totals row.
    EXPECT_FALSE(isTotalsRow(c.get(), 3));
}

TEST(SummaryFill, RatingErrorsAndExtremeRatings)
{
    // A point in a file's rating is read as a comma; a rating that is still
    // no number stops the fill.
    auto c = compared({{"1", "А", "GK", "1", "50.5", "1"}}, {{"1", "А", "GK", "1", "51", "1"}});
    EXPECT_FALSE(c->stoppedBy());
    EXPECT_EQ(row(c, kRu, 1), (V{"А", "GK", "50,5", "51", "0,5"}));
    // "50.5.5" becomes "50,5,5" once its points are turned into commas, and it is still no number.
    c = compared({{"1", "А", "GK", "1", "50.5.5", "1"}}, {{"1", "А", "GK", "1", "51", "1"}});
    ASSERT_TRUE(c->stoppedBy());
    // Ratings fail with "не является числом", while money fails as no whole number ("целым
    // числом").
    EXPECT_STREQ(c->stoppedBy()->error.what(), "«50,5,5» не является числом");

    // 1E4000 overflows a double, so the new rating reads as infinity.
    c = compared({{"1", "А", "GK", "1", "0", "1"}}, {{"1", "А", "GK", "1", "1E4000", "1"}});
    EXPECT_EQ(row(c, kRu, 1)[4], "INF");
    // The old average over one rating of 0 is 0,00. The infinite new rating makes the new average
    // and the difference INF.
    EXPECT_EQ(row(c, kRu, 2), (V{"Средний РУ:", "", "0,00", "INF", "INF"}));
}

TEST(SummaryFill, AMarkerTextWhereAPairedFigureBelongsIsNoNumber)
{
    // The newcomer marker is put where the old value of a paired player belongs.
    const auto c = compared({{"1", "А", "GK", texts::newcomer(), "50", "10"}}, {{"1", "А", "GK", "200", "51", "20"}});
    ASSERT_TRUE(c->stoppedBy());
    EXPECT_STREQ(c->stoppedBy()->error.what(), "«новичок клуба» не является целым числом");
    // The marker text still shows as the old cell, beside the readable new value, but the
    // difference stays empty.
    EXPECT_EQ(row(c, kPr, 1), (V{"А", "GK", "новичок клуба", "200", ""}));
}

// Players are numbered from 1 and named "P" plus their number, all as GK. Only the last player
// gets `lastValue`, so a bad figure can be put in the final row.
std::vector<PlayerLine> bigSquad(int players, const std::string &value, const std::string &rating,
                                 const std::string &salary, const std::string &lastValue)
{
    std::vector<PlayerLine> squad;
    for (int r = 1; r <= players; ++r)
        squad.push_back({std::to_string(r), "P" + std::to_string(r), "GK", r == players ? lastValue : value, rating,
                         salary});
    return squad;
}

// A big squad comes out as small ones do, and a bad figure in its last row
// leaves what it leaves in a small one.
TEST(SummaryFill, BigSquadsComeOutAsSmallOnesDo)
{
    const auto older = bigSquad(30000, "100", "50", "10", "100");
    auto c = compared(older, bigSquad(30000, "150", "51", "9", "150"));
    // 30000 pairing rows, plus the head and the totals.
    ASSERT_EQ(summaryRowCount(c.get()), 30002);
    EXPECT_EQ(row(c, kRu, 17), (V{"P17", "GK", "50", "51", "1,0"}));
    EXPECT_EQ(row(c, kPr, 29999), (V{"P29999", "GK", "100", "150", "50"}));
    EXPECT_EQ(row(c, kPay, 30000), (V{"P30000", "GK", "10", "9", "-1"}));
    // Every rating is equal, so the averages are 50,00 and 51,00.
    EXPECT_EQ(row(c, kRu, 30001), (V{"Средний РУ:", "", "50,00", "51,00", "1,00"}));
    // 30000 × 100 = 3000000 and 30000 × 150 = 4500000.
    EXPECT_EQ(row(c, kPr, 30001), (V{"Общая стоимость:", "", "3.000.000", "4.500.000", "1.500.000"}));
    // 30000 × 10 = 300000 and 30000 × 9 = 270000.
    EXPECT_EQ(row(c, kPay, 30001), (V{"Общая ЗП:", "", "300.000", "270.000", "-30.000"}));

    // Only the last player's new value is bad.
    c = compared(older, bigSquad(30000, "150", "51", "9", "bad"));
    ASSERT_TRUE(c->stoppedBy());
    EXPECT_STREQ(c->stoppedBy()->error.what(), "«bad» не является целым числом");
    // The count is unchanged: 29999 finished rows, the stopped row and the empty row make up the
    // same 30002.
    EXPECT_EQ(summaryRowCount(c.get()), 30002);
    EXPECT_EQ(row(c, kRu, 30000), (V{"P30000", "GK", "50", "51", "1,0"}));
    EXPECT_EQ(row(c, kPr, 30000), (V{"P30000", "GK", "100", "", ""}));
    EXPECT_EQ(row(c, kPay, 30000), (V{"", "", "", "", ""}));
    // The row before the stopped one keeps all its salary cells.
    EXPECT_EQ(row(c, kPay, 29999), (V{"P29999", "GK", "10", "9", "-1"}));
    // Where the totals would be, an empty row stands.
    EXPECT_EQ(row(c, kRu, 30001), (V{"", "", "", "", ""}));
}

// The texts gathered once for all tables are each row's texts as the
// comparison gives them: stayers, leavers and newcomers, a long text kept as
// a view, in a big squad's two halves.
TEST(PairingTexts, GiveEveryRowsTextsAsTheComparisonDoes)
{
    std::vector<PlayerLine> older, newer;
    const std::string longName(300, 'x');
    for (int r = 1; r <= 25000; ++r) {
        // Every seventh name is 300 characters long, and every third player is FW. The ratings and
        // salaries vary with r, so rows differ from each other.
        PlayerLine p{std::to_string(r), r % 7 == 0 ? longName : "P" + std::to_string(r), r % 3 ? "CD" : "FW",
                       std::to_string(r * 10), "50." + std::to_string(r % 100), std::to_string(r % 400)};
        // Players with r divisible by 5 are missing from the old squad, so they pair as newcomers.
        if (r % 5 != 0)
            older.push_back(p); // every fifth arrives
        if (r % 4 != 0) {
            // The new rating gets 40 to 44 trailing zeros, giving a long figure text.
            p.rating = "50." + std::string(40 + r % 5, '0'); // a long figure, as a view
            newer.push_back(p); // every fourth leaves
        }
    }
    const auto c = compared(older, newer);
    ASSERT_FALSE(c->stoppedBy());
    // `PairingTexts` gathers the texts of all rows at once; each row must match the comparison's
    // own `texts(i)`.
    const PairingTexts texts(*c);
    for (std::size_t i = 0; i < c->rows().size(); ++i) {
        const PairTexts a = texts.row(i), b = c->texts(i);
        // The views are copied into strings before comparing, so all nine fields are compared by
        // content.
        ASSERT_EQ((V{std::string(a.id), std::string(a.name), std::string(a.position), std::string(a.oldRating),
                     std::string(a.newRating), std::string(a.oldValue), std::string(a.newValue),
                     std::string(a.oldSalary), std::string(a.newSalary)}),
                  (V{std::string(b.id), std::string(b.name), std::string(b.position), std::string(b.oldRating),
                     std::string(b.newRating), std::string(b.oldValue), std::string(b.newValue),
                     std::string(b.oldSalary), std::string(b.newSalary)}))
            << "row " << i;
    }
}

// A big squad's ratings and its money are read side by side, each up to its
// own first bad figure; the comparison stops at the one the tables' order
// of reading comes to first: the earlier row, and in one row the rating,
// which is read before the money.
TEST(SummaryFill, ABigSquadStopsAtTheFirstOfItsBadRatingAndBadMoney)
{
    // A squad large enough that ratings and money are read side by side.
    constexpr int kPlayers = 30000; // well past the size the two are read side by side from
    struct Bad {
        bool newFile;
        // `player` is an index into the squad vector, so its name is "P" followed by player + 1.
        int player; // from 0; its pairing row is the same
        enum { Rating, Value, Salary } figure;
        const char *text;
    };
    // Each case plants one bad rating and one bad money figure, and gives the expected stop: its
    // row, the figure being read, the error text and which file.
    const struct {
        Bad rating, money;
        int stopRow;
        SummaryRead read;
        const char *error;
        // The first case has the bad rating in the earlier row. The second has the bad money in
        // the earlier row. The third has both in row 15000, where the rating wins because it is
        // read first.
        bool newFile;
    } cases[] = {
        {{true, 9000, Bad::Rating, "r?"}, {true, 21000, Bad::Value, "v?"}, 9000, SummaryRead::NewRating,
         "«r?» не является числом", true},
        {{false, 21000, Bad::Rating, "o?"}, {false, 9000, Bad::Salary, "s?"}, 9000, SummaryRead::OldSalary,
         "«s?» не является целым числом", false},
        {{false, 15000, Bad::Rating, "o?"}, {true, 15000, Bad::Value, "v?"}, 15000, SummaryRead::OldRating,
         "«o?» не является числом", false},
    };
    for (const auto &t : cases) {
        auto older = bigSquad(kPlayers, "100", "50", "10", "100");
        auto newer = bigSquad(kPlayers, "150", "51", "9", "150");
        for (const Bad &bad : {t.rating, t.money}) {
            // Picks the player's line in the file the bad figure belongs to.
            PlayerLine &p = (bad.newFile ? newer : older)[static_cast<std::size_t>(bad.player)];
            (bad.figure == Bad::Rating ? p.rating : bad.figure == Bad::Value ? p.value : p.salary) = bad.text;
        }
        const auto c = compared(older, newer);
        ASSERT_TRUE(c->stoppedBy()) << t.error;
        const Stop &stop = *c->stoppedBy();
        EXPECT_EQ(stop.stage, Stop::Stage::Summary);
        EXPECT_EQ(stop.row, t.stopRow);
        EXPECT_EQ(stop.read, t.read);
        EXPECT_STREQ(stop.error.what(), t.error);
        EXPECT_EQ(stop.newFile, t.newFile);
        // Rows before the stop row are the finished ones.
        EXPECT_EQ(c->summaryRowsDone(), t.stopRow);
        // Head, the finished rows, the stopped row and one empty row.
        EXPECT_EQ(summaryRowCount(c.get()), t.stopRow + 3);
        // The row before is whole; the stopped row holds what was read before the stop.
        const int last = t.stopRow; // the table row of the last whole pairing row
        EXPECT_EQ(row(c, kRu, last), (V{"P" + std::to_string(last), "GK", "50", "51", "1,0"}));
        EXPECT_EQ(row(c, kPay, last), (V{"P" + std::to_string(last), "GK", "10", "9", "-1"}));
        // The stopped pairing row `stopRow` is table row stopRow + 1, and its player is named "P"
        // + (stopRow + 1).
        const std::string name = "P" + std::to_string(t.stopRow + 1);
        switch (t.read) {
        case SummaryRead::NewRating:
        case SummaryRead::OldRating:
            // A rating stop leaves the rating difference empty, and no value cell has been
            // written.
            EXPECT_EQ(row(c, kRu, t.stopRow + 1)[4], "");
            EXPECT_EQ(row(c, kPr, t.stopRow + 1), (V{"", "", "", "", ""}));
            break;
        default:
            EXPECT_EQ(row(c, kRu, t.stopRow + 1), (V{name, "GK", "50", "51", "1,0"}));
            EXPECT_EQ(row(c, kPr, t.stopRow + 1), (V{name, "GK", "100", "150", "50"}));
            // The salary's texts are written before it is read.
            EXPECT_EQ(row(c, kPay, t.stopRow + 1), (V{name, "GK", "s?", "9", ""}));
            break;
        }
    }
}

// Squads of club 7 whose line 1 is given as it stands.
std::shared_ptr<const Comparison> withDates(std::string_view oldLine1, std::string_view newLine1)
{
    return compare(std::make_shared<const Squad>(Lines{"1/", oldLine1, "/7/A/", "/***/"}, kOldSource),
                   std::make_shared<const Squad>(Lines{"1/", newLine1, "/7/A/", "/***/"}, kNewSource));
}

V skillsRow(const Comparison *c, const HeaderDates &dates, int r)
{
    std::string scratch;
    V out;
    for (int col = 0; col < kSkillsColumns; ++col)
        out.push_back(toUtf8(skillsCell(c, nullptr, dates, col, r, scratch)));
    return out;
}

V rosterRow(const HeaderDates &dates, int r)
{
    std::string scratch;
    V out;
    for (int col = 0; col < kRosterColumns; ++col)
        out.push_back(toUtf8(rosterCell(dates, col, r, scratch)));
    return out;
}

TEST(TableHeads, HeadEveryTableWithTheDatesOfLineOne)
{
    const auto c = withDates("=01.07.2025 10:00", "x02.07.2026");
    const HeaderDates dates = datesOf(*c);
    EXPECT_EQ(skillsRow(c.get(), dates, 0), (V{"Скилл", "01.07.2025", "02.07.2026", "Прогресс"}));
    EXPECT_EQ(row(c, kRu, 0), (V{"Игрок", "Поз.", "01.07.2025", "02.07.2026", "Прогресс"}));
    EXPECT_EQ(row(c, kPr, 0), (V{"Игрок", "Поз.", "01.07.2025", "02.07.2026", "Прогресс"}));
    // The salary table heads its last column "Разница", where the others say "Прогресс".
    EXPECT_EQ(row(c, kPay, 0), (V{"Игрок", "Поз.", "01.07.2025", "02.07.2026", "Разница"}));
    EXPECT_EQ(rosterRow(dates, 0), (V{"Игроки, 01.07.2025", "Поз.", "РУ", "Игроки, 02.07.2026", "Поз.", "РУ"}));
    // Squads without players give no roster rows, so row 1 is empty.
    EXPECT_EQ(rosterRow(dates, 1), V(kRosterColumns, ""));
    // A head row and 24 skill rows.
    EXPECT_EQ(kSkillsRows, 25);
    EXPECT_EQ(skillsRow(c.get(), dates, 1)[0], "Навесы");
    EXPECT_EQ(skillsRow(c.get(), dates, 24)[0], "Игра руками (вр)");
    // A row past the last skill gives empty cells, not an error.
    EXPECT_EQ(skillsRow(c.get(), dates, 25), V(kSkillsColumns, ""));
    // No players gives only the head and the totals row.
    EXPECT_EQ(summaryRowCount(c.get()), 2);
    // "Скилл" begins with a Cyrillic letter.
    std::string scratch;
    // The raw cell, not passed through `toUtf8`, is checked by its first byte.
    EXPECT_EQ(skillsCell(c.get(), nullptr, dates, 0, 0, scratch).front(), '\xD1');
}

TEST(TableHeads, ShortDateLinesGiveWhatThereIs)
{
    // "x" has nothing after its first character, and the long line is cut to ten characters.
    const auto c = withDates("x", "x1234567890XYZ");
    const HeaderDates dates = datesOf(*c);
    // The roster head keeps its label even when the date is empty.
    EXPECT_EQ(rosterRow(dates, 0)[0], "Игроки, ");
    EXPECT_EQ(row(c, kRu, 0)[2], "");
    EXPECT_EQ(row(c, kRu, 0)[3], "1234567890");
}

TEST(TableHeads, WithoutAComparisonTheTablesAreEmptyAndTwiceIsAsOnce)
{
    const HeaderDates dates{"01.07.2025", "01.07.2026"};
    // Players with no figures still make one pairing row between the head and the totals.
    ASSERT_EQ(summaryRowCount(compared({{"1", "А", "GK"}}, {{"1", "А", "GK"}}).get()), 3);

    // With no comparison there are still the head and one more row, left empty.
    EXPECT_EQ(summaryRowCount(nullptr), 2);
    RowTexts texts;
    summaryRow(nullptr, kRu, dates, 1, texts);
    for (std::string_view cell : texts.cell)
        EXPECT_EQ(cell, "");
    // The head row takes its dates from the given `HeaderDates`, even without a comparison.
    summaryRow(nullptr, kRu, dates, 0, texts);
    EXPECT_EQ(texts.cell[2], "01.07.2025");
    // The empty row below the head of a missing comparison is not a totals row.
    EXPECT_FALSE(isTotalsRow(nullptr, 1));
    // Skill names do not depend on a comparison, but their figures do, so those stay empty.
    EXPECT_EQ(skillsRow(nullptr, dates, 5), (V{"Дриблинг", "", "", ""}));
    EXPECT_EQ(pairingRowCount(nullptr), 2);
    // Columns and rows in `pairingCell` are given as column 0, row 1.
    EXPECT_EQ(pairingCell(nullptr, 0, 1), "");
    // A cell asked again, with the same scratch, reads as it did.
    std::string scratch;
    for (int r = 0; r < kSkillsRows; ++r)
        for (int col = 0; col < kSkillsColumns; ++col) {
            // The first answer is copied out, since a second call may overwrite `scratch`.
            const std::string once(skillsCell(nullptr, nullptr, dates, col, r, scratch));
            EXPECT_EQ(skillsCell(nullptr, nullptr, dates, col, r, scratch), once) << col << "," << r;
        }
    for (int col = 0; col < kSummaryColumns; ++col) {
        const std::string once(summaryCell(nullptr, kPay, dates, col, 0, scratch));
        EXPECT_EQ(summaryCell(nullptr, kPay, dates, col, 0, scratch), once) << col;
    }
    // Column 4 of the salary head row.
    EXPECT_EQ(toUtf8(summaryCell(nullptr, kPay, dates, 4, 0, scratch)), "Разница");
}

} // namespace
