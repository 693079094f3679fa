// Two team files from one input (split at "@@@@", or in the middle): the
// handlers' whole sequence, every skills table, every painting rule on every
// cell, and the tsv and html writers. Errors must stay errors.

#include "core/cell_texts.h"
#include "core/paint_rules.h"
#include "tools/report/run_report.h"
#include "tools/report/writers.h"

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

const fs::path &workFolder()
{
    static const fs::path dir = [] {
        const fs::path shm = "/dev/shm";
        fs::path d = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
                     ("squadlens-fuzz-pair-" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "scratch");
        return d;
    }();
    return dir;
}

void writeFile(const fs::path &path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void paintAll(const report::ReportData &report, SummaryTable kind)
{
    std::string scratch;
    for (int r = 0; r < summaryRowCount(&report.c()); ++r)
        for (int c = 0; c < kSummaryColumns; ++c)
            (void)summaryDrawCell(kind, c, r, summaryCell(&report.c(), kind, report.dates, c, r, scratch));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const auto mark = input.find("@@@@");
    const std::string_view older = mark == std::string_view::npos ? input.substr(0, size / 2) : input.substr(0, mark);
    const std::string_view newer =
        mark == std::string_view::npos ? input.substr(size / 2) : input.substr(mark + 4);

    const fs::path &dir = workFolder();
    writeFile(dir / "old.dat", older);
    writeFile(dir / "new.dat", newer);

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
            for (int c = 0; c < kSkillsColumns; ++c)
                (void)skillsDrawCell(c, r, skillsCell(&report->c(), &rows, report->dates, c, r, scratch), chooser);
    }

    std::ostringstream out;
    report::writeTsv(*report, out);
    report::writeHtml(*report, out);
    return 0;
}
