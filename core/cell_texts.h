#pragma once
// The texts of the result tables, made from a comparison cell by cell as
// they are shown: ratings as the file writes them and their growth in the
// rounded format, money grouped by AddDots, the marker texts and "n/a", the
// totals row. The window's models and the report writers both ask here, so
// the two can never disagree.
//
// Texts are Windows-1251. Each function gives a view that lives until
// `scratch` changes or the comparison goes: a file's own text is not copied.
// Rows are the tables' own: row 0 is the header.

#include "core/comparison.h"
#include "core/paint_rules.h"
#include "core/table_columns.h"

#include <string>
#include <vector>
#include <string_view>

namespace squadlens {

// The dates over the figure columns (the date texts of the two files).
struct HeaderDates {
    std::string oldDate, newDate; // Windows-1251
};
HeaderDates datesOf(const Comparison &comparison);

inline constexpr int kSummaryColumns = 5, kSkillsColumns = 4, kSkillsRows = 25, kRosterColumns = 6;
inline constexpr int kPairingColumns = 10;

// The rating, value and salary tables: one row per pairing row and the
// totals row last; with no comparison (or a pairing that stopped) the
// header and one empty row; a fill that stopped ends with the stopped row,
// written up to its failing read, and an empty row.
int summaryRowCount(const Comparison *comparison);
// One row's five cells, and the direction of the change its change cell
// shows (None for "n/a", an empty cell and the header), for its colour; the
// views live until `row` is used again.
struct RowTexts {
    std::string_view cell[kSummaryColumns];
    std::string scratch[kSummaryColumns];
    ChangeDirection change = ChangeDirection::None;
};
//
// The texts of every pairing row (Comparison::texts), gathered in one walk
// through both squads (a big pair's two halves side by side) and kept one
// row after another, for a writer that goes through several tables of the
// rows: it reads them in order instead of going back to the files' lines
// for each table. A text longer than a name is kept where it is, as a view,
// so that no pair of files makes them take much more than the files do.
class PairingTexts {
public:
    explicit PairingTexts(const Comparison &comparison);
    PairTexts row(std::size_t index) const;

private:
    // The rows from `firstRow` on, as far as the next part.
    struct Part {
        std::size_t firstRow = 0;
        std::string bytes;
        std::vector<std::size_t> starts; // of each row's texts in `bytes`
    };
    const Comparison *m_comparison;
    std::vector<Part> m_parts;
};
// summaryRow and pairingRow read a row's texts from `texts` when given.
void summaryRow(const Comparison *comparison, SummaryTable table, const HeaderDates &dates, int row, RowTexts &out,
                const PairingTexts *texts = nullptr);
std::string_view summaryCell(const Comparison *comparison, SummaryTable table, const HeaderDates &dates, int col,
                             int row, std::string &scratch);
// The direction of row `row`'s change alone, as summaryRow gives it.
ChangeDirection summaryChangeDirection(const Comparison *comparison, SummaryTable table, int row);
// Whether row `row` is the totals row.
bool isTotalsRow(const Comparison *comparison, int row);

// The skills table of one chooser entry (`rows` null: no player chosen): the
// skill names, the old and new values as the files hold them, and the
// progress, up to the skill whose progress could not be computed.
std::string_view skillsCell(const Comparison *comparison, const SkillRows *rows, const HeaderDates &dates, int col,
                            int row, std::string &scratch);
// The direction of the progress in row `row` (None where the cell is empty).
ChangeDirection skillsProgressDirection(const SkillRows *rows, int row);

// The roster table: its header only.
std::string_view rosterCell(const HeaderDates &dates, int col, int row, std::string &scratch);

// The chooser's entry: "name, position" of the old file.
std::string chooserText(const Comparison &comparison, int entry);

// The pairing table, as the source-data window shows it: ten columns, an
// empty header row, and rows as the pairing run sized them.
int pairingRowCount(const Comparison *comparison);
std::string_view pairingCell(const Comparison *comparison, int col, int row);
// All ten cells of a row at once.
void pairingRow(const Comparison *comparison, int row, std::string_view (&cells)[kPairingColumns],
                const PairingTexts *texts = nullptr);

// A player table (old or new squad of the comparison): the header row "1" to
// "45", then one row per player line; two empty rows with no squad.
int playerTableRowCount(const Squad *squad);
std::string_view playerCell(const Squad *squad, int col, int row, std::string &scratch);

} // namespace squadlens
