#include "report/writers.h"

#include "core/language.h"
#include "core/overview.h"
#include "core/parallel.h"
#include "report/blocks_in_order.h"
#include "report/cell_text.h"
#include "report/summary_pages.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace squadlens::report {
namespace {

constexpr const char *kGap = "  ";
// The widest a cell is shown; longer texts end in "…". Names and figures of
// real squads are far narrower.
constexpr std::size_t kMaxCellWidth = 40;

void trimRight(std::string &line)
{
    line.erase(line.find_last_not_of(' ') + 1);
}

// A table as the text report reads it: row `row`'s cells (Windows-1251),
// made on demand, with `texts` to keep what they need.
using RowCells = std::function<void(int row, std::string_view *cells, RowTexts &texts)>;

// Every Windows-1251 byte is one character on screen, shown as its UTF-8 or
// its control picture: a cell's width is its length, at most kMaxCellWidth.
std::size_t shownWidth(std::string_view cp1251Text) { return std::min(cp1251Text.size(), kMaxCellWidth); }

// The cell as shown, padded to `width` by its alignment.
void appendPadded(std::string &line, std::string_view cp1251Text, std::size_t width, Align align)
{
    const std::size_t shown = shownWidth(cp1251Text);
    const std::size_t room = width - std::min(width, shown);
    const std::size_t before = align == Align::Right ? room : align == Align::Center ? room / 2 : 0;
    line.append(before, ' ');
    if (cp1251Text.size() > kMaxCellWidth) {
        appendShownText(line, cp1251Text.substr(0, kMaxCellWidth - 1));
        line += "…";
    } else {
        appendShownText(line, cp1251Text);
    }
    line.append(room - before, ' ');
}

// The widest shown cell of each column in rows `begin` to `end - 1`.
std::vector<std::size_t> columnWidths(int begin, int end, int cols, const RowCells &rowCells)
{
    std::vector<std::string_view> cells(static_cast<std::size_t>(cols));
    std::vector<std::size_t> widths(static_cast<std::size_t>(cols), 0);
    RowTexts texts;
    for (int row = begin; row < end; ++row) {
        rowCells(row, cells.data(), texts);
        for (std::size_t col = 0; col < widths.size(); ++col)
            widths[col] = std::max(widths[col], shownWidth(cells[col]));
    }
    return widths;
}

// Rows `begin` to `end - 1` in columns of `widths`; the header row (row 0)
// is followed by a rule.
void appendRows(std::string &text, int begin, int end, const RowCells &rowCells,
                const std::vector<std::size_t> &widths, const std::vector<Align> &aligns)
{
    std::vector<std::string_view> cells(widths.size());
    RowTexts texts;
    std::string line;
    for (int row = begin; row < end; ++row) {
        rowCells(row, cells.data(), texts);
        line.clear();
        for (std::size_t col = 0; col < widths.size(); ++col) {
            if (col > 0)
                line += kGap;
            appendPadded(line, cells[col], widths[col], aligns[col]);
        }
        trimRight(line);
        text += line;
        text += '\n';
        if (row == 0) {
            line.clear();
            for (std::size_t col = 0; col < widths.size(); ++col) {
                if (col > 0)
                    line += kGap;
                line.append(widths[col], '-');
            }
            trimRight(line);
            text += line;
            text += '\n';
        }
    }
}

// A small table, whole: the columns' widths come from a first walk through
// its rows, the second one writes them.
void appendTable(std::string &text, int rows, int cols, const RowCells &rowCells, const std::vector<Align> &aligns)
{
    appendRows(text, 0, rows, rowCells, columnWidths(0, rows, cols, rowCells), aligns);
}

// A table of the squad, as big as it is: its widths from a walk through its
// rows (a big one's halves side by side), then its rows formatted a block at a time (blocks_in_order.h), so no
// table is held.
void writeTable(int rows, int cols, const RowCells &rowCells, const std::vector<Align> &aligns, std::ostream &out)
{
    const std::vector<std::size_t> widths = overRows(
        static_cast<std::size_t>(rows),
        [&](std::size_t begin, std::size_t end) {
            return columnWidths(static_cast<int>(begin), static_cast<int>(end), cols, rowCells);
        },
        [](std::vector<std::size_t> &widths, std::vector<std::size_t> &&later) {
            for (std::size_t col = 0; col < widths.size(); ++col)
                widths[col] = std::max(widths[col], later[col]);
        });
    formatBlocksInOrder(
        rows, kRowsPerBlock,
        [&](int begin, int end, std::string &text) { appendRows(text, begin, end, rowCells, widths, aligns); },
        [&](std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

} // namespace

void writeText(const ReportData &data, std::ostream &out)
{
    const Comparison &c = data.c();
    out << visibleText(data.oldTeam) << " — " << visibleText(data.newTeam) << '\n';
    // The summary strip, a line for each of its parts.
    const SummaryStrip strip = summaryStrip(summarize(c));
    out << strip.squad << '\n' << strip.skills << '\n' << strip.lines << '\n';

    const std::vector<Align> aligns = summaryAligns();
    // The three pages' rows read their texts gathered once.
    const PairingTexts texts(c);
    for (const auto &[caption, table] : summaryPages()) {
        out << '\n' << caption << '\n';
        writeTable(summaryRowCount(&c), kSummaryColumns,
                   [&, table = table](int row, std::string_view *cells, RowTexts &rowTexts) {
                       summaryRow(&c, table, data.dates, row, rowTexts, &texts);
                       std::copy(std::begin(rowTexts.cell), std::end(rowTexts.cell), cells);
                   },
                   aligns, out);
    }

    // Every entry's skills page, a block of entries at a time; a row's
    // texts live in a RowTexts as the summary pages' do.
    static_assert(kSkillsColumns <= kSummaryColumns);
    const std::vector<Align> skillAligns = {Align::Left, Align::Right, Align::Right, Align::Right};
    const std::string_view heading = say("Скиллы: ");
    formatBlocksInOrder(
        data.entries(), kEntriesPerBlock,
        [&](int begin, int end, std::string &text) {
            for (int k = begin; k < end; ++k) {
                text += '\n';
                text += heading;
                appendShownText(text, chooserText(c, k));
                text += '\n';
                const SkillRows rows = c.skills(k);
                appendTable(text, kSkillsRows, kSkillsColumns,
                            [&](int row, std::string_view *cells, RowTexts &texts) {
                                for (int col = 0; col < kSkillsColumns; ++col)
                                    cells[col] = skillsCell(&c, &rows, data.dates, col, row,
                                                            texts.scratch[static_cast<std::size_t>(col)]);
                            },
                            skillAligns);
            }
        },
        [&](std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

} // namespace squadlens::report
