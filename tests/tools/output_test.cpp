// The report's way out: every failed write is an error, and a report for a
// file replaces that file only once it is whole.

#include "tools/report/output.h"

#include "report_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace report_test;
using squadlens::report::OutputError;
using squadlens::report::OutputFile;

namespace {

std::vector<std::string> namesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OutputFile, ReplacesTheTargetOnlyOnCommitAndKeepsItsMode)
{
    const TempDir dir;
    const std::string target = dir.put("report.txt", "previous report\n");
    ::chmod(target.c_str(), 0640);
    {
        OutputFile file(target);
        file.stream() << "half a new rep";
        EXPECT_EQ(readFile(target), "previous report\n");
    } // abandoned, as when the run fails part way
    EXPECT_EQ(readFile(target), "previous report\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"report.txt"});

    OutputFile file(target);
    file.stream() << "new report\n";
    file.commit();
    EXPECT_EQ(readFile(target), "new report\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"report.txt"});
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(OutputFile, AFolderThatCannotHoldItIsAnError)
{
    const TempDir dir;
    EXPECT_THROW(OutputFile(dir.file("missing/report.txt")), OutputError);
}

// The tool run by a shell that first applies `setup` (a limit, a trap).
Outcome runShell(const std::string &setup, const std::vector<std::string> &args, const std::string &stdoutTarget)
{
    const TempDir dir;
    std::string command = setup + "; exec " + shellQuote(kReportBinary);
    for (const auto &a : args)
        command += " " + shellQuote(a);
    command += " >" + shellQuote(stdoutTarget) + " 2>" + shellQuote(dir.file("err"));
    const int raw = std::system(("sh -c " + shellQuote(command)).c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = readFile(dir.file("err"));
    return run;
}

TEST(Binary, AFullDiskOnStandardOutputIsAFailure)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const Outcome run = runShell(":", {"--format", "tsv", kOldSample, kNewSample}, "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Ошибка записи в стандартный вывод (На устройстве не осталось свободного места)\n");
    const Outcome english = runShell(":", {"--lang", "en", "--format", "tsv", kOldSample, kNewSample}, "/dev/full");
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.err, "Write error on standard output (No space left on device)\n");
    // Help and version too, in the run's language.
    const Outcome help = runShell(":", {"--help", "--lang", "en"}, "/dev/full");
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.err, "Write error on standard output (No space left on device)\n");
}

TEST(Binary, AWriteThatFailsPartWayLeavesThePreviousReportWhole)
{
    // A file size limit of 4 KiB makes the write fail part way, as a full
    // disk would; the signal it raises is ignored, so write() reports it.
    const TempDir dir;
    const std::string target = dir.put("report.tsv", "previous report\n");
    const Outcome run =
        runShell("trap '' XFSZ; ulimit -f 4", {"--format", "tsv", "-o", target, kOldSample, kNewSample}, "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Ошибка записи в файл " + target + " (Файл слишком велик)\n");
    EXPECT_EQ(readFile(target), "previous report\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"report.tsv"});
}

} // namespace
