#pragma once
// How the result tables paint their cells, as pure functions of the cell's
// text and of the direction of the change its figures show, so the window
// and the HTML report colour alike. The directions come from the figures
// (see below), never from a text read back.
//
// Every cell is first painted the grid's default way (header colour in row 0,
// selection colours in the selected row, text at 2,2 from the corner); a rule
// then sets what it sets and redraws. Colours it leaves unset stay as the
// default painting left them.

#include "core/table_columns.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace squadlens {

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb clGreen{0, 128, 0};
inline constexpr Rgb clRed{255, 0, 0};
inline constexpr Rgb clBlue{0, 0, 255};
inline constexpr Rgb clMaroon{128, 0, 0};
inline constexpr Rgb clNavy{0, 0, 128};
inline constexpr Rgb clGray{128, 128, 128};
inline constexpr Rgb clPurple{128, 0, 128};
inline constexpr Rgb PaleGreen{186, 240, 179};
inline constexpr Rgb PaleRed{255, 176, 176};

enum class Align { Left, Center, Right };

enum class Redraw {
    None,    // the default painting only
    AtPoint, // fill the cell with the background, text at (left + 2, top + 2)
    Aligned, // fill the cell, text in (left + 2, top + 2, right - 2, bottom), aligned, clipped
};

struct CellPaint {
    std::optional<Rgb> text;
    std::optional<Rgb> background;
    Redraw redraw = Redraw::None;
    Align align = Align::Left;
    friend bool operator==(const CellPaint &, const CellPaint &) = default;
};

// Which way a change went, and the background the pages give it: a rise on
// PaleGreen and a fall on PaleRed, the other way round where less is better
// (the salary); none for no change.
enum class ChangeDirection : std::int8_t { Fall = -1, None = 0, Rise = 1 };
std::optional<Rgb> changeBackground(ChangeDirection direction, bool lessIsBetter = false);

// The direction each table's rule sees in a change it writes, from the
// change as a number:
// - a rating growth: that of its rounded text read as a number, so a growth
//   written "0,0", "INF" or "NAN" has none;
ChangeDirection growthDirection(float growth);
// - the change of the average rating in the totals row: likewise, and none
//   where its integer part has four or five digits (grouped, so no number);
ChangeDirection averageChangeDirection(float change);
// - a money change: its sign;
ChangeDirection signOf(std::int64_t change);
// - a skill's progress: its sign where it fits 32 bits, none beyond (the
//   skills table reads such a text as no integer).
ChangeDirection progressDirection(std::int64_t progress);

// The skills table: the position group is the last character of the chooser's
// text: 'K', 'D', 'M' or 'W'; 0 for none.
char positionGroup(std::string_view chooserText);
// Text colour of skill row 1..24 for a group.
Rgb PositionSkillColours(int row, char group);
// `progress`: the direction of the progress in the cell's row (None for an
// empty cell).
CellPaint skillsDrawCell(int col, int row, ChangeDirection progress, std::string_view chooserText);

// The rating, value and salary tables: one rule in three variants. Columns
// 0 to 3 colour the marker texts; `change` is the direction of the row's
// change (None for "n/a" and an empty cell), which colours column 4.
enum class SummaryTable { Rating, Value, Salary };
CellPaint summaryDrawCell(SummaryTable table, int col, int row, std::string_view text, ChangeDirection change);

} // namespace squadlens
