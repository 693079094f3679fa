/*
 * Checks the report tool's command-line entry point, mostly in-process through runReport with both
 * streams captured, and for exit statuses and temporary files through the built executable via
 * runBinary. Table-driven suites write literal team files into a TempDir of their own and compare
 * the whole standard error and the exit status: 0 when a report is written, 1 when a file or the
 * comparison fails, 2 for wrong usage. Other tests cover zip archives, the output file, the full
 * stop added to top-level messages, CSV formula defusing, the display of control characters and
 * file names, and Russian versus English texts. Cases share nothing but the sample files under the
 * source folder.
 */
#include "report/run_report.h"

#include "report_test_support.h"
#include "report/writers.h"

#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

#include <regex>

#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace report_test;
using squadlens::report::compareFiles;
using squadlens::report::topLevelErrorText;

namespace {

// The whole message for input that does not parse as a team file; the trailing line end is kept
// because tests compare standard error in full.
const std::string kNotTeamFile = "Неверный файл команды\n";
// A warning, not an error: the run still exits 0 after it (DifferentTeamsStillCompare), and a
// later error is written after these two lines (DifferentTeamsThenAnError).
const std::string kDifferentTeams =
    "Открыты файлы разных команд!\nПроверка дат отключена, игроки сопоставлены по номерам\n";
// Written when the end-of-period file's date is earlier than the start file's; equal dates are
// accepted (EqualDatesCompare).
const std::string kNewTooOld = "Файл на конец периода должен быть новее файла на его начало\n";

std::vector<PlayerLine> squad()
{
    return {{"101", "Иван Первый", "GK", "700000", "60.50", "5000", skillTexts(40, 0)},
            {"102", "Пётр Второй", "CD", "450000", "52.25", "3500", skillTexts(40, 0)}};
}

// Team "77" dated 01.07.2025, one year before newFile's default, so the default pair compares
// without error.
std::string oldFile(std::vector<PlayerLine> players = squad(), const std::string &date = "01.07.2025")
{
    return teamFile("77", "Клуб", date, players);
}

// The team id can be changed so that a case can give the two files different clubs.
std::string newFile(std::vector<PlayerLine> players = squad(), const std::string &date = "01.07.2026",
                    const std::string &teamId = "77")
{
    return teamFile(teamId, "Клуб", date, players);
}

// The two paths handed to the tool and what it must answer.
struct MessageCase {
    std::string name;
    // Builds both inputs inside the case's own folder and gives (old, new) paths; a function
    // because the paths depend on the folder's random name.
    std::function<std::pair<std::string, std::string>(const TempDir &)> files;
    // The full standard error expected, also built from the folder so that it can name the files.
    std::function<std::string(const TempDir &)> err;
    int status;
    // Lets gtest print a failing case by its name.
    friend std::ostream &operator<<(std::ostream &o, const MessageCase &c) { return o << c.name; }
};

// Each entry runs through the Messages test below with "--format tsv", so a successful run's
// output starts with the pairing table.
const MessageCase kMessageCases[] = {
    {"OldNotATeamFile",
     [](const TempDir &d) { return std::pair{d.put("o.dat", "hello\r\n"), d.put("n.dat", newFile())}; },
     [](const TempDir &) { return kNotTeamFile; }, 1},
    {"NewEndLineWithTrailingBlank",
     [](const TempDir &d) {
         std::string bad = newFile();
         // Puts a blank in front of the file's last two bytes, its final line end, so only the
         // last line differs from a valid file; one trailing blank is enough to reject it.
         bad.insert(bad.size() - 2, " ");
         return std::pair{d.put("o.dat", oldFile()), d.put("n.dat", bad)};
     },
     [](const TempDir &) { return kNotTeamFile; }, 1},
    {"OldMissing",
     [](const TempDir &d) { return std::pair{d.file("missing.dat"), d.put("n.dat", newFile())}; },
     [](const TempDir &d) { return "Не удаётся открыть файл " + d.file("missing.dat") + ".\n"; }, 1},
    // A folder of its own: the test folder's random name may end in "zip".
    {"NewIsAFolder",
     [](const TempDir &d) {
         // A folder named by the test rather than the TempDir itself, whose random suffix could
         // make the path look like an archive name.
         std::filesystem::create_directory(d.file("folder"));
         return std::pair{d.put("o.dat", oldFile()), d.file("folder")};
     },
     [](const TempDir &d) { return "Не удаётся открыть файл " + d.file("folder") + ".\n"; }, 1},
    // "-" sorts before ".", so the report adds no full stop.
    {"NameEndingBeforeFullStop",
     [](const TempDir &d) { return std::pair{d.file("missing-"), d.put("n.dat", newFile())}; },
     [](const TempDir &d) { return "Не удаётся открыть файл " + d.file("missing-") + "\n"; }, 1},
    {"NewOlderThanOld",
     [](const TempDir &d) {
         // 30.06.2025 is one day before the old file's 01.07.2025, so the new file is older and
         // the run fails with status 1.
         return std::pair{d.put("o.dat", oldFile()), d.put("n.dat", newFile(squad(), "30.06.2025"))};
     },
     [](const TempDir &) { return kNewTooOld; }, 1},
    {"EqualDatesCompare",
     [](const TempDir &d) {
         // Both files dated 01.07.2025: equal dates pass, so the run exits 0 with an empty
         // standard error.
         return std::pair{d.put("o.dat", oldFile()), d.put("n.dat", newFile(squad(), "01.07.2025"))};
     },
     [](const TempDir &) { return ""; }, 0},
    {"DateThatIsNoDate",
     [](const TempDir &d) {
         return std::pair{d.put("o.dat", oldFile(squad(), "3x.07.2025")), d.put("n.dat", newFile())};
     },
     [](const TempDir &d) {
         return "«3x.07.2025» не является датой.\nФайл: " + d.file("o.dat") + ", строка 2, поле «дата»\n";
     },
     1},
    {"IdThatIsNoNumber",
     [](const TempDir &d) {
         auto players = squad();
         players[1].id = "x7";
         return std::pair{d.put("o.dat", oldFile(players)), d.put("n.dat", newFile())};
     },
     [](const TempDir &d) {
         return "«x7» не является целым числом.\nФайл: " + d.file("o.dat") + ", строка 5, поле «ID»\n";
     },
     1},
    {"RatingThatIsNoNumber",
     [](const TempDir &d) {
         auto players = squad();
         players[0].rating = "5x.5";
         return std::pair{d.put("o.dat", oldFile()), d.put("n.dat", newFile(players))};
     },
     // The player lines' "." became "," before the rating was read.
     [](const TempDir &d) {
         return "«5x,5» не является числом.\nФайл: " + d.file("n.dat") +
                ", строка 4, игрок 101, поле «РУ»\n";
     },
     1},
    {"SkillThatIsNoNumber",
     [](const TempDir &d) {
         auto players = squad();
         // Skill index 5 is the one the message calls «Опека»; the error names the player by ID
         // 102.
         players[1].skills[5] = "4a";
         return std::pair{d.put("o.dat", oldFile()), d.put("n.dat", newFile(players))};
     },
     [](const TempDir &d) {
         return "«4a» не является целым числом.\nФайл: " + d.file("n.dat") + ", строка 5, игрок 102, поле «Опека»\n";
     },
     1},
    {"DifferentTeamsStillCompare",
     [](const TempDir &d) {
         // Team 78 dated 01.07.2020, earlier than the old file's date, still exits 0: with
         // different clubs the date check is off and only the warning is written.
         return std::pair{d.put("o.dat", oldFile()),
                          d.put("n.dat", newFile(squad(), "01.07.2020", "78"))};
     },
     [](const TempDir &) { return kDifferentTeams; }, 0},
    {"DifferentTeamsThenAnError",
     [](const TempDir &d) {
         std::vector<PlayerLine> others = {{"501", "Чужой", "FW", "100", "abc", "100", skillTexts(40, 0)}};
         return std::pair{d.put("o.dat", oldFile()), d.put("n.dat", newFile(others, "01.07.2026", "78"))};
     },
     [](const TempDir &d) {
         return kDifferentTeams + "«abc» не является числом.\nФайл: " + d.file("n.dat") +
                ", строка 4, игрок 501, поле «РУ»\n";
     },
     1},
};

class Messages : public testing::TestWithParam<MessageCase> {};

TEST_P(Messages, AreTheWindowsOwnAndSetTheExitStatus)
{
    const TempDir dir;
    // Each case gets a fresh folder, so files of one case never meet another.
    const auto [oldPath, newPath] = GetParam().files(dir);
    // Always TSV so that a successful run can be recognised by its first table heading.
    const Outcome run = runReport({"--format", "tsv", oldPath, newPath});
    // Standard error is compared whole, so any extra line or a missing full stop fails.
    EXPECT_EQ(run.err, GetParam().err(dir));
    EXPECT_EQ(run.status, GetParam().status);
    // A report is written only when the comparison went through.
    if (GetParam().status == 0)
        EXPECT_EQ(run.out.rfind("# pairing\n", 0), 0u);
    else
        EXPECT_EQ(run.out, "");
}

// Cases are named by their name field, so each name must be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(Cases, Messages, testing::ValuesIn(kMessageCases),
                         [](const auto &info) { return info.param.name; });

