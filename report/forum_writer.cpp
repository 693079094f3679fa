// The whole report as a forum post: the text report's parts, each table in
// forum markup (report/forum_markup.h).
#include "core/cell_texts.h"
#include "core/language.h"
#include "core/overview.h"
#include "report/cell_text.h"
#include "report/forum_markup.h"
#include "report/summary_pages.h"
#include "report/writers.h"

namespace squadlens::report {
namespace {

// The cells arrive as Windows-1251 views; each one is copied out as shown UTF-8, so the row no
// longer depends on the buffers behind them.
std::vector<std::string> shownRow(const std::string_view *cells, int count)
{
    std::vector<std::string> row;
    row.reserve(static_cast<std::size_t>(count));
    for (int col = 0; col < count; ++col)
        row.push_back(shownText(cells[col]));
    return row;
}

} // namespace

void writeForum(const ReportData &data, Markup markup, std::ostream &out)
{
    const Comparison &c = data.c();
    // The team labels are already UTF-8, so visibleText and not shownText makes their controls
    // visible.
    writeForumHeading(markup, visibleText(data.oldTeam) + " — " + visibleText(data.newTeam), out);
    const SummaryStrip strip = summaryStrip(summarize(c));
    for (const std::string *line : {&strip.squad, &strip.skills, &strip.lines})
        out << forumEscape(markup, *line) << '\n';

    const std::vector<Align> aligns = summaryAligns();
    RowTexts texts;
    std::vector<ForumCell> cells(kSummaryColumns);
    for (const auto &[caption, table] : summaryPages()) {
        out << '\n';
        writeForumHeading(markup, caption, out);
        // Row 0 of each summary table is its header; the body rows start at 1.
        summaryRow(&c, table, data.dates, 0, texts);
        ForumTable forum(markup, out, shownRow(texts.cell, kSummaryColumns), aligns);
        const int rows = summaryRowCount(&c);
        for (int row = 1; row < rows; ++row) {
            summaryRow(&c, table, data.dates, row, texts);
            // Each cell is assigned whole, so strong falls back to false and no tone carries over
            // from the previous row.
            for (int col = 0; col < kSummaryColumns; ++col)
                cells[static_cast<std::size_t>(col)] = {
                    shownText(texts.cell[col]), toneOf(summaryDrawCell(table, col, row, texts.cell[col], texts.change))};
            forum.row(cells);
        }
        forum.finish();
    }

    const std::vector<Align> skillAligns = {Align::Left, Align::Right, Align::Right, Align::Right};
    const std::string heading(say("Скиллы: "));
    // One scratch string per column: header[col] may view scratch[col], and all the views must
    // stay valid until shownRow has copied them.
    std::string scratch[kSkillsColumns];
    std::string_view header[kSkillsColumns];
    std::vector<ForumCell> skillCells(kSkillsColumns);
    for (int k = 0; k < data.entries(); ++k) {
        const SkillRows rows = c.skills(k);
        const std::string chooser = chooserText(c, k);
        out << '\n';
        writeForumHeading(markup, heading + shownText(chooser), out);
        for (int col = 0; col < kSkillsColumns; ++col)
            header[col] = skillsCell(&c, &rows, data.dates, col, 0, scratch[col]);
        ForumTable forum(markup, out, shownRow(header, kSkillsColumns), skillAligns);
        for (int row = 1; row < kSkillsRows; ++row) {
            for (int col = 0; col < kSkillsColumns; ++col) {
                const std::string_view text = skillsCell(&c, &rows, data.dates, col, row, scratch[col]);
                // The direction depends only on the row; skillsDrawCell gets it together with the
                // column and the chooser's text.
                const ChangeDirection progress = skillsProgressDirection(&rows, row);
                skillCells[static_cast<std::size_t>(col)] = {shownText(text),
                                                             toneOf(skillsDrawCell(col, row, progress, chooser))};
            }
            forum.row(skillCells);
        }
        forum.finish();
    }
}

} // namespace squadlens::report
