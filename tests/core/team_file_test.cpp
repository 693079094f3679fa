#include "core/team_file.h"

#include "core/cp1251.h"
#include "core/error.h"
#include "core/text_table.h"

#include "fixtures.h"

#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <tuple>
#include <utility>

using namespace squadlens;

namespace {

struct SplitCase {
    std::string bytes;
    Lines lines;
};
// A case is known by its bytes, escaped: its test's name shows them.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << test::caseName(c.bytes);
}

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, CutsAtEveryKindOfLineEnd)
{
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"", {}}, SplitCase{"a", {"a"}}, SplitCase{"a\r\nb\r\n", {"a", "b"}},
                    SplitCase{"a\rb\nc", {"a", "b", "c"}},
                    // CR LF is one line end, LF CR two.
                    SplitCase{"a\n\rb", {"a", "", "b"}}, SplitCase{"a\r\n\r\nb", {"a", "", "b"}},
                    SplitCase{"\n", {""}}, SplitCase{"a\r", {"a"}},
                    // NUL ends the text.
                    SplitCase{std::string("a\nb\0c\nd", 7), {"a", "b"}},
                    // Bytes are kept as they are.
                    SplitCase{"\xC8\xE3\x98\xFF\n", {"\xC8\xE3\x98\xFF"}}));

// Texts of up to `longest - 1` bytes of `alphabet`, the same every run.
class RandomTexts {
public:
    RandomTexts(std::uint64_t seed, std::string_view alphabet, std::uint64_t longest)
        : m_x(seed), m_alphabet(alphabet), m_longest(longest)
    {
    }
    std::string next()
    {
        m_x ^= m_x << 13;
        m_x ^= m_x >> 7;
        m_x ^= m_x << 17;
        std::string text;
        for (std::uint64_t n = m_x % m_longest, y = m_x; n > 0; --n, y = y * 6364136223846793005ull + 1442695040888963407ull)
            text += m_alphabet[(y >> 33) % m_alphabet.size()];
        return text;
    }

private:
    std::uint64_t m_x;
    std::string_view m_alphabet;
    std::uint64_t m_longest;
};

// Long texts are scanned sixteen bytes at a time: line ends at every place
// of a chunk and across chunks, against a plain byte-by-byte reading.
TEST(SplitLinesLong, AgreesWithReadingByteByByte)
{
    RandomTexts texts(0x2545F4914F6CDD1Dull, "\r\nab", 100);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = texts.next();
        Lines expected;
        std::string line;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            if (bytes[k] != '\r' && bytes[k] != '\n') {
                line += bytes[k];
                continue;
            }
            expected.push_back(line);
            line.clear();
            if (bytes[k] == '\r' && k + 1 < bytes.size() && bytes[k + 1] == '\n')
                ++k;
        }
        if (!line.empty())
            expected.push_back(line);
        ASSERT_EQ(splitLines(bytes), expected) << testing::PrintToString(bytes);
    }
}

// A text that comes in pieces is cut into the lines the whole text gives,
// wherever the pieces end: inside a CR LF, right after a CR, before a NUL.
TEST(LineSplitter, GivesTheLinesOfTheWholeTextWhateverThePieces)
{
    RandomTexts texts(0x9E3779B97F4A7C15ull, std::string_view("\r\nab\0", 5), 80);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = texts.next();
        const Lines whole = splitLines(bytes);
        for (std::size_t piece = 1; piece <= 17; piece += 4) {
            LineSplitter splitter;
            Lines lines;
            const auto line = [&](std::string_view text) { lines.push_back(text); };
            for (std::size_t at = 0; at < bytes.size(); at += piece)
                splitter.feed(std::string_view(bytes).substr(at, piece), line);
            splitter.finish(line);
            ASSERT_EQ(lines, whole) << testing::PrintToString(bytes) << " in pieces of " << piece;
        }
    }
}

// The error text of readTeamFile(path, maxSize), or "" when it read the file.
std::string readError(const std::string &path, std::uint64_t maxSize = kMaxTeamFileSize)
{
    try {
        readTeamFile(path, maxSize);
    } catch (const Error &e) {
        return e.what();
    }
    return "";
}