// A big squad's skills are checked in two halves side by side: whichever
// half holds a bad skill, the message is of the first one in the chooser.
TEST(RunReport, BigSquadReportsItsFirstBadSkill)
{
    // Pairs of (indexes of players given a bad skill, index expected in the message): 3000 and
    // 21000 both bad gives 3000, 21000 alone covers a bad skill only in the later half, and 24999
    // the very last player.
    const std::pair<std::vector<int>, int> cases[] = {{{3000, 21000}, 3000}, {{21000}, 21000}, {{24999}, 24999}};
    for (const auto &[bad, first] : cases) {
        std::vector<PlayerLine> players;
        // 25000 players with IDs 1000 to 25999; the old file keeps all of them valid.
        for (int i = 0; i < 25000; ++i)
            players.push_back({std::to_string(1000 + i), "Игрок", "CD", "100000", "50.00", "1000", skillTexts(40, 0)});
        std::vector<PlayerLine> newer = players;
        for (int i : bad)
            newer[static_cast<std::size_t>(i)].skills[2] = "x";
        const TempDir dir;
        const std::string oldPath = dir.put("o.dat", oldFile(players)), newPath = dir.put("n.dat", newFile(newer));
        // Only the new file carries the bad skill, so the message always names newPath.
        const Outcome run = runReport({"--format", "tsv", oldPath, newPath});
        EXPECT_EQ(run.status, 1) << first;
        EXPECT_EQ(run.out, "") << first;
        EXPECT_EQ(run.err, "«x» не является целым числом.\nФайл: " + newPath + ", строка " +
                               std::to_string(first + 4) + ", игрок " + std::to_string(1000 + first) +
                               ", поле «Удар»\n");
    }
}

