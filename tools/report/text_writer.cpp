#include "tools/report/writers.h"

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

std::string padded(const std::string &text, std::size_t width, Align align)
{
    const std::size_t room = width - std::min(width, displayWidth(text));
    const std::size_t before = align == Align::Right ? room : align == Align::Center ? room / 2 : 0;
    return std::string(before, ' ') + text + std::string(room - before, ' ');
}

void trimRight(std::string &line)
{
    line.erase(line.find_last_not_of(' ') + 1);
}

// A table as the text report reads it: a row's cells, made on demand.
using RowCells = std::function<void(int row, std::vector<std::string> &cells)>;

// Rows 0 to rows - 1; the header row (row 0) is followed by a rule. The
// columns' widths come from a first walk through the rows; the second one
// writes them, so no table is held.
void writeTable(int rows, int cols, const RowCells &rowCells, const std::vector<Align> &aligns, std::ostream &out)
{
    std::vector<std::string> cells(static_cast<std::size_t>(cols));
    std::vector<std::size_t> widths(static_cast<std::size_t>(cols), 0);
    for (int row = 0; row < rows; ++row) {
        rowCells(row, cells);
        for (std::size_t col = 0; col < widths.size(); ++col)
            widths[col] = std::max(widths[col], displayWidth(cells[col]));
    }
    std::string line;
    for (int row = 0; row < rows; ++row) {
        rowCells(row, cells);
        line.clear();
        for (std::size_t col = 0; col < widths.size(); ++col) {
            if (col > 0)
                line += kGap;
            line += padded(cells[col], widths[col], aligns[col]);
        }
        trimRight(line);
        out << line << '\n';
        if (row == 0) {
            line.clear();
            for (std::size_t col = 0; col < widths.size(); ++col) {
                if (col > 0)
                    line += kGap;
                line += std::string(widths[col], '-');
            }
            trimRight(line);
            out << line << '\n';
        }
    }
}

// A cell as the text report shows it: visible controls, at most
// kMaxCellWidth columns.
std::string shownCell(std::string_view cp1251Text)
{
    return cutToWidth(shownText(cp1251Text), kMaxCellWidth);
}

} // namespace

void writeText(const ReportData &data, std::ostream &out)
{
    const Comparison &c = data.c();
    out << visibleText(data.oldTeam) << " — " << visibleText(data.newTeam) << '\n';

    // The window's alignment of the summary columns: name left, position
    // centred, figures and change right.
    std::vector<Align> summaryAligns;
    for (int col = 0; col < kSummaryColumns; ++col)
        summaryAligns.push_back(summaryDrawCell(SummaryTable::Rating, col, 1, "").align);
    const std::pair<const char *, SummaryTable> pages[] = {
        {"РУ", SummaryTable::Rating}, {"Cтоимость", SummaryTable::Value}, {"Зарплаты", SummaryTable::Salary}};
    RowTexts texts;
    for (const auto &[caption, table] : pages) {
        out << '\n' << caption << '\n';
        writeTable(summaryRowCount(&c), kSummaryColumns,
                   [&, table = table](int row, std::vector<std::string> &cells) {
                       summaryRow(&c, table, data.dates, row, texts);
                       for (int col = 0; col < kSummaryColumns; ++col)
                           cells[static_cast<std::size_t>(col)] = shownCell(texts.cell[col]);
                   },
                   summaryAligns, out);
    }

    const std::vector<Align> skillAligns = {Align::Left, Align::Right, Align::Right, Align::Right};
    std::string scratch;
    for (int k = 0; k < data.entries(); ++k) {
        out << '\n' << "Cкиллы: " << shownText(chooserText(c, k)) << '\n';
        const SkillRows rows = c.skills(k);
        writeTable(kSkillsRows, kSkillsColumns,
                   [&](int row, std::vector<std::string> &cells) {
                       for (int col = 0; col < kSkillsColumns; ++col)
                           cells[static_cast<std::size_t>(col)] =
                               shownCell(skillsCell(&c, &rows, data.dates, col, row, scratch));
                   },
                   skillAligns, out);
    }
}

} // namespace squadlens::report
