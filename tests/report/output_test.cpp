// The report's way out: every failed write is an error, and a report for a
// file replaces that file only once it is whole.

#include "report/output.h"

#include "report_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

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

// A target that is no regular file is written in place when it is a
// character device or a FIFO, and refused when it is anything else; it is
// never replaced by a regular file, and nothing is left beside it.
TEST(OutputFile, ADeviceOrAFifoIsWrittenInPlaceAndOtherKindsAreRefused)
{
    const TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto write = [](const std::string &target) {
        OutputFile file(target);
        file.stream() << "report\n";
        file.commit();
    };
    struct Case {
        std::string target;
        std::string refusal; // empty: written in place
    };
    const Case cases[] = {
        {fifo, ""},
        {"/dev/null", ""},
        {dir.path(), "Файл " + dir.path() + " не является обычным файлом"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        struct stat before {};
        ASSERT_EQ(::stat(c.target.c_str(), &before), 0);
        if (c.target == fifo) {
            std::string read;
            std::thread reader([&] { read = readFile(fifo); });
            write(fifo);
            reader.join();
            EXPECT_EQ(read, "report\n");
        } else if (c.refusal.empty()) {
            write(c.target);
        } else {
            try {
                write(c.target);
                ADD_FAILURE() << "not refused";
            } catch (const OutputError &e) {
                EXPECT_EQ(std::string(e.what()), c.refusal);
            }
        }
        struct stat after {};
        ASSERT_EQ(::stat(c.target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"fifo"});
}

// A report never goes over a file it is made of, whatever name gives it.
TEST(OutputFile, OneOfTheInputsIsRefusedByAnyName)
{
    const TempDir dir;
    const std::string input = dir.put("old.dat", "the squad");
    const std::string other = dir.put("new.dat", "the other squad");
    fs::create_hard_link(input, dir.file("linked.dat"));
    fs::create_symlink(input, dir.file("symlink.dat"));
    for (const std::string &target : {input, dir.path() + "/./old.dat", dir.file("linked.dat"), dir.file("symlink.dat")}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(squadlens::report::inputNamedBy(target, {other, input}), input);
        EXPECT_THROW(OutputFile(target, {other, input}), OutputError);
    }
    EXPECT_EQ(readFile(input), "the squad");
    EXPECT_EQ(squadlens::report::inputNamedBy(dir.file("report.txt"), {other, input}), std::nullopt);
    EXPECT_EQ(squadlens::report::inputNamedBy(dir.file("copy.dat"), {other, input}), std::nullopt);
}

// Through a symbolic link, the report replaces the file the link leads to
// and the link stays.
TEST(OutputFile, ALinkKeepsLeadingToTheReport)
{
    const TempDir dir;
    const std::string real = dir.put("real.txt", "previous report\n");
    fs::create_symlink(real, dir.file("link.txt"));
    OutputFile file(dir.file("link.txt"));
    file.stream() << "new report\n";
    file.commit();
    EXPECT_TRUE(fs::is_symlink(dir.file("link.txt")));
    EXPECT_EQ(readFile(real), "new report\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// The tool refuses an -o that names one of its inputs before reading any.
TEST(Binary, OutputNamingAnInputFileIsRefused)
{
    const TempDir dir;
    const std::string old = dir.put("old.dat", readFile(kOldSample));
    const std::string season = dir.path() + "/season";
    fs::create_directories(season);
    const std::string week = season + "/week01.dat";
    fs::copy_file(kOldSample, week);
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"-o", dir.path() + "/./old.dat", old, kNewSample}, old},
        {{"-o", old, kOldSample, old}, old},
        {{"--history", "-o", week, season}, week},
        {{"--history", "-o", old, kNewSample, old}, old},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[1]);
        const Outcome run = runReport(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "squadlens-report: -o указывает на входной файл " + c.named + "\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(readFile(old), readFile(kOldSample));
    EXPECT_EQ(readFile(week), readFile(kOldSample));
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

// A device written in place is named as the file it is.
TEST(Binary, AFullDeviceAsTheOutputFileIsAFailureNamingIt)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const Outcome run = runShell(":", {"--format", "tsv", "-o", "/dev/full", kOldSample, kNewSample}, "/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Ошибка записи в файл /dev/full (На устройстве не осталось свободного места)\n");
    const Outcome english =
        runShell(":", {"--lang", "en", "--format", "tsv", "-o", "/dev/full", kOldSample, kNewSample}, "/dev/null");
    EXPECT_EQ(english.status, 1);
    EXPECT_EQ(english.err, "Write error on file /dev/full (No space left on device)\n");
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