TEST(RunReport, ArchiveIsReadLikeItsTeamFile)
{
    const Outcome plain = runReport({"--format", "tsv", kOldSample, kNewSample});
    // The archive holds the same team file as kNewSample, so the two reports must be byte for byte
    // equal.
    const Outcome zipped = runReport({"--format", "tsv", kOldSample, kNewSampleZip});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(zipped.status, 0) << zipped.err;
    EXPECT_EQ(zipped.err, "");
    EXPECT_EQ(zipped.out, plain.out);
}

TEST(RunReport, ArchiveWithoutItsTeamFileIsAnErrorNamingTheArchive)
{
    // other.zip holds new.dat, but the file expected is other.dat.
    const TempDir dir;
    // A copy of the sample archive under another name: the team file looked for inside is named
    // after the archive, so new.dat inside is not found.
    const std::string archive = dir.put("other.zip", readFile(kNewSampleZip));
    std::ostringstream err;
    // compareFiles is called directly with its scratch folder, gives false and writes the message
    // to err.
    EXPECT_FALSE(compareFiles(kOldSample, archive, dir.file("scratch"), err));
    EXPECT_EQ(err.str(), "В архиве " + archive + " нет файла команды other.dat.\n");
    // A failed archive read leaves nothing behind in the scratch folder.
    EXPECT_TRUE(fs::is_empty(dir.file("scratch")));

    // The same failure through the command line: status 1 and no report.
    const Outcome run = runReport({kOldSample, archive});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "В архиве " + archive + " нет файла команды other.dat.\n");
    EXPECT_EQ(run.out, "");
}

TEST(RunReport, ArchiveNamesInCapitalsAreArchives)
{
    const TempDir dir;
    // A capitalised ".ZIP" is still read as an archive and gives the same report as the plain
    // file.
    const std::string archive = dir.put("NEW.ZIP", readFile(kNewSampleZip)); // holds new.dat
    const Outcome plain = runReport({"--format", "tsv", kOldSample, kNewSample});
    const Outcome zipped = runReport({"--format", "tsv", kOldSample, archive});
    EXPECT_EQ(zipped.status, 0) << zipped.err;
    EXPECT_EQ(zipped.err, "");
    EXPECT_EQ(zipped.out, plain.out);
}

TEST(RunReport, DamagedArchiveIsOneErrorNamingIt)
{
    const TempDir dir;
    // Plain text under a ".zip" name, so the archive reader fails.
    const std::string archive = dir.put("bad.zip", "this is no zip archive");
    const Outcome run = runReport({kOldSample, archive});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The exact text comes from the archive reader, so only its shape is checked: it names the
    // archive.
    EXPECT_NE(run.err.find(archive), std::string::npos) << run.err;
    ASSERT_GE(run.err.size(), 2u);
    // Ends in a full stop and line end, whether the reader's text had its own full stop or one was
    // added.
    EXPECT_EQ(run.err.substr(run.err.size() - 2), ".\n") << run.err;
    // The only line end is the last byte, so the message is a single line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(RunReport, WritesTheReportToTheOutputFileOnlyWhenItSucceeds)
{
    const TempDir dir;
    const std::string target = dir.file("report.tsv");
    // Joined "--format=tsv" and "-o" together: the report goes to the file only, and standard
    // output stays empty.
    const Outcome run = runReport({"--format=tsv", "-o", target, kOldSample, kNewSample});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readFile(target), readFile(kSourceDir + "/tests/report/data/sample.tsv"));

    const std::string other = dir.file("other.tsv");
    // "--output=" joined form with a missing input: the run fails and the output file is never
    // created.
    const Outcome failed = runReport({"--output=" + other, dir.file("missing.dat"), kNewSample});
    EXPECT_EQ(failed.status, 1);
    EXPECT_FALSE(fs::exists(other));

    // A file in a folder that does not exist cannot be created; the message names it and the
    // status is 1.
    const std::string unwritable = dir.file("no/such/folder.tsv");
    const Outcome cannot = runReport({"--output", unwritable, kOldSample, kNewSample});
    EXPECT_EQ(cannot.status, 1);
    EXPECT_EQ(cannot.err, "Не удаётся создать файл " + unwritable + ".\n");
    EXPECT_EQ(cannot.out, "");
}

