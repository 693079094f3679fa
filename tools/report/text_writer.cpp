#include "tools/report/writers.h"

#include "core/language.h"
#include "core/overview.h"
#include "tools/report/cell_text.h"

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

// A table as the text report reads it: a row's cells (Windows-1251), made
// on demand.
using RowCells = std::function<void(int row, std::string_view *cells)>;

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

// Rows 0 to rows - 1; the header row (row 0) is followed by a rule. The
// columns' widths come from a first walk through the rows; the second one
// writes them, so no table is held.
void writeTable(int rows, int cols, const RowCells &rowCells, const std::vector<Align> &aligns, std::ostream &out)
{
    std::vector<std::string_view> cells(static_cast<std::size_t>(cols));
    std::vector<std::size_t> widths(static_cast<std::size_t>(cols), 0);
    for (int row = 0; row < rows; ++row) {
        rowCells(row, cells.data());
        for (std::size_t col = 0; col < widths.size(); ++col)
            widths[col] = std::max(widths[col], shownWidth(cells[col]));
    }
    std::string text, line;
    const auto flush = [&] {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    };
    for (int row = 0; row < rows; ++row) {
        rowCells(row, cells.data());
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
        if (text.size() > (1 << 16))
            flush();
    }
    flush();
}

} // namespace

void writeText(const ReportData &data, std::ostream &out)
{
    const Comparison &c = data.c();
    out << visibleText(data.oldTeam) << " — " << visibleText(data.newTeam) << '\n';
    // The summary strip, a line for each of its parts.
    const SummaryStrip strip = summaryStrip(summarize(c));
    out << strip.squad << '\n' << strip.skills << '\n' << strip.lines << '\n';

    // The window's alignment of the summary columns: name left, position
    // centred, figures and change right.
    std::vector<Align> summaryAligns;
    for (int col = 0; col < kSummaryColumns; ++col)
        summaryAligns.push_back(summaryDrawCell(SummaryTable::Rating, col, 1, "").align);
    const std::pair<std::string_view, SummaryTable> pages[] = {{say("РУ"), SummaryTable::Rating},
                                                               {say("Cтоимость"), SummaryTable::Value},
                                                               {say("Зарплаты"), SummaryTable::Salary}};
    RowTexts texts;
    for (const auto &[caption, table] : pages) {
        out << '\n' << caption << '\n';
        writeTable(summaryRowCount(&c), kSummaryColumns,
                   [&, table = table](int row, std::string_view *cells) {
                       summaryRow(&c, table, data.dates, row, texts);
                       std::copy(std::begin(texts.cell), std::end(texts.cell), cells);
                   },
                   summaryAligns, out);
    }

    const std::vector<Align> skillAligns = {Align::Left, Align::Right, Align::Right, Align::Right};
    std::string scratch[kSkillsRows][kSkillsColumns];
    for (int k = 0; k < data.entries(); ++k) {
        out << '\n' << say("Cкиллы: ") << shownText(chooserText(c, k)) << '\n';
        const SkillRows rows = c.skills(k);
        writeTable(kSkillsRows, kSkillsColumns,
                   [&](int row, std::string_view *cells) {
                       for (int col = 0; col < kSkillsColumns; ++col)
                           cells[col] = skillsCell(&c, &rows, data.dates, col, row, scratch[row][col]);
                   },
                   skillAligns, out);
    }
}

} // namespace squadlens::report
