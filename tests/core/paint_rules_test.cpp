/*
 * Checks the paint and direction rules of the summary and skills tables: which text colour,
 * background, alignment and redraw mode a cell gets from its table, column, row, text and change,
 * and how growths, average changes and progress values map to Rise, Fall or None. Most direction
 * checks are paired with a re-reading of the formatted text the way the table rules read it, so
 * the direction taken from the number must match the one read back from its text. Position groups
 * and each group's share of skill colours are checked by counting over 24 rows.
 */
#include "core/paint_rules.h"

#include "core/numbers.h"
#include "core/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace squadlens;

namespace {

using enum ChangeDirection;

// One expected summaryDrawCell result for the given table, column, row, cell text and change
// direction.
struct SummaryCase {
    SummaryTable table;
    int col, row;
    std::string text;
    ChangeDirection change;
    CellPaint paint;
};

// The cases with row 0 expect this empty paint, whatever their text or change.
const CellPaint kDefault{};
// The paint a data cell is expected to get: Redraw::Aligned with the given alignment, and text and
// background colours left empty unless given.
CellPaint aligned(Align a, std::optional<Rgb> text = {}, std::optional<Rgb> bg = {})
{
    return CellPaint{text, bg, Redraw::Aligned, a};
}

TEST(SummaryDrawCell, ColoursMarkersAndChangesByTable)
{
    using enum SummaryTable;
    // The newcomer and leaver markers come from texts, so the cases follow whatever the program
    // writes; they get green and red text respectively.
    const std::string newcomer = texts::newcomer(), leaver = texts::leaver();
    // Row 3 is a data row and column 4 the change column, the only one whose background follows
    // the change; Salary swaps the colours, so a fall such as "-1.250" there gets PaleGreen and a
    // rise PaleRed.
    const SummaryCase cases[] = {
        {Rating, 4, 0, "Прогресс", Rise, kDefault},
        {Salary, 0, 0, "x", None, kDefault},
        {Rating, 0, 3, "Имя", None, aligned(Align::Left)},
        {Value, 1, 3, "GK", None, aligned(Align::Center)},
        {Rating, 2, 3, newcomer, None, aligned(Align::Right, clGreen)},
        {Salary, 3, 3, leaver, None, aligned(Align::Right, clRed)},
        {Value, 0, 3, leaver, None, aligned(Align::Left, clRed)},
        {Rating, 3, 3, "51", Rise, aligned(Align::Right)}, // only the change cell shows the change
        {Rating, 4, 3, "n/a", None, aligned(Align::Right)},
        {Rating, 4, 3, "-0,5", Fall, aligned(Align::Right, {}, PaleRed)},
        {Rating, 4, 3, "1,5", Rise, aligned(Align::Right, {}, PaleGreen)},
        {Value, 4, 3, "-1.250.000", Fall, aligned(Align::Right, {}, PaleRed)},
        {Value, 4, 3, "250.000", Rise, aligned(Align::Right, {}, PaleGreen)},
        {Value, 4, 3, "0", None, aligned(Align::Right)},
        {Salary, 4, 3, "-1.250", Fall, aligned(Align::Right, {}, PaleGreen)},
        {Salary, 4, 3, "250", Rise, aligned(Align::Right, {}, PaleRed)},
        {Salary, 4, 3, "", None, aligned(Align::Right)},
    };
    // The message names the failing case, since the cases carry no labels of their own.
    for (const auto &c : cases)
        EXPECT_EQ(summaryDrawCell(c.table, c.col, c.row, c.text, c.change), c.paint)
            << int(c.table) << " col " << c.col << " row " << c.row << " '" << c.text << "'";
}

TEST(ChangeBackground, RiseGreenFallRedSwappedWhereLessIsBetter)
{
    // Without the second argument a rise is green and a fall red; with true the colours swap; None
    // gives no background either way.
    EXPECT_EQ(changeBackground(Rise), PaleGreen);
    EXPECT_EQ(changeBackground(Fall), PaleRed);
    EXPECT_EQ(changeBackground(None), std::nullopt);
    EXPECT_EQ(changeBackground(Rise, true), PaleRed);
    EXPECT_EQ(changeBackground(Fall, true), PaleGreen);
    EXPECT_EQ(changeBackground(None, true), std::nullopt);
}

// How the tables' rules read a change text they wrote: the rating's as a
// number, a text that is none counting as 0; the skill's progress as a 32-bit
// integer, likewise.
ChangeDirection ratingTextDirection(const std::string &text)
{
    // A text that tryStrToFloat cannot read falls back to 0 and so counts as None.
    const long double v = tryStrToFloat(text).value_or(0);
    return v < 0 ? Fall : v > 0 ? Rise : None;
}
ChangeDirection progressTextDirection(std::int64_t progress)
{
    // The progress is printed and re-read as an int, so a value outside the 32-bit range does not
    // parse and gives None, e.g. INT32_MAX + 1.
    const int v = tryStrToInt(std::to_string(progress)).value_or(0);
    return v < 0 ? Fall : v > 0 ? Rise : None;
}

TEST(ChangeDirections, AreWhatTheRulesReadInTheTextsWritten)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The edge lies at 0.05 in magnitude: 0.049 and the float just below 0.05 are None, 0.05 is
    // Rise, and infinities and NaN are None.
    const struct {
        float growth;
        ChangeDirection direction;
    } growths[] = {
        {0, None},       {-0.0f, None},   {0.04f, None},          {-0.049f, None},
        {0.05f, Rise},   {-0.05f, Fall},  {std::nextafter(0.05f, 0.0f), None},
        {1.5f, Rise},    {-0.5f, Fall},   {1244.5f, Rise},        {-2e30f, Fall},
        {1e-30f, None},  {inf, None},     {-inf, None},           {std::nanf(""), None},
    };
    for (const auto &g : growths) {
        EXPECT_EQ(growthDirection(g.growth), g.direction) << g.growth;
        // The same growth, printed by formatGrowth and read back, must give the same direction.
        EXPECT_EQ(growthDirection(g.growth), ratingTextDirection(formatGrowth(g.growth))) << g.growth;
    }
    // The totals row's change of the average: four or five integer digits
    // are grouped, which the rule reads as no number.
    const struct {
        float change;
        ChangeDirection direction;
    } averages[] = {
        {0.004f, None}, {0.006f, Rise}, {-0.01f, Fall},   {999.99f, Rise},  {1000, None},
        {-1540.6f, None}, {99999, None}, {100000, Rise}, {-1.9e37f, Fall}, {inf, None},
    };
    for (const auto &a : averages) {
        EXPECT_EQ(averageChangeDirection(a.change), a.direction) << a.change;
        EXPECT_EQ(averageChangeDirection(a.change), ratingTextDirection(formatAverage(a.change))) << a.change;
    }
    const struct {
        std::int64_t progress;
        ChangeDirection direction;
    } progress[] = {
        {0, None}, {3, Rise}, {-1, Fall}, {INT32_MAX, Rise}, {INT32_MIN, Fall},
        {std::int64_t{INT32_MAX} + 1, None}, {std::int64_t{INT32_MIN} - 1, None}, {4294967295, None},
    };
    for (const auto &p : progress) {
        EXPECT_EQ(progressDirection(p.progress), p.direction) << p.progress;
        EXPECT_EQ(progressDirection(p.progress), progressTextDirection(p.progress)) << p.progress;
    }
    EXPECT_EQ(signOf(-200), Fall); // the direction, not whether it is good
    EXPECT_EQ(signOf(0), None);
    // signOf accepts the whole 64-bit range, unlike progressDirection above.
    EXPECT_EQ(signOf(INT64_MAX), Rise);
}

