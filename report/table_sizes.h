#pragma once
// The design's sizes of the tables, in pixels: the window's grids start at
// them, and the HTML report draws its tables with the same column widths so
// that a page prints as the window shows it.

#include "core/cell_texts.h"
#include "core/team_file.h"

namespace squadlens {

inline constexpr int kSkillsTableWidths[kSkillsColumns] = {214, 73, 70, 78};
inline constexpr int kSummaryTableWidths[kSummaryColumns] = {168, 28, 79, 77, 63};
// The notes column the report adds to the rating table with --notes.
inline constexpr int kNotesColumnWidth = 240;
inline constexpr int kRosterTableWidths[kRosterColumns] = {161, 25, 29, 133, 24, 28};
inline constexpr int kSkillsRowHeight = 16;
inline constexpr int kSummaryRowHeight = 17;
inline constexpr int kPlayerTableWidths[kPlayerColumns] = {
    54, 24, 155, 63, 21, 24, 23, 19, 26, 18, 15, 17, 17, 17, 14, 16, 16, 17, 68, 38, 60, 17, 21,
    18, 21, 20, 17, 17, 17, 19, 15, 16, 20, 19, 18, 19, 19, 20, 20, 19, 21, 20, 14, 20, 17};
inline constexpr int kPairingTableWidths[kPairingColumns] = {41, 127, 32, 97, 95, 95, 86, 86, 98, 25};

} // namespace squadlens
