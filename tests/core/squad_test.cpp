/*
 * Tests that build each Squad from team-file lines, pair two squads with compare() and read the
 * result through playerCell, playerTableRowCount and summaryCell. The lines come from the fixture
 * helpers teamLines and compared; the squads are shared and handed to compare() as old and new. In
 * the cells, dots of player lines read as commas, while the date and team lines keep their dots.
 * The player table is read by field (0 to 44) and then by position: position 0 numbers the fields,
 * and each player follows.
 */
#include "core/squad.h"

#include "core/cell_texts.h"
#include "core/comparison.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace squadlens;
using namespace squadlens::test;

namespace {

TEST(Squad, CutsPlayerLinesAfterTheDecimalStep)
{
    const Lines oldLines = teamLines("7", "Клуб", "01.07.2025", {{"1", "А.Б.", "GK", "10", "54.35", "5"},
                                                                  {"2", "В", "CD", "20", "60.5", "6"}});
    Lines newLines = teamLines("7", "Клуб", "01.07.2026", {{"1", "А.Б.", "GK", "10", "55.6", "5"}});
    // Text after a player line's last "/" is dropped when it is cut, so the new squad still reads
    // one player with its six fields.
    newLines.set(3, std::string(newLines[3]) + "tail");
    const auto c = compare(std::make_shared<const Squad>(oldLines, kOldSource),
                           std::make_shared<const Squad>(newLines, kNewSource));
    std::string scratch;

    const Squad *old = &c->oldSquad();
    // Two players give 3, one for the field numbers and one for each player.
    EXPECT_EQ(playerTableRowCount(old), 3);
    EXPECT_EQ(old->playerCount(), 2);
    EXPECT_EQ(playerCell(old, 0, 0, scratch), "1");
    // Position 0 numbers the fields from 1, so field 44 shows "45".
    EXPECT_EQ(playerCell(old, 44, 0, scratch), "45");
    EXPECT_EQ(playerCell(old, 19, 1, scratch), "54,35");
    // The name's dots also turn into commas, unlike the team name's.
    EXPECT_EQ(toUtf8(playerCell(old, 2, 1, scratch)), "А,Б,");
    EXPECT_EQ(playerCell(old, 0, 2, scratch), "2");
    EXPECT_EQ(playerTableRowCount(&c->newSquad()), 2);
    // Fields the fixture leaves out read "0" (skill 23 below does too).
    EXPECT_EQ(playerCell(&c->newSquad(), 44, 1, scratch), "0");

    // A player reads his fields in place, as the table shows them.
    const squadlens::Player p = old->player(1);
    EXPECT_EQ(p.lineIndex(), 4u);
    EXPECT_EQ(p.id(), "2");
    EXPECT_EQ(toUtf8(p.name()), "В");
    EXPECT_EQ(p.position(), "CD");
    EXPECT_EQ(p.value(), "20");
    EXPECT_EQ(p.rating(), "60,5");
    EXPECT_EQ(p.salary(), "6");
    EXPECT_EQ(p.skill(23), "0");
    EXPECT_EQ(p.field(kPlayerColumns), "");

    // The lines keep the change; the date and the team line keep their dots.
    EXPECT_EQ(old->lines()[1], " 01.07.2025 12:00");
    EXPECT_NE(old->lines()[3].find("54,35"), std::string::npos);
    EXPECT_EQ(old->lines().back(), "/***/");
    EXPECT_EQ(old->dateText(), "01.07.2025");
    EXPECT_EQ(old->teamId(), "7");
    EXPECT_EQ(toUtf8(old->teamName()), "Клуб");
    EXPECT_EQ(old->source(), kOldSource);

    // The summary tables are made from the pairing.
    EXPECT_EQ(summaryCell(c.get(), SummaryTable::Rating, datesOf(*c), 4, 1, scratch), "1,3");
    EXPECT_EQ(summaryRowCount(c.get()), 4);
}

TEST(Squad, ShortLinesOfANewFileShowNothingOfTheLastOne)
{
    const auto first = compared({{"1", "А", "GK"}}, {{"1", "А", "GK"}});
    std::string scratch;
    ASSERT_EQ(playerCell(&first->oldSquad(), 30, 1, scratch), "0");

    // The summary then stops at the missing rating, after the cutting.
    Lines shorter = teamLines("7", "Клуб", "01.07.2025", {{"1", "А", "GK"}});
    // Field 19, where the rating is read, is missing from this line.
    shorter.set(3, "/1/x/A/x/GK/");
    // The new squad of the first pair is shared, not read again.
    const auto second = compare(std::make_shared<const Squad>(shorter, kOldSource), first->newSquadShared());
    ASSERT_TRUE(second->stoppedBy());
    EXPECT_STREQ(second->stoppedBy()->error.what(), "«» не является числом");
    EXPECT_EQ(playerCell(&second->oldSquad(), 4, 1, scratch), "GK");
    // Field 30 is empty, with nothing left over from the fixture lines of the first squad.
    EXPECT_EQ(playerCell(&second->oldSquad(), 30, 1, scratch), "");
}

TEST(Squad, FilesWithoutPlayerLinesGiveHeaderOnlyTables)
{
    const auto c = compare(std::make_shared<const Squad>(Lines{"1/", " 01.07.2025", "/7/A/", "/***/"}, kOldSource),
                           std::make_shared<const Squad>(Lines{"1/", " 01.07.2026", "/7/A/", "/***/"}, kNewSource));
    std::string scratch;
    const HeaderDates dates = datesOf(*c);
    EXPECT_EQ(c->oldSquad().playerCount(), 0);
    // With no players, only the column of field numbers remains.
    EXPECT_EQ(playerTableRowCount(&c->oldSquad()), 1);
    EXPECT_EQ(playerCell(&c->oldSquad(), 0, 0, scratch), "1");
    EXPECT_EQ(summaryRowCount(c.get()), 2);
    EXPECT_EQ(toUtf8(summaryCell(c.get(), SummaryTable::Rating, dates, 0, 1, scratch)), "Средний РУ:");
    // An average over no ratings is shown as "n/a", while a sum of no values is shown as "0".
    EXPECT_EQ(summaryCell(c.get(), SummaryTable::Rating, dates, 2, 1, scratch), "n/a");
    EXPECT_EQ(summaryCell(c.get(), SummaryTable::Value, dates, 2, 1, scratch), "0");
}

TEST(Squad, TheDateIsCharactersTwoToElevenOfLineOne)
{
    EXPECT_EQ(Squad(Lines{"1/", " 02.03.2024", "/7/A/", "/***/"}, "s").dateText(), "02.03.2024");
    // An empty date line gives an empty date rather than an error.
    EXPECT_EQ(Squad(Lines{"1/", "", "/7/A/", "/***/"}, "s").dateText(), "");
}

TEST(Squad, NoSquadShowsTwoEmptyRows)
{
    std::string scratch;
    // Without a squad the table still has two columns, and every cell is empty.
    EXPECT_EQ(playerTableRowCount(nullptr), 2);
    EXPECT_EQ(playerCell(nullptr, 0, 0, scratch), "");
}

} // namespace
