/*
 * Tests SideBySide, which lays chosen rows of a two-date Comparison out as a grid of cells
 * addressed by line and player. The player order is the order of the row indices passed in. Each
 * test builds its squad through the fixtures' compared(old, new) and then checks several things:
 * cell text (decimal commas, dot thousands separators), background and text colours, the best mark
 * per line, and which rows are kept.
 */
#include "core/side_by_side.h"

#include "core/cp1251.h"
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace squadlens;
using namespace squadlens::test;

namespace {

// Turns a SideLine into the plain int that cell() takes, so it can sit in the same case tables as
// sideSkillLine's indices.
constexpr int line(SideLine l) { return static_cast<int>(l); }

// Takes the PlayerLine by value, so a braced fixture can be passed straight in; returns the copy
// with its skills replaced.
PlayerLine withSkills(PlayerLine p, std::array<std::string, 24> skills)
{
    p.skills = std::move(skills);
    return p;
}

// In the pairing's order: 0 Ушёл (GK, a leaver), 1 Рост (CD -> LD), 2 Спад
// (CD), 3 Пришёл (LM, a newcomer), 4 Ровно (FW).
std::shared_ptr<const Comparison> smallSquad()
{
    // skillTexts(40) counts up 40, 41, … 63, so Рост's sum at the start is 1236. Only skills 0 and
    // 1 change, which gives 1237 at the end.
    auto rostOld = skillTexts(40), rostNew = skillTexts(40);
    rostNew[0] = "42"; // 40 -> 42
    rostNew[1] = "40"; // 41 -> 40
    // With a step of 0 every skill is 50. Skill 5 is made unreadable so the sum becomes "n/a", and
    // skill 6 is made to fall.
    auto spadOld = skillTexts(50, 0), spadNew = skillTexts(50, 0);
    spadNew[5] = "4a"; // no integer
    spadNew[6] = "47"; // 50 -> 47
    // The first list is the older file and the second the newer. Id 4 appears only in the older
    // file (a leaver) and id 5 only in the newer one (a newcomer).
    return compared({withSkills({"1", "Рост", "CD", "1000000", "54.35", "1500"}, rostOld),
                     withSkills({"2", "Спад", "CD", "500", "60", "1000"}, spadOld),
                     withSkills({"3", "Ровно", "FW", "1234", "70", "100"}, skillTexts(30, 0)),
                     withSkills({"4", "Ушёл", "GK", "1250000", "50", "2000"}, skillTexts(20))},
                    {withSkills({"1", "Рост", "LD", "1250000", "55.6", "1000"}, rostNew),
                     withSkills({"2", "Спад", "CD", "500", "59.5", "2500"}, spadNew),
                     withSkills({"3", "Ровно", "FW", "1234", "70.04", "100"}, skillTexts(30, 0)),
                     withSkills({"5", "Пришёл", "LM", "300000", "65.5", "3000"}, skillTexts(60, 0))});
}

// cell() takes the line first and the player second; this wrapper keeps that order.
std::string text(const SideBySide &s, int l, int p) { return toUtf8(s.cell(l, p).text); }

} // namespace

