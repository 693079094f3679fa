// Two team files from one input (split at "@@@@", or in the middle),
// compared as the report tool compares them, then written in every format
// and table the tool writes. Every report is well-formed UTF-8, and the
// html one's tags pair up.

#include "tests/fuzz/fuzz_files.h"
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
#include <vector>

namespace fs = std::filesystem;
using namespace squadlens;

namespace {

// Reads one sequence at a time. The lead byte sets its length, and leads 80 to C1 and F5 to FF are
// refused. Each byte after the lead must have the form 10xxxxxx. For example, D0 90 gives a length
// of 2, and 90 & C0 is 80, so it passes.
bool wellFormedUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t size = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        // A sequence cut off by the end of the text fails.
        if (size == 0 || i + size > text.size())
            return false;
        for (std::size_t k = 1; k < size; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += size;
    }
    return true;
}

// The html's elements nest: every start tag but a void one has its end tag.
bool tagsPairUp(const std::string &html)
{
    static const std::vector<std::string> kVoid = {"meta", "col", "br", "hr", "img", "input", "link"};
    std::vector<std::string> open;
    // Each "<" starts a tag that runs to the next ">"; a "<" with no ">" after it fails.
    for (std::size_t i = 0; (i = html.find('<', i)) != std::string::npos;) {
        const std::size_t end = html.find('>', i);
        if (end == std::string::npos)
            return false;
        const std::string tag = html.substr(i + 1, end - i - 1);
        i = end + 1;
        if (tag.rfind("!DOCTYPE", 0) == 0)
            continue;
        // An empty "<>" or a "<" inside a tag means the text is not well nested.
        if (tag.empty() || tag.find('<') != std::string::npos)
            return false;
        if (tag[0] == '/') {
            // An end tag must close the name opened last.
            if (open.empty() || open.back() != tag.substr(1))
                return false;
            open.pop_back();
            continue;
        }
        // The name stops at the first space, newline or "/", so "td class=x" gives "td".
        const std::string name = tag.substr(0, tag.find_first_of(" \n/"));
        // Self-closed tags and void names open nothing that needs an end tag.
        if (tag.back() == '/' || std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end())
            continue;
        open.push_back(name);
    }
    return open.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    // The input is split at "@@@@", or else in halves, into old.dat and new.dat, written again on
    // every run.
    const fuzz::Pair pair = fuzz::writePair("writers", input);
    const fs::path &dir = pair.dir;
    std::ostringstream messages;
    const auto report = report::compareFiles((dir / "old.dat").string(), (dir / "new.dat").string(),
                                             (dir / "scratch").string(), messages);
    // Messages must be UTF-8 even when the comparison gives no report.
    if (!wellFormedUtf8(messages.str()))
        std::abort();
    if (!report)
        return 0;

    std::vector<std::string> outputs;
    // Each writer gets its own stream, so each output is checked on its own.
    const auto write = [&](auto writer) {
        std::ostringstream out;
        writer(out);
        outputs.push_back(out.str());
    };
    write([&](std::ostream &o) { report::writeText(*report, o); });
    write([&](std::ostream &o) { report::writeTsv(*report, o); });
    write([&](std::ostream &o) { report::writeOverviewTsv(*report, o); });
    for (const auto table : {report::CsvTable::Rating, report::CsvTable::Value, report::CsvTable::Salary,
                             report::CsvTable::Pairing, report::CsvTable::Overview})
        write([&](std::ostream &o) { report::writeCsv(*report, table, o); });
    // The html is written last, because the tag check below reads outputs.back().
    write([&](std::ostream &o) { report::writeHtml(*report, o); });
    for (const std::string &out : outputs)
        if (!wellFormedUtf8(out))
            std::abort();
    if (!tagsPairUp(outputs.back()))
        std::abort();
    return 0;
}