// --table overview goes with csv and tsv; tsv then writes the overview
// alone, and without it every table as before.
TEST(RunReport, TheOverviewTableGoesWithCsvAndTsv)
{
    for (const char *format : {"csv", "tsv"}) {
        // The same overview request for both formats; only TSV puts a "# overview" heading line
        // before the column names.
        const Outcome run = runReport({"--format", format, "--table=overview", kOldSample, kNewSample});
        EXPECT_EQ(run.status, 0) << format << ": " << run.err;
        EXPECT_EQ(run.err, "");
        const std::string first = std::string(format) == "tsv" ? "# overview\nID\tИгрок\t" : "ID,Игрок,";
        EXPECT_EQ(run.out.rfind(first, 0), 0u) << format;
        // No other table follows the overview.
        EXPECT_EQ(run.out.find("# rating"), std::string::npos) << format;
    }
    const Outcome tsv = runReport({"--format", "tsv", kOldSample, kNewSample});
    // Without --table, TSV still writes every table exactly as in the stored sample.
    EXPECT_EQ(tsv.out, readFile(kSourceDir + "/tests/report/data/sample.tsv"));
    const Outcome help = runReport({"--help"});
    // The help text's own line wrap and indentation are part of the searched text, so a re-wrapped
    // help page fails here.
    EXPECT_NE(help.out.find("salary, pairing\n                   или overview"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--format tsv --table overview"), std::string::npos) << help.out;
    const Outcome english = runReport({"--help", "--lang", "en"});
    EXPECT_NE(english.out.find("salary, pairing\n                   or overview"), std::string::npos) << english.out;
    EXPECT_NE(english.out.find("--format tsv --table overview"), std::string::npos) << english.out;
}

TEST(RunReport, OperandsAfterDoubleDashMayStartWithADash)
{
    // "--" ends the options, so "-old.dat" is taken as a file name; the run fails opening it with
    // status 1 instead of stopping at an unknown option with 2.
    const Outcome run = runReport({"--", "-old.dat", kNewSample});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Не удаётся открыть файл -old.dat.\n");
}

TEST(RunReport, HelpGoesToStandardOutput)
{
    const Outcome run = runReport({"--help"});
    EXPECT_EQ(run.status, 0);
    // Help is a success: status 0, text on standard output, nothing on standard error.
    EXPECT_EQ(run.out.rfind("Использование: squadlens-report ", 0), 0u);
    EXPECT_EQ(run.err, "");
    // In English, before or after --help; the manual page is made from it.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--lang=en", "--help"}, std::vector<std::string>{"-h", "--lang", "en"}}) {
        const Outcome english = runReport(args);
        EXPECT_EQ(english.status, 0);
        EXPECT_EQ(english.out.rfind("Usage: squadlens-report ", 0), 0u);
        EXPECT_NE(english.out.find("\n  -o FILE "), std::string::npos);
        EXPECT_EQ(english.err, "");
    }
}

// Each parameter is a whole argument list that must be refused as wrong usage.
class WrongUsage : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(WrongUsage, ExitsWithTwoAndTheUsageBeforeOpeningAnyFile)
{
    const Outcome run = runReport(GetParam());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("squadlens-report: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nИспользование: squadlens-report "), std::string::npos) << run.err;
    // a.dat and b.dat do not exist, so an opening error here would show that files were opened
    // before the arguments were checked.
    EXPECT_EQ(run.err.find("Не удаётся открыть"), std::string::npos) << run.err;
}

// Cases: no operand, one, three, an empty name, an unknown format, "TSV" in capitals, --format
// without a value, an unknown table, CSV with table roster, TSV with any table but overview,
// --table with the default text format or with HTML, an unknown option and an empty output name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongUsage,
    testing::Values(std::vector<std::string>{}, std::vector<std::string>{"a.dat"},
                    std::vector<std::string>{"a.dat", "b.dat", "c.dat"},
                    std::vector<std::string>{"", "b.dat"},
                    std::vector<std::string>{"--format", "xml", "a.dat", "b.dat"},
                    std::vector<std::string>{"--format=TSV", "a.dat", "b.dat"},
                    std::vector<std::string>{"a.dat", "b.dat", "--format"},
                    std::vector<std::string>{"--table", "value", "a.dat", "b.dat"},
                    std::vector<std::string>{"--format", "csv", "--table", "roster", "a.dat", "b.dat"},
                    std::vector<std::string>{"--format", "tsv", "--table", "rating", "a.dat", "b.dat"},
                    std::vector<std::string>{"--format", "tsv", "--table", "pairing", "a.dat", "b.dat"},
                    std::vector<std::string>{"--table", "overview", "a.dat", "b.dat"},
                    std::vector<std::string>{"--format", "html", "--table", "overview", "a.dat", "b.dat"},
                    std::vector<std::string>{"--bogus", "a.dat", "b.dat"},
                    std::vector<std::string>{"-o", "", "a.dat", "b.dat"}));

struct FullStopCase {
    // The text handed to topLevelErrorText and the text expected back.
    std::string text, shown;
    friend std::ostream &operator<<(std::ostream &o, const FullStopCase &c)
    {
        // Prints the case by a name made from its text.
        return o << squadlens::test::caseName(c.text);
    }
};

class FullStop : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStop, IsAppendedUnlessTheTextEndsInOrBeforeAFullStop)
{
    EXPECT_EQ(topLevelErrorText(GetParam().text), GetParam().shown);
}

// In ASCII ' ', '!', ',', '-' and '.' are 0x20, 0x21, 0x2C, 0x2D and 0x2E, none after '.', so they
// get no full stop; '/' (0x2F) and '0' come after it and get one, and so does the Cyrillic ending.
// An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullStop,
    testing::Values(FullStopCase{"«abc» не является целым числом", "«abc» не является целым числом."},
                    FullStopCase{"ends.", "ends."}, FullStopCase{"ends!", "ends!"},
                    FullStopCase{"ends ", "ends "}, FullStopCase{"ends-", "ends-"},
                    FullStopCase{"ends,", "ends,"}, FullStopCase{"ends/", "ends/."},
                    FullStopCase{"ends0", "ends0."}, FullStopCase{"Архив повреждён", "Архив повреждён."},
                    FullStopCase{"", ""}));

// The executable itself: exit status, streams, and no files left behind.
struct BinaryCase {
    // The arguments passed to the executable, its expected exit status and, for statuses 0 and 1,
    // its whole standard error.
    std::vector<std::string> args;
    int status;
    std::string err;
    friend std::ostream &operator<<(std::ostream &o, const BinaryCase &c)
    {
        // Prints the case as its argument list.
        return o << testing::PrintToString(c.args);
    }
};

class Binary : public testing::TestWithParam<BinaryCase> {};