TEST(SideBySide, ShowsEachPlayersFiguresAtBothDatesAndWhatALeaverOrNewcomerHas)
{
    const auto c = smallSquad();
    // These are indices into the pairing's order, so player 1 here is row 0, Ушёл, the leaver.
    const int rows[] = {1, 0, 3};
    const SideBySide s(*c, rows);
    ASSERT_EQ(s.playerCount(), 3);
    EXPECT_EQ(toUtf8(s.name(0)), "Рост");
    EXPECT_EQ(s.row(1), 0);
    EXPECT_EQ(s.status(1), Status::Leaver);
    struct Case {
        int player;
        int line;
        const char *text;
    } const cases[] = {
        {0, line(SideLine::Id), "1"},
        {0, line(SideLine::Position), "CD -> LD"},
        {0, line(SideLine::OldRating), "54,35"},
        {0, line(SideLine::NewRating), "55,6"},
        {0, line(SideLine::RatingChange), "1,3"},
        {0, line(SideLine::OldValue), "1.000.000"},
        {0, line(SideLine::NewValue), "1.250.000"},
        {0, line(SideLine::ValueChange), "250.000"},
        {0, line(SideLine::SalaryChange), "-500"},
        {0, sideSkillLine(0), "42 +2"},
        {0, sideSkillLine(1), "40 -1"},
        {0, sideSkillLine(2), "42"},
        {0, line(SideLine::SkillSum), "1237 +1"}, // 40..63 summed, then +2 and -1
        // A leaver: his start only, the end and the change empty.
        {1, line(SideLine::Position), "GK · покинул клуб"},
        {1, line(SideLine::OldRating), "50"},
        {1, line(SideLine::NewRating), ""},
        {1, line(SideLine::RatingChange), ""},
        {1, line(SideLine::OldSalary), "2.000"},
        {1, line(SideLine::NewSalary), ""},
        {1, sideSkillLine(0), "20"},
        {1, line(SideLine::SkillSum), "756"},
        // A newcomer: his end only.
        {2, line(SideLine::Position), "LM · новичок клуба"},
        {2, line(SideLine::OldValue), ""},
        {2, line(SideLine::NewValue), "300.000"},
        {2, line(SideLine::ValueChange), ""},
        {2, sideSkillLine(23), "60"},
    };
    for (const Case &x : cases)
        EXPECT_EQ(text(s, x.line, x.player), x.text) << "player " << x.player << " line " << x.line;
    // The leaver's position line is painted red and the newcomer's green.
    EXPECT_EQ(s.cell(line(SideLine::Position), 1).paint.text, clRed);
    EXPECT_EQ(s.cell(line(SideLine::Position), 2).paint.text, clGreen);
    EXPECT_EQ(s.skill(0, 0), 42);
    EXPECT_EQ(s.skill(1, 0), 20);
}

TEST(SideBySide, ChangesAreColouredAsThePagesColourThem)
{
    const auto c = smallSquad();
    // Рост's salary falls from 1500 to 1000 and is painted pale green, while Спад's rises from
    // 1000 to 2500 and is painted pale red, so a lower salary is the good direction. Спад's value
    // stays at 500, which leaves that change unpainted.
    const int rows[] = {1, 2};
    const SideBySide s(*c, rows);
    struct Case {
        int player, line;
        std::optional<Rgb> background;
    } const cases[] = {
        {0, line(SideLine::RatingChange), PaleGreen}, {1, line(SideLine::RatingChange), PaleRed},
        {0, line(SideLine::SalaryChange), PaleGreen}, {1, line(SideLine::SalaryChange), PaleRed},
        {1, line(SideLine::ValueChange), {}},         {0, sideSkillLine(1), PaleRed},
        {1, sideSkillLine(5), {}},                    {0, line(SideLine::NewRating), {}},
    };
    for (const Case &x : cases)
        EXPECT_EQ(s.cell(x.line, x.player).paint.background, x.background) << "player " << x.player << " line " << x.line;
    // A skill that is no integer is shown as written, and so the sum is none.
    EXPECT_EQ(text(s, sideSkillLine(5), 1), "4a");
    EXPECT_EQ(text(s, line(SideLine::SkillSum), 1), "n/a");
}

