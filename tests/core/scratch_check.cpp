// scratch_check ZIP: the archive step of an installed program, run by
// scripts/check_install.sh. Copied into the bin/ folder of an installed
// prefix that was made read-only, it chooses ZIP as the new team file as the
// window's "..." button does, and exits 0 only when the archive was unpacked
// into a folder outside the prefix, the team file in it was loaded, no message
// box or error came up and nothing was written beside the program. It prints
// the scratch folder it used.
//
// Never installed: it only stands in for the window program, which cannot be
// driven without a display.
#include "core/analysis.h"
#include "core/archiver.h"
#include "core/error.h"
#include "core/texts.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

using namespace squadlens;
namespace fs = std::filesystem;

namespace {

std::set<std::string> entriesOf(const fs::path &folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

bool inside(const fs::path &path, const fs::path &folder)
{
    const auto rel = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
    return !rel.empty() && *rel.begin() != "..";
}

int fail(const std::string &why)
{
    std::fprintf(stderr, "scratch_check: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scratch_check ZIP\n");
        return 2;
    }
    const std::string zipPath = argv[1];
    try {
        const fs::path exeFolder = executableFolder();
        const fs::path prefix = exeFolder.parent_path();
        const auto before = entriesOf(exeFolder);

        Analysis analysis;
        const ChoiceOutcome outcome = analysis.choose(Side::New, zipPath);

        const std::string &scratch = analysis.scratchFolder();
        std::printf("%s\n", scratch.c_str());
        if (!outcome.messages.empty())
            return fail("message box: " + outcome.messages.front().text);
        if (outcome.error)
            return fail("error: " + reportText(*outcome.error));
        if (outcome.kind != ChoiceOutcome::Kind::Loaded)
            return fail("the archive's team file was not loaded");
        if (entriesOf(exeFolder) != before)
            return fail("something was written beside the program in " + exeFolder.string());
        if (inside(scratch, prefix))
            return fail("the scratch folder " + scratch + " lies in the prefix " + prefix.string());
        // X.zip is unpacked as X.dat into a run folder of its own in the
        // scratch folder, which is gone once the file is read.
        const fs::path unpacked = analysis.path(Side::New);
        const fs::path run = unpacked.parent_path();
        const std::string expected = fs::path(zipPath).stem().string() + ".dat";
        if (run.parent_path() != fs::path(scratch) || run.filename().string().rfind("run-", 0) != 0 ||
            foldLetterCase(unpacked.filename().string()) != foldLetterCase(expected))
            return fail("new file path is '" + unpacked.string() + "', not " + expected + " in a run folder of " +
                        scratch);
        const auto &squad = analysis.squad(Side::New);
        if (!squad)
            return fail("no team was loaded from the archive");
        if (squad->source() != zipPath)
            return fail("the new file was loaded as '" + squad->source() + "'");
        if (fs::exists(run))
            return fail("the run folder " + run.string() + " was left behind");
    } catch (const Error &e) {
        return fail(std::string("error: ") + e.what());
    } catch (const std::exception &e) {
        return fail(std::string("exception: ") + e.what());
    }
    return 0;
}