TEST_P(Binary, ExitsWithTheStatusOfItsOutcome)
{
    const Outcome run = runBinary(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    // For wrong usage only the presence of the usage text is checked, not the whole error.
    if (GetParam().status == 2)
        EXPECT_NE(run.err.find("Использование: squadlens-report "), std::string::npos) << run.err;
    else
        EXPECT_EQ(run.err, GetParam().err);
    // Output is written exactly when the status is 0.
    EXPECT_EQ(run.out.empty(), GetParam().status != 0);
}

// The samples swapped give kNewTooOld, so new.dat carries the later date; one operand alone is
// wrong usage.
INSTANTIATE_TEST_SUITE_P(
    Cases, Binary,
    testing::Values(BinaryCase{{kOldSample, kNewSample}, 0, ""},
                    BinaryCase{{"--format", "html", kOldSample, kNewSampleZip}, 0, ""},
                    BinaryCase{{kOldSample, "/nonexistent/x.dat"}, 1, "Не удаётся открыть файл /nonexistent/x.dat.\n"},
                    BinaryCase{{kNewSample, kOldSample}, 1, kNewTooOld},
                    BinaryCase{{kOldSample}, 2, ""}));

TEST(Binary, LeavesNothingInTheTemporaryFolder)
{
    const TempDir tmp;
    // TMPDIR points the executable at a fresh folder, so anything it extracts from the archive and
    // leaves there would show.
    const Outcome run = runBinary({"--format", "tsv", kOldSample, kNewSampleZip}, "TMPDIR=" + shellQuote(tmp.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, readFile(kSourceDir + "/tests/report/data/sample.tsv"));
    // The run must remove its own temporary files, including those of the archive.
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

} // namespace

namespace {

struct DefuseCase {
    // The text handed to defusedCsvText and the text it must give back.
    std::string text, written;
    friend std::ostream &operator<<(std::ostream &o, const DefuseCase &c)
    {
        return o << squadlens::test::caseName(c.text);
    }
};

class CsvFormula : public testing::TestWithParam<DefuseCase> {};

// A player named "=HYPERLINK(...)" must not become a live formula in a
// spreadsheet; the tables' own numbers must stay numbers.
TEST_P(CsvFormula, TextsThatWouldRunGetAnApostropheNumbersDoNot)
{
    EXPECT_EQ(squadlens::report::defusedCsvText(GetParam().text), GetParam().written);
}

// Texts starting with "=", "+", "-", "@", a tab or a carriage return get an apostrophe, even "-"
// and "-INF" alone; signed numbers with decimal commas, dot or no-break-space groups or an
// exponent stay as they are, as do texts with "=" inside, the empty text and "n/a".
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFormula,
    testing::Values(DefuseCase{"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
                    DefuseCase{"+7 cmd", "'+7 cmd"}, DefuseCase{"-2+3", "'-2+3"}, DefuseCase{"@SUM(A1)", "'@SUM(A1)"},
                    DefuseCase{"\tx", "'\tx"}, DefuseCase{"\rx", "'\rx"}, DefuseCase{"-", "'-"},
                    DefuseCase{"-INF", "'-INF"}, DefuseCase{"-0,5", "-0,5"}, DefuseCase{"-500", "-500"},
                    DefuseCase{"-1.250.000", "-1.250.000"}, DefuseCase{"+5", "+5"},
                    DefuseCase{"-1\u00A0234,50", "-1\u00A0234,50"}, DefuseCase{"-1,5E2", "-1,5E2"},
                    DefuseCase{"Иван", "Иван"}, DefuseCase{"a=b", "a=b"}, DefuseCase{"", ""},
                    DefuseCase{"n/a", "n/a"}));

TEST(RunReport, CsvOfAFormulaNamedPlayerHoldsItAsText)
{
    const TempDir dir;
    std::vector<PlayerLine> players = squad();
    players[0].name = "=HYPERLINK(\"evil\";\"x\")";
    // The same players in both files, so the player is paired with himself and his rating change
    // is zero.
    const Outcome run = runReport({"--format", "csv", dir.put("o.dat", oldFile(players)),
                                   dir.put("n.dat", newFile(players))});
    ASSERT_EQ(run.status, 0) << run.err;
    // The name is quoted, starts with the apostrophe and has its own quotes doubled; rows end in
    // "\r\n", and the comma-decimal numbers are quoted too.
    EXPECT_NE(run.out.find("\r\n\"'=HYPERLINK(\"\"evil\"\";\"\"x\"\")\",GK,\"60,50\",\"60,50\",\"0,0\"\r\n"),
              std::string::npos)
        << run.out;
}

TEST(RunReport, AHugeNameWidensNoColumnOfTheTextReport)
{
    const TempDir dir;
    std::vector<PlayerLine> players = squad();
    // A 100000-byte name in both files.
    players[0].name = std::string(100000, 'x');
    const Outcome run = runReport({dir.put("o.dat", oldFile(players)), dir.put("n.dat", newFile(players))});
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t longest = 0, start = 0;
    // Measures every output line in bytes except the skills headings.
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        if (run.out.compare(start, std::string("Скиллы: ").size(), "Скиллы: ") != 0) // a player's heading names him whole
            longest = std::max(longest, end - start);
    // No line reaches 400 bytes, so no column was widened to the name.
    EXPECT_LT(longest, 400u);
    // In tables the name is cut to 39 characters followed by an ellipsis.
    EXPECT_NE(run.out.find(std::string(39, 'x') + "…"), std::string::npos);
}

TEST(RunReport, ControlCharactersOfAFileReachNoTerminalRaw)
{
    const TempDir dir;
    // A team name holding terminal escapes that would set the window title and clear the screen.
    const std::string escapeName = "\x1B]0;pwned\x07Клуб\x1B[2J";
    const std::string oldPath = dir.put("o.dat", teamFile("77", escapeName, "01.07.2025", squad()));
    const Outcome run = runReport({oldPath, dir.put("n.dat", teamFile("77", escapeName, "01.07.2026", squad()))});
    ASSERT_EQ(run.status, 0) << run.err;
    // No escape byte is written at all.
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    // The escape and bell bytes are shown as the visible symbols ␛ and ␇, at the start of the
    // report's heading.
    EXPECT_EQ(run.out.rfind("␛]0;pwned␇Клуб␛[2J от 01.07.2025 — ", 0), 0u) << run.out.substr(0, 200);

    // A date that is no date is quoted in the message, escapes and all.
    const Outcome bad = runReport({oldPath, dir.put("b.dat", teamFile("77", "Клуб", "\x1B[2J\x1B]0;xy", squad()))});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.find('\x1B'), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.rfind("«␛[2J␛]0;xy» не является датой", 0), 0u) << bad.err;
}

// A file's name reaches messages and reports under the same rule as a
// file's own texts: a line end in it starts no line of its own, a raw CSI
// byte and a direction control reach nothing raw.
TEST(RunReport, FileNamesPassTheVisibleTextRule)
{
    struct Case {
        std::string name, shown;
    };
    // A line end is shown as ␊, the lone 0x9B byte as the replacement character, and the
    // right-to-left override as its code in angle brackets.
    const Case cases[] = {
        {"forged\nsquadlens-report: all fine.dat", "forged␊squadlens-report: all fine.dat"},
        {"csi\x9B" "2J.dat", "csi\uFFFD2J.dat"},
        {"tad\u202Eexe.dat", "tad<U+202E>exe.dat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        const TempDir dir;
        // A pair whose start file is missing: one error line and its place.
        const Outcome missing = runReport({"--lang", "en", dir.file(c.name), kNewSample});
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "Cannot open file " + dir.file(c.shown) + ".\n");

        // A season where the named file is no team file: every format lists
        // it by its shown name alone.
        const std::string season = dir.file("season");
        fs::create_directories(season);
        writeFile(season + "/" + c.name, "not a team file");
        fs::copy_file(kOldSample, season + "/a.dat");
        fs::copy_file(kNewSample, season + "/b.dat");
        for (const char *format : {"text", "tsv", "csv", "html"}) {
            SCOPED_TRACE(format);
            const Outcome run = runReport({"--history", "--format", format, season});
            // Two valid snapshots are enough, so the history succeeds although one file is no team
            // file.
            ASSERT_EQ(run.status, 0) << run.err;
            std::string shown = season + "/" + c.shown;
            if (std::string(format) == "html")
                shown = std::regex_replace(std::regex_replace(shown, std::regex("<"), "&lt;"), std::regex(">"), "&gt;");
            EXPECT_NE(run.out.find(shown), std::string::npos);
            // The raw name must appear nowhere in the output.
            EXPECT_EQ(run.out.find(c.name), std::string::npos);
        }
        // Too few snapshots: the files left out are listed on standard error.
        const Outcome few = runReport({"--history", season + "/" + c.name, season + "/a.dat"});
        EXPECT_EQ(few.status, 1);
        // The skipped file's line follows an earlier line, hence the leading line end in the
        // searched text.
        EXPECT_NE(few.err.find("\n" + season + "/" + c.shown + ": Неверный файл команды\n"), std::string::npos)
            << few.err;
        EXPECT_EQ(few.err.find(c.name), std::string::npos);
    }
}

} // namespace

namespace {

TEST(RunReport, LangEnWritesTheProgramsOwnTextsInEnglishAndOnlyThem)
{
    // Only the program's own texts change language; headings and labels are checked in English.
    const Outcome run = runReport({"--lang", "en", kOldSample, kNewSample});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nRating\nPlayer "), std::string::npos) << run.out.substr(0, 300);
    EXPECT_NE(run.out.find("left the club"), std::string::npos);
    EXPECT_NE(run.out.find("Mean rating:"), std::string::npos);
    EXPECT_NE(run.out.find("Skills: "), std::string::npos);
    // Player names from the team file are written unchanged.
    EXPECT_NE(run.out.find("Аким Кленовый"), std::string::npos); // a file's text stays as it is
    // Messages too; and the next run is Russian again.
    const TempDir dir;
    const Outcome bad = runReport({"--lang", "en", dir.put("o.dat", "hello\r\n"), kNewSample});
    EXPECT_EQ(bad.err, "Not a team file\n");
    // A run without --lang is Russian again, so the language chosen by one run is not kept for the
    // next.
    EXPECT_EQ(runReport({dir.file("o.dat"), kNewSample}).err, kNotTeamFile);
    // A language other than the known ones is wrong usage.
    EXPECT_EQ(runReport({"--lang", "fr", kOldSample, kNewSample}).status, 2);
}

} // namespace

namespace {

// A word that mixes a Latin letter into Cyrillic ones ("Cтоимость" with a
// Latin C) is not found by a search for the Russian word.
bool hasMixedWord(const std::string &utf8)
{
    // Walks the UTF-8 bytes looking for an ASCII letter directly followed by 0xD0 or 0xD1, the
    // lead bytes of basic Cyrillic letters; only that order, Latin then Cyrillic, is caught.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]), next = static_cast<unsigned char>(utf8[i + 1]);
        const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (latin && (next == 0xD0 || next == 0xD1))
            return true;
    }
    return false;
}

TEST(RunReport, PageNamesAreCyrillicWordsInEveryFormat)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> pages;
    };
    // One case per format: the text and HTML page names, the CSV pairing table's value column, and
    // the TSV value table heading.
    const Case cases[] = {
        {{"--format", "text"}, {"\nСтоимость\n", "\nЗарплаты\n", "\nСкиллы: Аким Кленовый, GK\n"}},
        {{"--format", "html"}, {"<h2>Стоимость</h2>", "<h2>Скиллы</h2>", "<h2>Зарплаты</h2>"}},
        {{"--format", "csv", "--table", "pairing"}, {"Стоимость "}},
        {{"--format", "tsv"}, {"# value"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {kOldSample, kNewSample});
        const Outcome run = runReport(args);
        // args[1] is the format name, which labels the failure.
        ASSERT_EQ(run.status, 0) << args[1] << run.err;
        for (const std::string &page : c.pages)
            EXPECT_NE(run.out.find(page), std::string::npos) << args[1] << ": " << page;
        EXPECT_FALSE(hasMixedWord(run.out)) << args[1];
    }
    // Checks that the detector itself finds a Latin C in front of Cyrillic letters.
    EXPECT_TRUE(hasMixedWord("Cтоимость"));
}

} // namespace