TEST(SideBySide, MarksEachLinesBestAndEveryTie)
{
    const auto c = smallSquad();
    const int rows[] = {1, 2, 4, 0};
    // For NewSalary, the least figure wins: Ровно with 100, against Рост's 1000 and Спад's 2500.
    // The leaver has no end salary and so no NewSalary figure.
    const SideBySide s(*c, rows); // Рост, Спад, Ровно, Ушёл
    struct Case {
        int line;
        std::array<bool, 4> best;
    } const cases[] = {
        {line(SideLine::NewRating), {false, false, true, false}},    // 70,04
        {line(SideLine::OldRating), {false, false, true, false}},    // 70
        {line(SideLine::RatingChange), {true, false, false, false}}, // a rise beats "0,0" and a fall
        {line(SideLine::OldValue), {false, false, false, true}},     // a leaver's start counts
        {line(SideLine::NewSalary), {false, false, true, false}},    // the least salary
        {line(SideLine::SalaryChange), {true, false, false, false}}, // the biggest cut
        {line(SideLine::ValueChange), {true, false, false, false}},
        {sideSkillLine(0), {false, true, false, false}},             // 50
        {sideSkillLine(2), {false, true, false, false}},             // 50 over 42, 30, 22
        {line(SideLine::Id), {false, false, false, false}},          // not weighed
        {line(SideLine::Position), {false, false, false, false}},
    };
    for (const Case &x : cases)
        for (int p = 0; p < 4; ++p) {
            // Every cell marked best must also carry kBestColour as its text colour.
            EXPECT_EQ(s.cell(x.line, p).best, x.best[static_cast<std::size_t>(p)]) << "line " << x.line << " player " << p;
            if (s.cell(x.line, p).best) {
                EXPECT_EQ(s.cell(x.line, p).paint.text, kBestColour);
            }
        }

    // Equal values are all best; a line only one player has a figure on is
    // weighed by nobody.
    const int tie[] = {4, 3};
    // NewValue compares 1234 with 300000, so only Пришёл is best. RatingChange and OldRating each
    // have a figure for Ровно alone, so nobody is marked.
    const SideBySide t(*c, tie); // Ровно and Пришёл
    EXPECT_FALSE(t.cell(line(SideLine::NewValue), 0).best);
    EXPECT_TRUE(t.cell(line(SideLine::NewValue), 1).best);
    EXPECT_FALSE(t.cell(line(SideLine::RatingChange), 0).best);
    EXPECT_FALSE(t.cell(line(SideLine::OldRating), 0).best);
    const int twins[] = {4, 4, 2};
    // Row 4 is given twice and still yields one player, next to row 2.
    const SideBySide v(*c, twins); // a row given twice counts once
    EXPECT_EQ(v.playerCount(), 2);
}

TEST(SideBySide, TiesAreAllMarked)
{
    // Both ratings rise from 60, by 1.31 and 1.26. The test expects both changes to be marked best
    // even though the figures differ, while the new ratings are told apart.
    const auto c = compared({{"1", "А", "CD", "700", "60", "100"}, {"2", "Б", "CD", "700", "60", "100"}},
                            {{"1", "А", "CD", "800", "61.31", "100"}, {"2", "Б", "CD", "800", "61.26", "100"}});
    const int rows[] = {0, 1};
    const SideBySide s(*c, rows);
    for (const int l : {line(SideLine::NewValue), line(SideLine::ValueChange), line(SideLine::SalaryChange),
                        line(SideLine::RatingChange), sideSkillLine(3)})
        for (int p = 0; p < 2; ++p)
            EXPECT_TRUE(s.cell(l, p).best) << "line " << l << " player " << p;
    // The ratings themselves differ: only the higher is best.
    EXPECT_TRUE(s.cell(line(SideLine::NewRating), 0).best);
    EXPECT_FALSE(s.cell(line(SideLine::NewRating), 1).best);
}

TEST(SideBySide, LeavesOutRowsTheTablesDoNotShowWhole)
{
    const auto c = smallSquad();
    // The smallSquad pairing has five rows, indices 0 to 4, so -1, 5 and 99 are all dropped and
    // only row 1 remains.
    const int rows[] = {-1, 1, 5, 99};
    const SideBySide s(*c, rows);
    ASSERT_EQ(s.playerCount(), 1);
    EXPECT_EQ(s.row(0), 1);
}
