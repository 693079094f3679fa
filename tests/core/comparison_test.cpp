#include "core/comparison.h"

#include "core/cell_texts.h"
#include "core/error.h"
#include "core/texts.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace squadlens;
using namespace squadlens::test;

namespace {

using V = std::vector<std::string>;

// Compares two player lists and gives the pairing table's rows as
// "id position status" strings.
class PairingTest : public testing::Test {
protected:
    void run(std::initializer_list<PlayerLine> older, std::initializer_list<PlayerLine> newer)
    {
        run(std::vector<PlayerLine>(older), std::vector<PlayerLine>(newer));
    }
    void run(const std::vector<PlayerLine> &older, const std::vector<PlayerLine> &newer) { c = compared(older, newer); }
    std::string cell(int col, int row) const { return std::string(pairingCell(c.get(), col, row)); }
    V rows() const
    {
        V out;
        for (int r = 1; r < pairingRowCount(c.get()); ++r)
            out.push_back(cell(0, r) + " " + cell(2, r) + " " + cell(9, r));
        return out;
    }
    // Each chooser entry's text and the id it stands for, as the old file spells it.
    V chooser() const
    {
        V out;
        for (std::size_t k = 0; k < c->chooser().size(); ++k)
            out.push_back(toUtf8(chooserText(*c, static_cast<int>(k))) + "|" +
                          std::string(c->oldSquad().player(c->chooser()[k].oldPlayer).id()));
        return out;
    }
    std::shared_ptr<const Comparison> c;
};

TEST_F(PairingTest, GroupsByPositionOldPlayersFirstThenNewcomers)
{
    run({{"1", "Иванов", "FW"}, {"2", "Петров", "GK"}, {"3", "Сидоров", "LM"}, {"4", "Козлов", "LM"}},
        {{"9", "Новый", "LM"}, {"3", "Сидоров", "LM"}, {"2", "Петров", "GK"}, {"1", "Иванов", "FW"},
         {"8", "Вратарь", "GK"}});
    EXPECT_EQ(rows(), (V{"2 GK 1", "8 GK 2", "3 LM 1", "4 LM 0", "9 LM 2", "1 FW 1"}));
    EXPECT_EQ(pairingRowCount(c.get()), 7);
    EXPECT_EQ(chooser(), (V{"Иванов, FW|1", "Петров, GK|2", "Сидоров, LM|3"}));
    EXPECT_FALSE(c->stoppedBy());
}

TEST_F(PairingTest, WritesFiguresAndMarkers)
{
    run({{"1", "Стоял", "CD", "1000", "50,5", "100"}, {"2", "Ушёл", "RD", "2000", "60", "200"}},
        {{"1", "Стоял", "LD", "1500", "51", "90"}, {"3", "Пришёл", "RD", "3000", "70", "300"}});
    const auto row = [&](int r) {
        V cells;
        for (int col = 0; col < kPairingColumns; ++col)
            cells.push_back(toUtf8(pairingCell(c.get(), col, r)));
        return cells;
    };
    // A player who changed position stays in his old group with his old code.
    EXPECT_EQ(row(1), (V{"1", "Стоял", "CD", "50,5", "51", "1000", "1500", "100", "90", "1"}));
    EXPECT_EQ(row(2), (V{"2", "Ушёл", "RD", "60", "покинул клуб", "2000", "покинул клуб", "200",
                         "покинул клуб", "0"}));
    EXPECT_EQ(row(3), (V{"3", "Пришёл", "RD", "новичок клуба", "70", "новичок клуба", "3000",
                         "новичок клуба", "300", "2"}));
    for (int col = 0; col < kPairingColumns; ++col)
        EXPECT_EQ(pairingCell(c.get(), col, 0), "") << "the header row stays empty";
    // The rows as data: the old and new players' indexes and the status.
    ASSERT_EQ(c->rows().size(), 3u);
    EXPECT_EQ(c->rows()[0].oldPlayer, 0);
    EXPECT_EQ(c->rows()[0].newPlayer, 0);
    EXPECT_EQ(c->rows()[0].status, Status::Stayed);
    EXPECT_EQ(c->rows()[1].newPlayer, -1);
    EXPECT_EQ(c->rows()[1].status, Status::Leaver);
    EXPECT_EQ(c->rows()[2].oldPlayer, -1);
    EXPECT_EQ(c->rows()[2].newPlayer, 1);
    EXPECT_EQ(c->rows()[2].status, Status::Newcomer);
}

TEST_F(PairingTest, DuplicatedIds)
{
    // Two new rows with one id: the pairing uses the upper one, the chooser lists both.
    run({{"1", "А", "GK", "1000"}}, {{"1", "А", "GK", "2000"}, {"1", "А2", "GK", "3000"}});
    EXPECT_EQ(rows(), (V{"1 GK 1"}));
    EXPECT_EQ(cell(6, 1), "2000");
    EXPECT_EQ(chooser(), (V{"А, GK|1", "А, GK|1"}));

    // Two old rows with one id: two pairing rows with the same end figures.
    run({{"1", "А", "GK", "1000"}, {"1", "Б", "GK", "1100"}}, {{"1", "А", "GK", "2000"}});
    EXPECT_EQ(rows(), (V{"1 GK 1", "1 GK 1"}));
    EXPECT_EQ(cell(6, 2), "2000");
    EXPECT_EQ(chooser(), (V{"А, GK|1", "Б, GK|1"}));
}

TEST_F(PairingTest, LeadingZerosAndSignsMatchNoIdSpelledOtherwise)
{
    // "007" converts to 7, and no new row spells "7": leaver and newcomer.
    run({{"007", "А", "GK"}}, {{"007", "А", "GK"}});
    EXPECT_EQ(rows(), (V{"007 GK 0", "007 GK 2"}));
    EXPECT_TRUE(chooser().empty());

    // A sign in the old file only still pairs the old row, but the new row
    // is also taken for a newcomer: no old row spells "5".
    run({{"+5", "Б", "GK"}}, {{"5", "Б", "GK"}});
    EXPECT_EQ(rows(), (V{"+5 GK 1", "5 GK 2"}));
    EXPECT_EQ(chooser(), (V{"Б, GK|+5"}));
}

TEST_F(PairingTest, UnknownPositionsFormALastGroup)
{
    run({{"1", "А", "XX"}, {"2", "Б", "FW"}, {"3", "В", "gk"}},
        {{"4", "Г", "??"}, {"1", "А", "FW"}, {"2", "Б", "FW"}});
    EXPECT_EQ(rows(), (V{"2 FW 1", "1 XX 1", "3 gk 0", "4 ?? 2"}));
    EXPECT_EQ(pairingRowCount(c.get()), 5);
    // Every row reaches the summary tables, totals last.
    EXPECT_EQ(summaryRowCount(c.get()), 6);
}

TEST_F(PairingTest, FilesOfTwoClubsAndFilesWithoutPlayers)
{
    run({{"1", "А", "GK"}}, {{"2", "Б", "GK"}});
    EXPECT_EQ(rows(), (V{"1 GK 0", "2 GK 2"}));
    EXPECT_TRUE(chooser().empty());

    run({}, {});
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(pairingRowCount(c.get()), 1);
}

TEST_F(PairingTest, CountsMatchAFullSquad)
{
    // 20 old players of whom 2 left, 3 newcomers: 24 rows, 18 chooser entries.
    std::vector<PlayerLine> older, newer;
    for (int i = 1; i <= 20; ++i)
        older.push_back({std::to_string(i), "И", PositionOrder()[i % 8]});
    for (int i = 3; i <= 23; ++i)
        newer.push_back({std::to_string(i), "И", PositionOrder()[i % 8]});
    run(older, newer);
    EXPECT_EQ(pairingRowCount(c.get()), 24);
    EXPECT_EQ(c->chooser().size(), 18u);
}

// A big pair's rows must be those of a plain model of the pairing: per
// group, the old players in file order, then the newcomers. Some players
// have figures too long to keep packed, one id is spelled by two new rows,
// and some codes are outside the eight.
TEST_F(PairingTest, BigSquadsPairAsTheModelSays)
{
    const std::string codes[] = {"GK", "LD", "CD", "RD", "LM", "CM", "RM", "FW", "ZZ"};
    std::vector<PlayerLine> older, newer;
    for (int i = 0; i < 12000; ++i) {
        PlayerLine p{std::to_string(100000 + i), "Игрок " + std::to_string(i), codes[(i * 7) % 9]};
        p.value = std::to_string(1000 + i);
        p.rating = std::to_string(40 + i % 50) + ",5";
        older.push_back(p);
    }
    for (int i = 0; i < 12000; ++i) {
        PlayerLine p = older[static_cast<std::size_t>((i * 7919) % 12000)]; // another order
        if (i % 10 == 0)
            p.id = std::to_string(500000 + i); // a newcomer; the old player left
        p.value = std::to_string(7000 + i);
        p.salary = std::to_string(i % 13 == 0 ? 123456789 : 500 + i);
        if (i % 1000 == 1)
            p.rating = "41,500000000000000000000"; // no room to pack it with the others
        newer.push_back(p);
    }
    newer.push_back(newer[5]); // a second new row with the id of row 5
    newer.back().value = "1";
    run(older, newer);

    std::map<std::string, std::size_t> firstNew;
    for (std::size_t k = 0; k < newer.size(); ++k)
        firstNew.emplace(newer[k].id, k);
    std::set<std::string> oldIds;
    for (const PlayerLine &p : older)
        oldIds.insert(p.id);
    const std::string leaver = toUtf8(texts::leaver()), newcomer = toUtf8(texts::newcomer());
    std::vector<V> expected;
    std::size_t chooserEntries = 0;
    for (const std::string &code : codes) {
        for (const PlayerLine &o : older) {
            if (o.position != code)
                continue;
            const auto it = firstNew.find(o.id);
            if (it == firstNew.end()) {
                expected.push_back({o.id, o.name, code, o.rating, leaver, o.value, leaver, o.salary, leaver, "0"});
                continue;
            }
            const PlayerLine &n = newer[it->second];
            expected.push_back({o.id, o.name, code, o.rating, n.rating, o.value, n.value, o.salary, n.salary, "1"});
            chooserEntries += o.id == newer[5].id ? 2 : 1;
        }
        for (const PlayerLine &n : newer)
            if (n.position == code && !oldIds.count(n.id))
                expected.push_back({n.id, n.name, code, newcomer, n.rating, newcomer, n.value, newcomer, n.salary, "2"});
    }

    const int rowCount = pairingRowCount(c.get());
    ASSERT_EQ(rowCount, static_cast<int>(expected.size()) + 1);
    for (int r = 1; r < rowCount; ++r) {
        V row;
        for (int col = 0; col < kPairingColumns; ++col)
            row.push_back(toUtf8(pairingCell(c.get(), col, r)));
        ASSERT_EQ(row, expected[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }
    EXPECT_EQ(c->chooser().size(), chooserEntries);
    EXPECT_EQ(summaryRowCount(c.get()), rowCount + 1);

    // A bad id in a big pair still stops the pairing where it is reached.
    std::size_t bad = older.size() - 1; // the last old player of the last group
    while (older[bad].position != "ZZ")
        --bad;
    older[bad].id = "x";
    run(older, newer);
    ASSERT_TRUE(c->stoppedBy());
    EXPECT_EQ(c->stoppedBy()->stage, Stop::Stage::Pairing);
    EXPECT_STREQ(c->stoppedBy()->error.what(), "«x» не является целым числом");
    int last = 1;
    while (last + 1 < pairingRowCount(c.get()) && !cell(9, last + 1).empty())
        ++last;
    EXPECT_EQ(cell(0, last + 1), "x");
    EXPECT_EQ(toUtf8(pairingCell(c.get(), 1, last)), expected[static_cast<std::size_t>(last - 1)][1]);
}

TEST_F(PairingTest, BadIdStopsThePairingWhereItIsReached)
{
    // The GK group is paired before the bad CD id is reached. The summary
    // tables show none of the figures of an earlier pair: only their header
    // and an empty row, as nothing of this pair was summed.
    run({{"1", "А", "GK"}}, {{"1", "А", "GK"}});
    ASSERT_EQ(summaryRowCount(c.get()), 3);
    run({{"1", "А", "GK"}, {"x1", "Б", "CD"}, {"3", "В", "FW"}}, {{"1", "А", "GK"}});
    ASSERT_TRUE(c->stoppedBy());
    EXPECT_STREQ(c->stoppedBy()->error.what(), "«x1» не является целым числом");
    EXPECT_FALSE(c->pairingDone());
    EXPECT_TRUE(c->chooser().empty());
    EXPECT_EQ(cell(9, 1), "1");
    EXPECT_EQ(cell(0, 2), "x1"); // written before the conversion
    EXPECT_EQ(cell(9, 2), "");
    EXPECT_EQ(cell(0, 3), "");
    EXPECT_EQ(summaryRowCount(c.get()), 2);

    // An empty new id fails when the newcomer scan reaches its group.
    run({{"1", "А", "GK"}}, {{"", "Б", "FW"}});
    ASSERT_TRUE(c->stoppedBy());
    EXPECT_TRUE(c->stoppedBy()->newFile);
    EXPECT_EQ(cell(9, 1), "0");
}

// The skills page of one chooser entry, as the table shows it.
class SkillsTest : public testing::Test {
protected:
    void compare(std::initializer_list<PlayerLine> older, std::initializer_list<PlayerLine> newer)
    {
        c = compared(older, newer);
        rows.reset();
    }
    void choose(int entry) { rows = c->skills(entry); }
    std::string cell(int col, int row)
    {
        return toUtf8(skillsCell(c.get(), rows ? &*rows : nullptr, datesOf(*c), col, row, scratch));
    }
    std::shared_ptr<const Comparison> c;
    std::optional<SkillRows> rows;
    std::string scratch;
};

TEST_F(SkillsTest, ShowsBothDatesAndTheProgress)
{
    PlayerLine older{"1", "А", "CD"}, newer{"1", "А", "CD"};
    older.skills = skillTexts(50);
    newer.skills = skillTexts(50);
    newer.skills[0] = "48"; // -2
    newer.skills[23] = "78"; // +5
    compare({older}, {newer});
    EXPECT_EQ(cell(0, 1), "Навесы"); // names only until a player is chosen
    EXPECT_EQ(cell(1, 1), "");
    choose(0);
    EXPECT_FALSE(rows->stoppedBy);
    EXPECT_EQ(rows->progressRows, kSkillCount);
    EXPECT_EQ(cell(0, 1), "Навесы");
    EXPECT_EQ(cell(0, 24), "Игра руками (вр)");
    EXPECT_EQ(cell(1, 1), "50");
    EXPECT_EQ(cell(2, 1), "48");
    EXPECT_EQ(cell(3, 1), "-2");
    EXPECT_EQ(cell(3, 2), "0");
    EXPECT_EQ(cell(3, 24), "5");
    EXPECT_EQ(cell(1, 0), "01.07.2025");
}

TEST_F(SkillsTest, UsesTheFirstRowOfADuplicatedId)
{
    PlayerLine a{"1", "А", "GK"}, b{"1", "Б", "GK"}, n{"1", "А", "GK"};
    a.skills = skillTexts(10);
    b.skills = skillTexts(60);
    n.skills = skillTexts(20);
    compare({a, b}, {n});
    ASSERT_EQ(c->chooser().size(), 2u);
    choose(1); // the second entry has the same id: the first row is shown
    EXPECT_EQ(cell(1, 1), "10");
    EXPECT_EQ(cell(3, 1), "10");
}

TEST_F(SkillsTest, PlayerNotSpelledSoInTheNewFileShowsNoNewFigures)
{
    PlayerLine a{"1", "А", "GK"}, b{"+2", "Б", "GK"}, na{"1", "А", "GK"}, nb{"2", "Б", "GK"};
    a.skills = skillTexts(10);
    b.skills = skillTexts(30);
    na.skills = skillTexts(20);
    nb.skills = skillTexts(40);
    compare({a, b}, {na, nb});
    ASSERT_EQ(c->chooser().size(), 2u);
    ASSERT_EQ(c->oldSquad().player(c->chooser()[0].oldPlayer).id(), "1");
    ASSERT_EQ(c->oldSquad().player(c->chooser()[1].oldPlayer).id(), "+2");
    choose(0);
    ASSERT_EQ(cell(2, 5), "24");
    choose(1);
    EXPECT_EQ(rows->newPlayer, -1);
    EXPECT_EQ(cell(1, 5), "34");
    EXPECT_EQ(cell(2, 5), ""); // never the previous player's figures
    EXPECT_EQ(cell(3, 5), "");
}

TEST_F(SkillsTest, ABadSkillStopsTheFillAtItsRow)
{
    PlayerLine older{"1", "А", "GK"}, newer{"1", "А", "GK"};
    older.skills = skillTexts(10);
    newer.skills = skillTexts(20);
    newer.skills[2] = "9x"; // skill 3
    compare({older}, {newer});
    choose(0);
    ASSERT_TRUE(rows->stoppedBy);
    EXPECT_STREQ(rows->stoppedBy->what(), "«9x» не является целым числом");
    EXPECT_EQ(cell(3, 2), "10");
    EXPECT_EQ(cell(2, 3), "9x");
    EXPECT_EQ(cell(3, 3), "");
    EXPECT_EQ(cell(2, 4), "");
}

TEST_F(SkillsTest, RowsAfterAStoppedSkillShowNoFiguresOfAnEarlierPlayer)
{
    PlayerLine a{"1", "А", "GK"}, b{"2", "Б", "GK"}, na{"1", "А", "GK"}, nb{"2", "Б", "GK"};
    a.skills = skillTexts(10);
    b.skills = skillTexts(30);
    na.skills = skillTexts(20);
    nb.skills = skillTexts(40);
    b.skills[4] = "5.5"; // the old value of skill 5, read after the new one
    compare({a, b}, {na, nb});
    choose(0);
    ASSERT_EQ(cell(3, 10), "10");
    choose(1);
    ASSERT_TRUE(rows->stoppedBy);
    EXPECT_STREQ(rows->stoppedBy->what(), "«5,5» не является целым числом");
    EXPECT_EQ(cell(3, 4), "10");
    EXPECT_EQ(cell(1, 5), "5,5");
    EXPECT_EQ(cell(2, 5), "44");
    EXPECT_EQ(cell(3, 5), "");
    for (int row = 6; row < kSkillsRows; ++row) {
        EXPECT_EQ(cell(1, row), std::to_string(30 + row - 1)) << row; // the old file's own values
        EXPECT_EQ(cell(2, row), "") << row;
        EXPECT_EQ(cell(3, row), "") << row;
    }
}

TEST_F(SkillsTest, ProgressIsExactPastThirtyTwoBits)
{
    PlayerLine older{"1", "А", "GK"}, newer{"1", "А", "GK"};
    older.skills[0] = "-2147483648";
    newer.skills[0] = "2147483647";
    compare({older}, {newer});
    choose(0);
    EXPECT_EQ(cell(3, 1), "4294967295");
}

// skillPlayers names the players skills() reads, however the id is found:
// by the index for a plain number, by its text otherwise.
TEST_F(SkillsTest, SkillPlayersAreThePlayersTheTableShows)
{
    compare({{"1", "А", "GK"}, {"1", "Б", "GK"}, {"+2", "В", "GK"}, {"007", "Г", "CD"}, {"4", "Д", "CD"}},
            {{"4", "Д", "CD"}, {"7", "Г", "CD"}, {"2", "В", "GK"}, {"1", "А", "GK"}, {"1", "А2", "GK"}});
    struct Case {
        std::string id;           // of the entry's old player
        int oldPlayer, newPlayer; // what the table shows
    };
    const Case cases[] = {
        {"1", 0, 3}, {"1", 0, 3}, {"1", 0, 3}, {"1", 0, 3}, // two old rows of id 1, each with both new rows
        {"+2", 2, -1},                                      // spelled otherwise in the new file
        {"007", 3, -1},
        {"4", 4, 0},
    };
    ASSERT_EQ(c->chooser().size(), std::size(cases));
    for (int entry = 0; entry < static_cast<int>(std::size(cases)); ++entry) {
        const Case &expected = cases[entry];
        EXPECT_EQ(c->oldSquad().player(c->chooser()[static_cast<std::size_t>(entry)].oldPlayer).id(), expected.id);
        const Comparison::SkillPlayers players = c->skillPlayers(entry);
        EXPECT_EQ(players.oldPlayer, expected.oldPlayer) << entry;
        EXPECT_EQ(players.newPlayer, expected.newPlayer) << entry;
        choose(entry);
        EXPECT_EQ(rows->oldPlayer, players.oldPlayer) << entry;
        EXPECT_EQ(rows->newPlayer, players.newPlayer) << entry;
    }
}

TEST_F(SkillsTest, AnEntryPastTheChooserIsAnError)
{
    compare({{"1", "А", "GK"}}, {{"1", "А", "GK"}});
    choose(1);
    ASSERT_TRUE(rows->stoppedBy);
    EXPECT_STREQ(rows->stoppedBy->what(), "Индекс списка вне допустимого диапазона (1)");
}

} // namespace