TEST(PositionSkillColours, EachGroupHasItsShareOfColours)
{
    // Counts of green, blue and any other colour among the 24 skill rows per group; every triple
    // sums to 24.
    const std::pair<char, std::array<int, 3>> expected[] = {
        {'K', {13, 0, 11}}, {'D', {12, 4, 8}}, {'M', {12, 4, 8}}, {'W', {12, 4, 8}}};
    for (const auto &[group, counts] : expected) {
        std::array<int, 3> got{};
        for (int row = 1; row <= 24; ++row) {
            const Rgb c = PositionSkillColours(row, group);
            // Index 2 counts every colour that is neither green nor blue.
            ++got[c == clGreen ? 0 : c == clBlue ? 1 : 2];
        }
        EXPECT_EQ(got, counts) << group;
    }
    EXPECT_EQ(PositionSkillColours(2, 'D'), clBlue);  // heading for a defender
    EXPECT_EQ(PositionSkillColours(3, 'W'), clGreen); // shooting for a forward
    // Row 21 separates the groups: green for a keeper, red for a midfielder.
    EXPECT_EQ(PositionSkillColours(21, 'K'), clGreen);
    EXPECT_EQ(PositionSkillColours(21, 'M'), clRed);
}

TEST(SkillsDrawCell, ColoursByGroupAndProgress)
{
    // The group is read from the position after the comma; an unknown code or an empty text gives
    // 0.
    EXPECT_EQ(positionGroup("Иванов, GK"), 'K');
    EXPECT_EQ(positionGroup("A, CD"), 'D');
    EXPECT_EQ(positionGroup("A, RM"), 'M');
    EXPECT_EQ(positionGroup("A, FW"), 'W');
    EXPECT_EQ(positionGroup("A, XX"), 0);
    EXPECT_EQ(positionGroup(""), 0);

    const CellPaint none{};
    // A change background comes with Redraw::AtPoint and left alignment, and no text colour.
    const CellPaint red{{}, PaleRed, Redraw::AtPoint, Align::Left};
    const CellPaint green{{}, PaleGreen, Redraw::AtPoint, Align::Left};
    // With first argument 3, the change alone decides the background and the position does not
    // matter; a second argument of 0, or no change, gives no paint.
    EXPECT_EQ(skillsDrawCell(3, 0, Fall, "A, GK"), none);
    EXPECT_EQ(skillsDrawCell(3, 5, Fall, ""), red);
    EXPECT_EQ(skillsDrawCell(3, 5, Rise, "A, XX"), green);
    EXPECT_EQ(skillsDrawCell(3, 5, None, "A, GK"), none);

    // With these arguments the text colour follows the position group and the change adds no
    // background; an empty or unknown position gives no paint.
    EXPECT_EQ(skillsDrawCell(0, 8, None, "A, GK"), (CellPaint{clGreen, {}, Redraw::AtPoint}));
    EXPECT_EQ(skillsDrawCell(1, 1, Rise, "A, GK"), (CellPaint{clRed, {}, Redraw::AtPoint}));
    EXPECT_EQ(skillsDrawCell(2, 2, Fall, "A, LD"), (CellPaint{clBlue, {}, Redraw::AtPoint}));
    EXPECT_EQ(skillsDrawCell(0, 1, None, ""), none);
    EXPECT_EQ(skillsDrawCell(0, 1, None, "A, XX"), none);
}

} // namespace