TEST(TeamFile, ReadsAFileAndReportsOneThatCannotBeOpened)
{
    const test::TestFolder folder("squadlens-team-file");
    const auto path = folder.write("t.dat", "1/\r\n 01.07.2025\r\n/7/A/\r\n/***/\r\n");
    EXPECT_EQ(readTeamFile(path), (Lines{"1/", " 01.07.2025", "/7/A/", "/***/"}));

    // A missing file, a link to nothing, a folder and a name under a
    // missing folder all give the same text.
    const auto missing = (folder.path / "missing.dat").string();
    const auto dangling = (folder.path / "dangling.dat").string();
    std::filesystem::create_symlink(missing, dangling);
    for (const std::string &bad : {missing, dangling, folder.path.string(), missing + "/x.dat"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(readError(bad), "Не удаётся открыть файл " + bad);
    }
}

// A Unix socket bound at `path`; the descriptor is closed with the object.
struct BoundSocket {
    explicit BoundSocket(const std::string &path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    }
    ~BoundSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;
    int fd;
    bool bound = false;
};

TEST(TeamFile, RefusesAnythingButARegularFileAtOnce)
{
    const test::TestFolder folder("squadlens-kinds");
    const auto fifo = (folder.path / "fifo.dat").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto socketPath = (folder.path / "socket.dat").string();
    const BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound) << socketPath;
    const auto linkToFifo = (folder.path / "link.dat").string();
    std::filesystem::create_symlink(fifo, linkToFifo);

    for (const std::string &path : {fifo, socketPath, linkToFifo, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        // A FIFO with no writer would block a plain open for good: the read
        // runs on a thread of its own, and should it still wait after a long
        // while, a writer comes and goes (opened without waiting itself) so
        // that it ends and the test with it.
        auto read = std::async(std::launch::async, [&path] { return readError(path); });
        if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "the read waits on " << path;
            const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        EXPECT_EQ(read.get(), "Файл " + path + " не является обычным файлом");
    }
}

// The most memory this process has held since the last resetPeakMemory(),
// in KiB, or -1 when the system keeps no such figure.
long peakMemoryKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

bool resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    return static_cast<bool>(clear);
}

TEST(TeamFile, RefusesAFileOverTheCapBeforeReadingIt)
{
    const test::TestFolder folder("squadlens-team-cap");
    // Sparse, so the test writes nothing; a reader that looked at the bytes
    // before the size would hold hundreds of megabytes for a while.
    const auto path = folder.write("huge.dat", "1/\r\n");
    for (const std::uint64_t size : {kMaxTeamFileSize + 1, std::uint64_t{4} << 30}) {
        SCOPED_TRACE(size);
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
        const bool peakKnown = resetPeakMemory();
        const long before = peakMemoryKiB();
        EXPECT_EQ(readError(path), "Файл " + path + " слишком велик (больше 512 МБ)");
        if (peakKnown && before > 0) {
            EXPECT_LT(peakMemoryKiB() - before, 16 * 1024) << "KiB held while refusing";
        }
    }
}

TEST(TeamFile, ReadsAFileOfExactlyTheCap)
{
    const test::TestFolder folder("squadlens-team-exact");
    constexpr std::uint64_t cap = 1024 * 1024;
    std::string bytes = "1/\r\n 01.07.2025\r\n/7/A/\r\n/***/\r\n";
    const std::size_t head = bytes.size();
    bytes.resize(cap, 'x');
    const auto path = folder.write("exact.dat", bytes);
    const Lines lines = readTeamFile(path, cap);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].size(), cap - head);

    // One byte more: over a cap of whole MiB, and of any other size.
    std::ofstream(path, std::ios::binary | std::ios::app) << 'x';
    EXPECT_EQ(readError(path, cap), "Файл " + path + " слишком велик (больше 1 МБ)");
    EXPECT_EQ(readError(path, cap + 1), "");
    EXPECT_EQ(readError(path, cap - 1),
              "Файл " + path + " слишком велик (больше " + std::to_string(cap - 1) + " байт)");
}

