// Two team files from one input (split at "@@@@", or in the middle): the
// handlers' whole sequence, every skills table, every painting rule on every
// cell, the tsv and html writers, and the overview of any comparison of two
// team files, stopped or not. Errors must stay errors.

#include "tests/fuzz/fuzz_files.h"
#include "core/cell_texts.h"
#include "core/overview.h"
#include "core/paint_rules.h"
#include "report/run_report.h"
#include "report/writers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace squadlens;

namespace {

void paintAll(const report::ReportData &report, SummaryTable kind)
{
    RowTexts texts;
    for (int r = 0; r < summaryRowCount(&report.c()); ++r) {
        summaryRow(&report.c(), kind, report.dates, r, texts);
        if (texts.change != summaryChangeDirection(&report.c(), kind, r))
            std::abort();
        for (int c = 0; c < kSummaryColumns; ++c)
            (void)summaryDrawCell(kind, c, r, texts.cell[c], texts.change);
    }
}

// Every cell of the overview with its paint and sort key, every column
// sorted both ways, and a search; what it must hold of any comparison.
void overviewAll(const std::shared_ptr<const Comparison> &c)
{
    const Overview overview(c);
    if (overview.rowCount() != c->summaryRowsDone() || !(overview.summary() == summarize(*c)))
        std::abort();
    std::string scratch;
    for (int r = 0; r < overview.rowCount(); ++r)
        for (int col = 0; col < kOverviewColumns; ++col) {
            (void)overview.cellText(col, r, scratch);
            (void)overview.cellPaint(col, r);
        }
    const OverviewSearch search("1");
    for (int r = 0; r < overview.rowCount(); ++r)
        (void)search.matches(overview, r);
    for (int col = 0; col < kOverviewColumns; ++col)
        for (const bool descending : {false, true}) {
            auto rows = overview.sortedRows(col, descending);
            for (std::size_t i = 1; i < rows.size(); ++i)
                if (!overview.rowBefore(col, rows[i - 1], rows[i], descending))
                    std::abort();
            std::sort(rows.begin(), rows.end());
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i] != static_cast<std::int32_t>(i))
                    std::abort(); // every row once
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const fuzz::Pair pair = fuzz::writePair("pair", input);
    const std::string_view older = pair.older, newer = pair.newer;
    const fs::path &dir = pair.dir;

    Lines oldLines = splitLines(older), newLines = splitLines(newer);
    if (isTeamFile(oldLines) && isTeamFile(newLines))
        overviewAll(compare(std::make_shared<const Squad>(std::move(oldLines), "old.dat"),
                            std::make_shared<const Squad>(std::move(newLines), "new.dat")));

    std::ostringstream messages;
    const auto report = report::compareFiles((dir / "old.dat").string(), (dir / "new.dat").string(),
                                             (dir / "scratch").string(), messages);
    if (messages.str().empty() && !report)
        std::abort(); // a failure must always say why
    if (!report)
        return 0;

    for (const SummaryTable kind : {SummaryTable::Rating, SummaryTable::Value, SummaryTable::Salary})
        paintAll(*report, kind);
    std::string scratch;
    for (int k = 0; k < report->entries(); ++k) {
        const SkillRows rows = report->c().skills(k);
        const std::string chooser = chooserText(report->c(), k);
        for (int r = 0; r < kSkillsRows; ++r)
            for (int c = 0; c < kSkillsColumns; ++c) {
                (void)skillsCell(&report->c(), &rows, report->dates, c, r, scratch);
                (void)skillsDrawCell(c, r, skillsProgressDirection(&rows, r), chooser);
            }
    }

    std::ostringstream out;
    report::writeTsv(*report, out);
    report::writeOverviewTsv(*report, out);
    report::writeHtml(*report, out);
    return 0;
}
