// squadlens-report as a process of its own: ended by a signal while it holds
// an unpacked file, cut off by a reader that stops reading, or run many times
// at once over one scratch folder, it never leaves anything behind and never
// reads another run's files.

#include "report_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using namespace report_test;
using namespace std::chrono_literals;

constexpr auto kPatience = 60s; // far beyond any run here; only a fault waits that long
const std::string kPauseVariable = "SQUADLENS_REPORT_PAUSE_AFTER_UNPACK";
const std::string kPauseBeforeRenameVariable = "SQUADLENS_REPORT_PAUSE_BEFORE_RENAME";

// The environment of this process with TMPDIR and the pause hooks replaced:
// `pause` sets the one that stops after unpacking, `pauseBeforeRename` the
// one that stops with the -o report in its temporary file.
std::vector<std::string> childEnvironment(const std::string &tmpdir, bool pause, bool pauseBeforeRename = false)
{
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("TMPDIR=", 0) != 0 && entry.rfind(kPauseVariable + "=", 0) != 0 &&
            entry.rfind(kPauseBeforeRenameVariable + "=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("TMPDIR=" + tmpdir);
    if (pause)
        env.push_back(kPauseVariable + "=1");
    if (pauseBeforeRename)
        env.push_back(kPauseBeforeRenameVariable + "=1");
    return env;
}

// The report tool started with `args`, its standard output and error on the
// given descriptors, no signal blocked and the ending signals at their
// default actions but those in `inherited`, which keep this process's.
pid_t spawnReport(const std::vector<std::string> &args, const std::vector<std::string> &env, int out, int err,
                  const std::set<int> &inherited = {})
{
    std::vector<std::string> argStrings{kReportBinary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char *> argv, envp;
    for (auto &a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    for (auto &e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        if (!inherited.count(sig))
            sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int failed = posix_spawn(&pid, kReportBinary.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    EXPECT_EQ(failed, 0) << std::strerror(failed);
    return failed == 0 ? pid : -1;
}

// The child's wait status once it has ended. Should it still run after
// kPatience, it is killed and the test fails, so that no fault hangs it.
int waitFor(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the report tool still runs";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(2ms);
    }
    return status;
}

// Reads `fd` until a line starting with `prefix` has come whole, for at most
// kPatience; the rest of that line, or nothing when it did not come.
std::optional<std::string> awaitLine(int fd, const std::string &prefix)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            if (text.compare(start, prefix.size(), prefix) == 0)
                return text.substr(start + prefix.size(), end - start - prefix.size());
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            ADD_FAILURE() << "no line \"" << prefix << "\" came; got: " << text;
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            ADD_FAILURE() << "the report tool closed its standard error; got: " << text;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (fds[0] >= 0)
            ::close(fds[0]);
        fds[0] = -1;
    }
    void closeWrite()
    {
        if (fds[1] >= 0)
            ::close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

struct DevNull {
    int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    ~DevNull() { ::close(fd); }
};

// Starts the tool on the sample squads, the end one zipped, paused after
// unpacking it; returns its id and the unpacked file it names.
std::pair<pid_t, std::string> startPaused(const TempDir &tmp, Pipe &err, const DevNull &out,
                                          const std::set<int> &inherited = {})
{
    const pid_t pid = spawnReport({kOldSample, kNewSampleZip}, childEnvironment(tmp.path(), true), out.fd,
                                  err.fds[1], inherited);
    err.closeWrite();
    if (pid < 0)
        return {pid, ""};
    const auto unpacked = awaitLine(err.fds[0], "squadlens-report: paused after unpacking ");
    return {pid, unpacked.value_or("")};
}

class EndingSignal : public testing::TestWithParam<int> {};

TEST_P(EndingSignal, RemovesTheUnpackedFileAndEndsAsTheSignalWould)
{
    const int sig = GetParam();
    const TempDir tmp;
    Pipe err;
    const DevNull out;
    const auto [pid, unpacked] = startPaused(tmp, err, out);
    ASSERT_GT(pid, 0);

    // The unpacked file is there, whole, in the tool's own folder under TMPDIR.
    EXPECT_EQ(unpacked.rfind(tmp.path() + "/squadlens-report-", 0), 0u) << unpacked;
    EXPECT_EQ(fs::path(unpacked).filename(), "new.dat");
    EXPECT_EQ(readFile(unpacked), readFile(kNewSample));

    ASSERT_EQ(::kill(pid, sig), 0);
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, sig);
    EXPECT_TRUE(fs::is_empty(tmp.path())) << "left in TMPDIR: " << fs::directory_iterator(tmp.path())->path();
}

TEST_P(EndingSignal, RemovesTheTemporaryFileOfTheReportAndLeavesTheTargetAsItWas)
{
    const int sig = GetParam();
    const TempDir tmp, reports;
    const std::string target = reports.put("report.tsv", "previous report\n");
    Pipe err;
    const DevNull out;
    const pid_t pid = spawnReport({"--format", "tsv", "-o", target, kOldSample, kNewSampleZip},
                                  childEnvironment(tmp.path(), false, true), out.fd, err.fds[1]);
    err.closeWrite();
    ASSERT_GT(pid, 0);
    const auto temporary = awaitLine(err.fds[0], "squadlens-report: paused before renaming ");
    ASSERT_TRUE(temporary);
    EXPECT_EQ(fs::path(*temporary).parent_path(), fs::path(reports.path()));
    EXPECT_EQ(readFile(*temporary), runReport({"--format", "tsv", kOldSample, kNewSample}).out)
        << "the whole report is in it";

    ASSERT_EQ(::kill(pid, sig), 0);
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_FALSE(fs::exists(*temporary));
    EXPECT_EQ(readFile(target), "previous report\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(reports.path()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto &info) {
    return std::string(info.param == SIGTERM ? "Term" : info.param == SIGINT ? "Int" : "Hup");
});

TEST(ReportProcess, ASignalIgnoredAtStartStaysIgnored)
{
    // As under nohup: SIGHUP is ignored when the tool starts.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &old), 0);
    const TempDir tmp;
    Pipe err;
    const DevNull out;
    const auto [pid, unpacked] = startPaused(tmp, err, out, {SIGHUP});
    ::sigaction(SIGHUP, &old, nullptr);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(fs::exists(unpacked)) << unpacked;

    // Were SIGHUP taken, it would end the tool before SIGTERM (sigwait takes
    // the lowest pending signal first, and SIGHUP is sent first anyway).
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST(ReportProcess, AReaderThatStopsReadingFindsNothingLeftBehind)
{
    // Standard output is a pipe nobody reads any more: the first write of the
    // report ends the tool with SIGPIPE, after its folder was already gone.
    const TempDir tmp;
    Pipe out;
    out.closeRead();
    const DevNull err;
    const pid_t pid = spawnReport({"--format", "tsv", kOldSample, kNewSampleZip}, childEnvironment(tmp.path(), false),
                                  out.fds[1], err.fd);
    out.closeWrite();
    ASSERT_GT(pid, 0);
    const int status = waitFor(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

void writeZip(const std::string &path, const std::string &entry, const std::string &bytes)
{
    zip_t *za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_NE(za, nullptr);
    zip_source_t *source = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(za, entry.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    ASSERT_EQ(zip_close(za), 0);
}

TEST(ReportProcess, RunsAtOnceOverOneScratchFolderEachReadTheirOwnArchive)
{
    // TMPDIR is missing, so no run can make a folder of its own there: all
    // unpack into the scratch folder beside the executable, each archive into
    // a run folder of its own. Every run's archive club.zip holds a club.dat
    // with a player of its own.
    constexpr int kRuns = 20;
    const TempDir dir;
    const std::string missingTmp = dir.file("no-such-tmp");
    const std::string scratch = fs::path(kReportBinary).parent_path().string() + "/~tmp";
    std::vector<std::string> players;
    std::vector<pid_t> pids;
    std::vector<std::unique_ptr<Pipe>> outs;
    const DevNull err;
    for (int i = 0; i < kRuns; ++i) {
        const std::string name = "Игрок номер " + std::to_string(i);
        players.push_back(name);
        PlayerLine player{"101", name, "GK", "500000", "55.00", "4000", skillTexts(40, 0)};
        const std::string oldPath =
            dir.put("old" + std::to_string(i) + ".dat", teamFile("77", "Клуб", "01.07.2025", {player}));
        fs::create_directories(dir.file(std::to_string(i)));
        const std::string zipPath = dir.file(std::to_string(i) + "/club.zip");
        player.value = "600000";
        writeZip(zipPath, "club.dat", teamFile("77", "Клуб", "01.07.2026", {player}));
        outs.push_back(std::make_unique<Pipe>());
        pids.push_back(spawnReport({"--format", "tsv", oldPath, zipPath}, childEnvironment(missingTmp, false),
                                   outs.back()->fds[1], err.fd));
        outs.back()->closeWrite();
    }
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(pids[static_cast<std::size_t>(i)], 0);
        std::string report;
        char buffer[4096];
        for (ssize_t got; (got = ::read(outs[static_cast<std::size_t>(i)]->fds[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<std::size_t>(got));
        const int status = waitFor(pids[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        for (int j = 0; j < kRuns; ++j)
            EXPECT_EQ(report.find(players[static_cast<std::size_t>(j)] + "\t") != std::string::npos, i == j)
                << players[static_cast<std::size_t>(j)];
        EXPECT_NE(report.find("\t600000\t"), std::string::npos) << report;
        // Nothing of this run is left in the shared folder.
        const std::string mine = "run-" + std::to_string(pids[static_cast<std::size_t>(i)]) + "-";
        std::error_code ec;
        for (fs::directory_iterator it(scratch, ec), end; !ec && it != end; it.increment(ec))
            EXPECT_NE(it->path().filename().string().rfind(mine, 0), 0u) << it->path();
    }
    EXPECT_FALSE(fs::exists(missingTmp));
}

} // namespace
