/*
 * Works out how the skills and summary tables paint their cells: the change's background, a
 * skill's text colour by the player's line, alignment and the marker colours. A direction comes
 * from an integer's sign or from the rounded text of a growth or average. changeBackground turns
 * that direction into PaleGreen or PaleRed. skillsDrawCell and summaryDrawCell build one CellPaint
 * per cell and leave header row 0 at its defaults.
 */
#include "core/paint_rules.h"

#include "core/numbers.h"
#include "core/texts.h"

namespace squadlens {
namespace {

// Per skill row, the colour for the groups K, D, M, W: g green, b blue, r red.
constexpr const char *kSkillColours[24] = {
    "rrgr", "rbrg", "rrbg", "rrgb", "rrbg", "rgrr", "rbgb", "gggg",
    "gggg", "gggg", "rgbr", "gggg", "rbrg", "ggbr", "gggg", "rgrb",
    "gggg", "rbgb", "gggg", "gggg", "grrr", "grrr", "grrr", "grrr",
};

// The direction of a change text read as a number; one that is no number
// counts as 0.
ChangeDirection directionRead(std::optional<long double> reading)
{
    // A reading that failed counts as 0, and a NaN reading fails both tests below, so either gives
    // None.
    const long double v = reading.value_or(0);
    return v < 0 ? ChangeDirection::Fall : v > 0 ? ChangeDirection::Rise : ChangeDirection::None;
}

} // namespace

std::optional<Rgb> changeBackground(ChangeDirection direction, bool lessIsBetter)
{
    if (direction == ChangeDirection::None)
        return std::nullopt;
    // Rise compared with lessIsBetter: a salary rise gives true != true, which is false, so it
    // paints PaleRed.
    return (direction == ChangeDirection::Rise) != lessIsBetter ? PaleGreen : PaleRed;
}

ChangeDirection growthDirection(float growth)
{
    // Goes by the rounded text, so a growth too small to show in that format reads as 0 and gives
    // None.
    return directionRead(roundedGrowth(growth));
}

ChangeDirection averageChangeDirection(float change)
{
    return directionRead(roundedAverage(change));
}

ChangeDirection signOf(std::int64_t change)
{
    return change < 0 ? ChangeDirection::Fall : change > 0 ? ChangeDirection::Rise : ChangeDirection::None;
}

ChangeDirection progressDirection(std::int64_t progress)
{
    // A progress beyond 32 bits gets no direction: 3000000000 gives None.
    if (progress < INT32_MIN || progress > INT32_MAX)
        return ChangeDirection::None;
    return signOf(progress);
}

char positionGroup(std::string_view chooserText)
{
    if (chooserText.empty())
        return 0;
    const char last = chooserText.back();
    // Only the last character counts: "CD" gives 'D'. Any other ending, or an empty text, gives 0
    // and leaves the skill uncoloured.
    return last == 'K' || last == 'D' || last == 'M' || last == 'W' ? last : 0;
}

Rgb PositionSkillColours(int row, char group)
{
    int g = 0;
    switch (group) {
    case 'K': g = 0; break;
    case 'D': g = 1; break;
    case 'M': g = 2; break;
    case 'W': g = 3; break;
    default: return clGreen;
    }
    // Rows are 1-based over the 24 skill rows. Row 1 reads kSkillColours[0], at the group's index
    // 0 to 3.
    if (row < 1 || row > 24)
        return clGreen;
    switch (kSkillColours[row - 1][g]) {
    case 'b': return clBlue;
    case 'r': return clRed;
    default: return clGreen;
    }
}

CellPaint skillsDrawCell(int col, int row, ChangeDirection progress, std::string_view chooserText)
{
    CellPaint paint;
    if (row == 0)
        return paint;
    if (col == SkillsColumn::Progress) {
        // A cell with no change keeps the default paint and asks for no redraw.
        if (progress == ChangeDirection::None)
            return paint;
        paint.background = changeBackground(progress);
        paint.redraw = Redraw::AtPoint;
        return paint;
    }
    if (col >= SkillsColumn::Skill && col <= SkillsColumn::NewValue) {
        const char group = positionGroup(chooserText);
        if (group == 0)
            return paint;
        paint.text = PositionSkillColours(row, group);
        paint.redraw = Redraw::AtPoint;
    }
    return paint;
}

CellPaint summaryDrawCell(SummaryTable table, int col, int row, std::string_view text, ChangeDirection change)
{
    CellPaint paint;
    if (row == 0)
        return paint;
    paint.redraw = Redraw::Aligned;
    paint.align = col == SummaryColumn::Player     ? Align::Left
                  : col == SummaryColumn::Position ? Align::Center
                                                   : Align::Right;
    // These columns take a marker colour only when their whole text equals the newcomer or leaver
    // text.
    if (col < SummaryColumn::Change) {
        if (text == texts::newcomer())
            paint.text = clGreen;
        else if (text == texts::leaver())
            paint.text = clRed;
        return paint;
    }
    paint.background = changeBackground(change, table == SummaryTable::Salary);
    return paint;
}

} // namespace squadlens