TEST(TeamFile, TheCapHoldsForBytesReadBeyondTheToldSize)
{
    // Files of /proc tell a size of 0 and give their text when read, as a
    // file growing while it is read gives more than its size told.
    const std::string path = "/proc/self/status";
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    ASSERT_EQ(st.st_size, 0);
    EXPECT_EQ(readError(path, 64), "Файл " + path + " слишком велик (больше 64 байт)");
    const Lines lines = readTeamFile(path, 1024 * 1024);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 5), "Name:");
}

std::vector<std::string> cut(std::string_view line)
{
    TextTable t(kPlayerColumns, 2);
    cutPlayerLine(line, t, 1);
    std::vector<std::string> out;
    for (int c = 0; c < kPlayerColumns; ++c)
        out.emplace_back(t.cell(c, 1));
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

TEST(CutPlayerLine, LeadingSlashOnlyOpensTheLine)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(cut("/a/b/"), (V{"a", "b"}));
    EXPECT_EQ(cut("a/b/"), (V{"a", "b"}));
    EXPECT_EQ(cut("/a/b/tail"), (V{"a", "b"}));   // text after the last "/" is dropped
    EXPECT_EQ(cut("/a//c/"), (V{"a", "", "c"}));  // adjacent "/" close an empty field
    EXPECT_EQ(cut("/"), V{});
    EXPECT_EQ(cut("no slash"), V{});
}

TEST(CutPlayerLine, KeepsFieldsZeroTo44)
{
    std::string line = "/";
    for (int i = 0; i < 50; ++i)
        line += std::to_string(i) + "/";
    const auto fields = cut(line);
    ASSERT_EQ(fields.size(), 45u);
    EXPECT_EQ(fields.front(), "0");
    EXPECT_EQ(fields.back(), "44");
}

TEST(ConvertDecimalPoints, ChangesPlayerAndEndLinesOnly)
{
    Lines lines{"1/", " 01.07.2025", "/7/F.C./", "/1/A.B./54.35/", "/**./"};
    convertDecimalPoints(lines);
    EXPECT_EQ(lines, (Lines{"1/", " 01.07.2025", "/7/F.C./", "/1/A,B,/54,35/", "/**,/"}));
    convertDecimalPoints(lines); // a second pass changes nothing
    EXPECT_EQ(lines[3], "/1/A,B,/54,35/");
}

TEST(SkillNames, HoldsTheTwentyFourNamesInWindows1251AndAnEmptyLastSlot)
{
    const auto &names = SkillNames();
    EXPECT_EQ(toUtf8(names[0]), "Навесы");
    EXPECT_EQ(toUtf8(names[12]), "Выбор позиции");
    EXPECT_EQ(toUtf8(names[23]), "Игра руками (вр)");
    EXPECT_EQ(names[0], "\xCD\xE0\xE2\xE5\xF1\xFB");
    EXPECT_TRUE(names[24].empty());
    for (int i = 0; i < 24; ++i)
        EXPECT_FALSE(names[i].empty()) << i;
}

} // namespace

namespace {

// Cutting into a row that shows the line in place gives the same cells as
// cutting into written cells, for every shape of line.
TEST(CutPlayerLine, LineRowsShowTheSameFieldsAsWrittenRows)
{
    RandomTexts texts(0x9E3779B97F4A7C15ull, "//ab.,", 140);
    Lines lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back(texts.next());
    lines.push_back("/" + std::string(70000, 'x') + "/y/"); // too long to show in place
    lines.push_back("/a/" + std::string(254, 'n') + "/b/");   // the longest field shown in place
    lines.push_back("/a/" + std::string(255, 'n') + "/b/c");  // one longer: kept as copies
    TextTable written(kPlayerColumns, static_cast<int>(lines.size())),
        shown(kPlayerColumns, static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        cutPlayerLine(lines[i], written, static_cast<int>(i));
        cutPlayerLine(lines, i, shown, static_cast<int>(i));
    }
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < kPlayerColumns; ++c)
            ASSERT_EQ(shown.cell(c, r), written.cell(c, r)) << lines[static_cast<std::size_t>(r)] << " col " << c;
}