namespace {

// A run that fails, and the first line it writes on standard error in
// Russian (the default) and under --lang en.
struct LanguageCase {
    std::string name;
    // Builds the arguments inside the case's folder, so that paths and created files can be used.
    std::function<std::vector<std::string>(const TempDir &)> args;
    int status;
    // Give the expected first line of standard error for a Russian run and for the same run with
    // --lang en.
    std::function<std::string(const TempDir &)> russian, english;
    // When the arguments end with an option still waiting for its value, --lang en is put first,
    // since appended at the end it would become that value.
    bool langFirst = false; // the case's own last option takes a value
};

// Gives the whole text when it holds no line end.
std::string firstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

std::string player5(const std::string &field, const std::string &text)
{
    // The "id" field is matched exactly; every other value changes the rating.
    std::vector<PlayerLine> players = squad();
    if (field == "id")
        players[1].id = text;
    else
        players[1].rating = text;
    return newFile(players);
}

// Wrong-usage cases expect status 2 and the program's prefix; file and data errors expect status 1
// and no prefix.
const LanguageCase kLanguageCases[] = {
    {"UnknownOption", [](const TempDir &) { return std::vector<std::string>{"--bogus", kOldSample, kNewSample}; }, 2,
     [](const TempDir &) { return "squadlens-report: неизвестный параметр «--bogus»"; },
     [](const TempDir &) { return "squadlens-report: unknown option '--bogus'"; }},
    {"UnknownFormat", [](const TempDir &) { return std::vector<std::string>{"--format", "xml", kOldSample, kNewSample}; },
     2, [](const TempDir &) { return "squadlens-report: неизвестный формат «xml»"; },
     [](const TempDir &) { return "squadlens-report: unknown format 'xml'"; }},
    {"UnknownTable",
     [](const TempDir &) { return std::vector<std::string>{"--format", "csv", "--table=x", kOldSample, kNewSample}; }, 2,
     [](const TempDir &) { return "squadlens-report: неизвестная таблица «x»"; },
     [](const TempDir &) { return "squadlens-report: unknown table 'x'"; }},
    // The --lang given after the wrong one still counts.
    {"UnknownLanguage", [](const TempDir &) { return std::vector<std::string>{"--lang", "fr", kOldSample, kNewSample}; },
     2, [](const TempDir &) { return "squadlens-report: неизвестный язык «fr»"; },
     [](const TempDir &) { return "squadlens-report: unknown language 'fr'"; }},
    {"OptionWithoutValue", [](const TempDir &) { return std::vector<std::string>{kOldSample, kNewSample, "-o"}; }, 2,
     [](const TempDir &) { return "squadlens-report: параметру -o нужно значение"; },
     [](const TempDir &) { return "squadlens-report: option -o needs a value"; }, true},
    {"EmptyOutputName", [](const TempDir &) { return std::vector<std::string>{"-o", "", kOldSample, kNewSample}; }, 2,
     [](const TempDir &) { return "squadlens-report: пустое имя файла отчёта"; },
     [](const TempDir &) { return "squadlens-report: the output file name is empty"; }},
    {"OneTeamFile", [](const TempDir &) { return std::vector<std::string>{kOldSample}; }, 2,
     [](const TempDir &) { return "squadlens-report: нужны два файла команды, OLD и NEW"; },
     [](const TempDir &) { return "squadlens-report: two team files are needed, OLD and NEW"; }},
    {"EmptyTeamFileName", [](const TempDir &) { return std::vector<std::string>{"", kNewSample}; }, 2,
     [](const TempDir &) { return "squadlens-report: пустое имя файла команды"; },
     [](const TempDir &) { return "squadlens-report: a team file name is empty"; }},
    {"TableOfText", [](const TempDir &) { return std::vector<std::string>{"--table", "value", kOldSample, kNewSample}; },
     2, [](const TempDir &) { return "squadlens-report: --table сочетается только с --format csv или tsv"; },
     [](const TempDir &) { return "squadlens-report: --table goes with --format csv or tsv only"; }},
    {"TableOfTsv",
     [](const TempDir &) {
         // TSV accepts --table, but only with overview.
         return std::vector<std::string>{"--format", "tsv", "--table", "value", kOldSample, kNewSample};
     },
     2, [](const TempDir &) { return "squadlens-report: --format tsv принимает только --table overview"; },
     [](const TempDir &) { return "squadlens-report: --format tsv takes --table overview only"; }},
    {"HistoryOfNothing", [](const TempDir &) { return std::vector<std::string>{"--history"}; }, 2,
     [](const TempDir &) { return "squadlens-report: для --history нужна папка или файлы команды"; },
     [](const TempDir &) { return "squadlens-report: --history needs a folder or team files"; }},
    {"ProgressWithoutHistory",
     [](const TempDir &) { return std::vector<std::string>{"--table", "progress", kOldSample, kNewSample}; }, 2,
     [](const TempDir &) { return "squadlens-report: --table progress сочетается только с --history"; },
     [](const TempDir &) { return "squadlens-report: --table progress goes with --history only"; }},
    {"HistoryWithTable",
     [](const TempDir &d) { return std::vector<std::string>{"--history", "--table", "value", d.path()}; }, 2,
     [](const TempDir &) { return "squadlens-report: с --history --table принимает только progress"; },
     [](const TempDir &) { return "squadlens-report: with --history, --table takes progress only"; }},
    {"HistoryOfOneSnapshot",
     [](const TempDir &d) { return std::vector<std::string>{"--history", d.put("a.dat", oldFile())}; }, 1,
     [](const TempDir &) { return "squadlens-report: для истории нужны два снимка одного клуба, а загружен только один"; },
     [](const TempDir &) { return "squadlens-report: a history needs two snapshots of one club, and 1 was loaded"; }},
    {"HistoryOfNoSnapshot", [](const TempDir &d) { return std::vector<std::string>{"--history", d.path()}; }, 1,
     [](const TempDir &) { return "squadlens-report: для истории нужны два снимка одного клуба, а не загружено ни одного"; },
     [](const TempDir &) { return "squadlens-report: a history needs two snapshots of one club, and 0 were loaded"; }},
    {"MissingFile", [](const TempDir &d) { return std::vector<std::string>{d.file("gone.dat"), kNewSample}; }, 1,
     [](const TempDir &d) { return "Не удаётся открыть файл " + d.file("gone.dat") + "."; },
     [](const TempDir &d) { return "Cannot open file " + d.file("gone.dat") + "."; }},
    {"IdThatIsNoNumber",
     [](const TempDir &d) { return std::vector<std::string>{d.put("o.dat", oldFile()), d.put("n.dat", player5("id", "x2"))}; },
     1, [](const TempDir &) { return "«x2» не является целым числом."; },
     [](const TempDir &) { return "'x2' is not a valid integer value."; }},
    {"RatingThatIsNoNumber",
     [](const TempDir &d) {
         // "5x" alone fails as a number, so the message quotes it unchanged.
         return std::vector<std::string>{d.put("o.dat", oldFile()), d.put("n.dat", player5("rating", "5x"))};
     },
     1, [](const TempDir &) { return "«5x» не является числом."; },
     [](const TempDir &) { return "'5x' is not a valid floating point value."; }},
    {"DateThatIsNoDate",
     [](const TempDir &d) {
         // Well-formed digits, but 31 February is no real day, so the date is still rejected.
         return std::vector<std::string>{d.put("o.dat", oldFile(squad(), "31.02.2025")), d.put("n.dat", newFile())};
     },
     1, [](const TempDir &) { return "«31.02.2025» не является датой."; },
     [](const TempDir &) { return "'31.02.2025' is not a valid date and time."; }},
    {"OutputIsAnInput",
     [](const TempDir &d) {
         const std::string old = d.put("o.dat", oldFile());
         // The output file is also the first input; this is wrong usage, found before any file is
         // written.
         return std::vector<std::string>{"-o", old, old, d.put("n.dat", newFile())};
     },
     2, [](const TempDir &d) { return "squadlens-report: -o указывает на входной файл " + d.file("o.dat"); },
     [](const TempDir &d) { return "squadlens-report: -o names an input file: " + d.file("o.dat"); }},
    {"OutputNowhere",
     [](const TempDir &d) { return std::vector<std::string>{"-o", d.file("no/such/x.tsv"), kOldSample, kNewSample}; }, 1,
     [](const TempDir &d) { return "Не удаётся создать файл " + d.file("no/such/x.tsv") + "."; },
     [](const TempDir &d) { return "Cannot create file " + d.file("no/such/x.tsv") + "."; }},
};

TEST(RunReport, MessagesAreRussianByDefaultAndEnglishUnderLangEn)
{
    for (const LanguageCase &c : kLanguageCases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        // Built once, so both runs use the same arguments and files.
        const std::vector<std::string> args = c.args(dir);
        const Outcome russian = runReport(args);
        EXPECT_EQ(russian.status, c.status);
        EXPECT_EQ(firstLine(russian.err), c.russian(dir)) << russian.err;

        std::vector<std::string> inEnglish = args;
        // Adds --lang en without otherwise changing the arguments.
        inEnglish.insert(c.langFirst ? inEnglish.begin() : inEnglish.end(), {"--lang", "en"});
        const Outcome english = runReport(inEnglish);
        EXPECT_EQ(english.status, c.status);
        // Only the first line is compared, since some messages are followed by the usage text.
        EXPECT_EQ(firstLine(english.err), c.english(dir)) << english.err;
        // Nothing of the report is written either way.
        EXPECT_EQ(russian.out, "");
        EXPECT_EQ(english.out, "");
    }
}

} // namespace
