// One whole comparison, for measuring time and peak memory from outside:
// engine_run OLD NEW
// Chooses OLD and NEW as the command line does (both read side by side, then
// checked, paired and summed) and fills the skills of the first chooser
// entry: the engine's work. Then, timed apart, it makes the text of every
// row of the three summary tables, as a report writing them all does (the
// window makes only the rows on screen).
#include "core/analysis.h"
#include "core/cell_texts.h"
#include "core/error.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

using namespace squadlens;

namespace {

void printError(const Error &e)
{
    std::fprintf(stderr, "%s\n", e.what());
    if (!e.place().empty())
        std::fprintf(stderr, "%s\n", e.place().c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: engine_run OLD NEW\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Analysis analysis;
    const auto [older, newer] = analysis.chooseBoth(argv[1], argv[2]);
    for (const ChoiceOutcome *outcome : {&older, &newer}) {
        for (const Message &m : outcome->messages)
            std::fprintf(stderr, "%s\n", m.text.c_str());
        if (outcome->error) {
            printError(*outcome->error);
            return 1;
        }
    }
    const Comparison *comparison = analysis.comparison().get();
    if (comparison && !comparison->chooser().empty()) {
        const SkillRows skills = comparison->skills(0);
        if (skills.stoppedBy) {
            printError(*skills.stoppedBy);
            return 1;
        }
    }
    const std::chrono::duration<double> engine = std::chrono::steady_clock::now() - start;

    const int rows = summaryRowCount(comparison);
    // The tables' texts are made as they are shown: all of them here, as a
    // report writes them.
    RowTexts texts;
    volatile std::size_t shown = 0; // keeps the texts from being optimised away
    for (SummaryTable table : {SummaryTable::Rating, SummaryTable::Value, SummaryTable::Salary})
        for (int row = 0; row < rows; ++row) {
            summaryRow(comparison, table, analysis.headerDates(), row, texts);
            for (std::string_view cell : texts.cell)
                shown = shown + cell.size();
        }
    const std::chrono::duration<double> allRows = std::chrono::steady_clock::now() - start - engine;
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("players %d, summary rows %d: %.3f s, peak resident memory %.1f MiB; every row's text %.3f s\n",
                comparison ? comparison->oldSquad().playerCount() : 0, rows, engine.count(),
                static_cast<double>(usage.ru_maxrss) / 1024.0, allRows.count());
    return 0;
}