TEST(CutPlayerLine, ATableKeepsWhatItShowsWhenTheLinesChange)
{
    Lines lines{"1/", "d", "t", "/1.5/x/", "/***/"};
    TextTable table(kPlayerColumns, 2);
    cutPlayerLine(lines, 3, table, 1);
    convertDecimalPoints(lines); // the table shares the buffer: it is copied first
    EXPECT_EQ(lines[3], "/1,5/x/");
    EXPECT_EQ(table.cell(0, 1), "1.5");
    lines = Lines{"other"};
    EXPECT_EQ(table.cell(1, 1), "x");
    table.setCell(1, 1, "y"); // a written cell in a shown row
    EXPECT_EQ(table.cell(0, 1), "1.5");
    EXPECT_EQ(table.cell(1, 1), "y");
}

} // namespace

namespace {

TEST(IsTeamFile, NeedsThreeLinesAndExactMarkers)
{
    const std::pair<Lines, bool> cases[] = {
        {{}, false},
        {{"1/"}, false},
        {{"1/", "/***/"}, false},
        {{"1/", "x", "/***/"}, true},
        {{"1/", "x", "y", "/***/"}, true},
        {{"1/ ", "x", "y", "/***/"}, false},
        {{"1/", "x", "y", "/***/ "}, false},
        {{"1/", "x", "y", " /***/"}, false},
        {{"1/", "x", "y", "/***/", ""}, false},
    };
    for (const auto &[lines, ok] : cases)
        EXPECT_EQ(isTeamFile(lines), ok) << testing::PrintToString(lines);
}

TEST(TeamOfLine, CutsIdAndName)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"/123/Alpha/x", "123", "Alpha"},
        {"/123/Alpha", "123", ""},
        {"abc", "", ""},
        {"/123", "", ""},
        {"X123/Alpha/", "123/Alpha", ""}, // the first character is skipped, never taken for a "/"
        {"X/123/Alpha/", "/123", "Alpha"},
        {"//Alpha/", "", "Alpha"},
        {"/1.2/F.C./r", "1.2", "F.C."},
        {"", "", ""},
    };
    for (const auto &[line, id, name] : cases) {
        const TeamIdentity t = teamOfLine(line);
        EXPECT_EQ(t.id, id) << line;
        EXPECT_EQ(t.name, name) << line;
    }
}

TEST(DateText, TakesCharactersTwoToEleven)
{
    EXPECT_EQ(dateTextOfLine("=01.07.2025 10:00"), "01.07.2025");
    EXPECT_EQ(dateTextOfLine("x01.07.2025"), "01.07.2025");
    EXPECT_EQ(dateTextOfLine("x01.07"), "01.07");
    EXPECT_EQ(dateTextOfLine("x"), "");
    EXPECT_EQ(dateTextOfLine(""), "");
}

TEST(DateKey, ReadsRealCalendarDaysOnly)
{
    const std::pair<const char *, int> good[] = {
        {"01.07.2025", 20250701}, {"29.02.2024", 20240229}, {"29.02.2000", 20000229},
        {"31.12.9999", 99991231}, {"01.01.0001", 10101},
    };
    for (const auto &[text, key] : good)
        EXPECT_EQ(dateKey(text), key) << text;

    for (const char *bad : {"31.02.2024", "29.02.1900", "29.02.2023", "00.00.0000", "01.13.2025",
                            "00.01.2025", "01.01.0000", "1.7.2025", "01/07/2025", "01.07.25",
                            "2025-07-01", "01.07.2025 ", "", "ab.cd.efgh", "+1.07.2025"}) {
        try {
            dateKey(bad);
            ADD_FAILURE() << bad;
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()), "«" + std::string(bad) + "» не является датой");
        }
    }
}

} // namespace
