// squadlens-report --history: a season's history in the four formats, and
// the exit statuses.

#include "report/run_report.h"

#include "report_test_support.h"
#include "report/writers.h"

#include <gtest/gtest.h>

#include <clocale>

#include <algorithm>
#include <functional>
#include <sstream>

using namespace report_test;

namespace {

// Folder of the sample season in the source tree. The SampleSeason and HistoryBinary tests read
// from it and never write into it.
const std::string kSampleSeason = kSourceDir + "/examples/season";

// Starts each new search one byte past the last hit, so overlapping occurrences all count: "aaa"
// holds "aa" twice.
std::size_t count(const std::string &text, const std::string &piece)
{
    std::size_t n = 0;
    for (std::size_t i = text.find(piece); i != std::string::npos; i = text.find(piece, i + 1))
        ++n;
    return n;
}

// Splits at each end marker. A last piece with no marker after it is kept, but a text ending in
// the marker gives no empty last line, so "a\nb\n" and "a\nb" both give {"a", "b"}. The CSV checks
// pass "\r\n", so records split only at CRLF.
std::vector<std::string> linesOf(const std::string &text, const std::string &end = "\n")
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// Gives the player forty skill texts from skillTexts and replaces the first. The first skill
// column then tells the rows apart, and player 101 gets a known skill change from 07 to 42.
PlayerLine withSkills(PlayerLine p, const std::string &first)
{
    p.skills = skillTexts(40, 0);
    p.skills[0] = first;
    return p;
}

// Two weeks of a small club: one player stays (his rating and money move),
// one leaves, one arrives; one name holds a TAB, another would run as a
// formula; a broken file and a file of another club lie beside them.
class SmallSeason : public testing::Test {
protected:
    // Inside w2 player 103 comes before 101, and the expected TSV and CSV rows for 08.07.2025 keep
    // that order.
    SmallSeason()
    {
        dir.put("w1.dat",
                teamFile("77", "Клуб", "01.07.2025",
                         {withSkills({"101", "Иван\tПервый", "GK", "700000", "60.5", "5000"}, "07"),
                          withSkills({"102", "=Пётр", "CD", "450000", "52.25", "3500"}, "41")}));
        dir.put("w2.dat",
                teamFile("77", "Клуб", "08.07.2025",
                         {withSkills({"103", "Глеб Новый", "FW", "300000", "49.00", "2000"}, "35"),
                          withSkills({"101", "Иван\tПервый", "GK", "725000", "61.25", "5500"}, "42")}));
        // Neither broken.dat (not a team file) nor other.dat (club 88) belongs to club 77's
        // season, so each format must name both with a reason.
        dir.put("broken.dat", "1/\r\n");
        dir.put("other.dat", teamFile("88", "Чужие", "15.07.2025",
                                      {{"201", "Чужой", "GK", "500000", "55.00", "4000", skillTexts(40, 0)}}));
    }
    // Each test gets a new fixture and a new folder, so a file one test adds (w3.dat, w4.dat)
    // never reaches another test.
    TempDir dir;
};

// Names of the 24 skill columns that end the TSV and CSV header. The CSV test turns its tabs into
// commas.
const std::string kHeaderTail = "Навесы\tИгра головой\tУдар\tДальний удар\tДриблинг\tОпека\tПас\tПенальти\t"
                                "Штрафной удар\tУгловой удар\tОтбор\tТехника\tВыбор позиции\tРаботоспособность\t"
                                "Скорость\tМощь\tВыносливость\tВидение поля\tКонтроль мяча\tЛидерство\t"
                                "Выбор позиции (вр)\tРеакция (вр)\tИгра на выходах (вр)\tИгра руками (вр)";

// Builds 24 cells to match kHeaderTail: the given first value, then 23 cells of "40", joined by
// the separator. For example skillCells("07", '\t') gives "07\t40\t…\t40".
std::string skillCells(const std::string &first, char separator)
{
    std::string cells = first;
    for (int k = 1; k < 24; ++k)
        cells += separator + std::string("40");
    return cells;
}

TEST_F(SmallSeason, TsvHasOneExactRowPerPlayerPerDateThenTheFilesLeftOut)
{
    // Passes the folder as the operand, so all four files in it are read.
    const Outcome run = runReport({"--history", "--format", "tsv", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // A tab in a name is written as a backslash and "t" so it cannot split a cell. Ratings keep
    // the file's digits with a decimal comma (60.5 becomes 60,5, 49.00 becomes 49,00). Money is
    // not grouped, and "=Пётр" stays unchanged in TSV.
    const std::string expected =
        "# history\n"
        "Дата\tID\tИгрок\tПоз.\tРУ\tСтоимость\tЗП\t" + kHeaderTail + "\n"
        "01.07.2025\t101\tИван\\tПервый\tGK\t60,5\t700000\t5000\t" + skillCells("07", '\t') + "\n"
        "01.07.2025\t102\t=Пётр\tCD\t52,25\t450000\t3500\t" + skillCells("41", '\t') + "\n"
        "08.07.2025\t103\tГлеб Новый\tFW\t49,00\t300000\t2000\t" + skillCells("35", '\t') + "\n"
        "08.07.2025\t101\tИван\\tПервый\tGK\t61,25\t725000\t5500\t" + skillCells("42", '\t') + "\n"
        "# left out\n"
        "Файл\tПричина\n" +
        dir.file("broken.dat") + "\tНеверный файл команды\n" +
        dir.file("other.dat") + "\tФайл другого клуба: «Чужие» (88)\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(SmallSeason, CsvHasTheSameRowsQuotedAndDefused)
{
    const Outcome run = runReport({"--history", "--format", "csv", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string header = "Дата\tID\tИгрок\tПоз.\tРУ\tСтоимость\tЗП\t" + kHeaderTail;
    // The CSV header is the TSV header with commas. Unlike TSV, CSV has no "# history" line.
    std::replace(header.begin(), header.end(), '\t', ',');
    // In CSV the tab stays raw inside the field. A leading '=' gets an apostrophe, and
    // decimal-comma numbers are quoted because the comma is the separator. Records end in CRLF,
    // and an empty record stands where TSV writes "# left out".
    const std::string expected =
        header + "\r\n"
        "01.07.2025,101,Иван\tПервый,GK,\"60,5\",700000,5000," + skillCells("07", ',') + "\r\n"
        "01.07.2025,102,'=Пётр,CD,\"52,25\",450000,3500," + skillCells("41", ',') + "\r\n"
        "08.07.2025,103,Глеб Новый,FW,\"49,00\",300000,2000," + skillCells("35", ',') + "\r\n"
        "08.07.2025,101,Иван\tПервый,GK,\"61,25\",725000,5500," + skillCells("42", ',') + "\r\n"
        "\r\n"
        "Файл,Причина\r\n" +
        dir.file("broken.dat") + ",Неверный файл команды\r\n" +
        dir.file("other.dat") + ",Файл другого клуба: «Чужие» (88)\r\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(SmallSeason, TextListsTheSquadByDateAndShowsControlCharactersAsPictures)
{
    // The operands are given newest first, plus a file that does not exist. The listing still runs
    // by date. Only missing.dat is left out, because broken.dat and other.dat are not named.
    const Outcome run = runReport({"--history", dir.file("w2.dat"), dir.file("w1.dat"), dir.file("missing.dat")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Worked values: (60,5 + 52,25) / 2 = 56,375, shown as 56,38; 700.000 + 450.000 = 1.150.000;
    // 5.000 + 3.500 = 8.500. For the second date, (49 + 61,25) / 2 = 55,125 gives 55,13. The text
    // format groups money with dots.
    const std::string expected = "Клуб (77): 01.07.2025 — 08.07.2025, снимков: 2\n"
                                 "\n"
                                 "Дата        Файл    Игроков  Средний РУ  Общая стоимость  Общая ЗП\n"
                                 "----------  ------  -------  ----------  ---------------  --------\n"
                                 "01.07.2025  w1.dat        2       56,38        1.150.000     8.500\n"
                                 "08.07.2025  w2.dat        2       55,13        1.025.000     7.500\n"
                                 "\n"
                                 "Не вошли в сезон\n"
                                 "Файл" + std::string(dir.file("missing.dat").size() - 2, ' ') + "Причина\n" +
                                 std::string(dir.file("missing.dat").size(), '-') + "  -------\n" +
                                 dir.file("missing.dat") + "  Не удаётся открыть файл " + dir.file("missing.dat") + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST_F(SmallSeason, HtmlIsOneWellFormedPageWithChartsTablesAndTheFilesLeftOut)
{
    // The third snapshot keeps 101 with rating 63.00 and brings 104, whose name holds markup.
    dir.put("w3.dat", teamFile("77", "Клуб", "15.07.2025",
                               {{"101", "Иван\tПервый", "GK", "725000", "63.00", "5500", skillTexts(40, 0)},
                                {"104", "<b>Жирный", "CM", "100000", "40.00", "1000", skillTexts(40, 0)}}));
    const Outcome run = runReport({"--history", "--format", "html", dir.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string &page = run.out;
    // The page must start with this exact prologue, with Russian as its language and UTF-8 as its
    // charset.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
    EXPECT_EQ(nestingFault(page), "");
    // The page must load nothing from outside: no scripts, links, style imports or URLs.
    for (const char *outside : {"<script", "src=", "href=", "url(", "@import", "http:", "https:"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("<title>Vantor Squadlens: Клуб (77): 01.07.2025 — 15.07.2025</title>"), std::string::npos);

    // Four squad charts and one per player: each a line through the dates
    // he was in the squad. The player who left after one date has a point
    // and no line.
    EXPECT_EQ(count(page, "<svg class=\"line\""), 4u + 4u);
    // Only 101 is in more than one snapshot (all three). 102, 103 and 104 each appear once, so
    // there are four squad polylines plus one.
    EXPECT_EQ(count(page, "<polyline"), 4u + 1u);
    for (const char *caption : {"Средний РУ", "Общая стоимость", "Общая ЗП", "Игроков"})
        EXPECT_NE(page.find("<h3>" + std::string(caption) + "</h3>"), std::string::npos) << caption;

    // The players' table: first and last date, the change painted as the
    // comparison paints it (a rising rating and value on pale green, a
    // rising salary on pale red).
    EXPECT_NE(page.find("<tr><td>Иван␉Первый</td><td>GK</td><td class=\"n\">101</td><td>01.07.2025</td>"
                        "<td>15.07.2025</td><td class=\"n\">60,5</td><td class=\"n\">63,00</td>"
                        "<td class=\"n\" style=\"background-color:#baf0b3;\">2,5</td>"
                        "<td class=\"n\">700.000</td><td class=\"n\">725.000</td>"
                        "<td class=\"n\" style=\"background-color:#baf0b3;\">25.000</td>"
                        "<td class=\"n\">5.000</td><td class=\"n\">5.500</td>"
                        "<td class=\"n\" style=\"background-color:#ffb0b0;\">500</td></tr>"),
              std::string::npos);
    // The name's markup is escaped in the players' table.
    EXPECT_NE(page.find("<td>&lt;b&gt;Жирный</td>"), std::string::npos);
    // No raw "<b>" anywhere, so the name is escaped in chart labels and headings as well.
    EXPECT_EQ(page.find("<b>"), std::string::npos);

    // broken.dat's path and reason form one row of the left-out table.
    EXPECT_NE(page.find("<td>" + dir.file("broken.dat") + "</td><td>Неверный файл команды</td>"),
              std::string::npos);
}

// The sample season of examples/season: twelve weekly snapshots (two of them
// zipped), a file of another club and a broken one.
// The window sets the process's locale from the desktop's; a decimal comma
// there must not reach the charts' coordinates.
// A file whose ratings add up beyond single precision is left out, so that
// no format writes a NaN or an infinity for the squad or for a player.
TEST_F(SmallSeason, NoFormatHoldsANonFiniteNumberOfRatingsTooGreatToAdd)
{
    // One rating of 3.0E38 fits in single precision, but two of them add up past its largest
    // value. So only w3's sum overflows, while w4 holds one such rating.
    dir.put("w3.dat", teamFile("77", "Клуб", "15.07.2025",
                               {{"101", "Иван", "GK", "700000", "3.0E38", "5000", skillTexts(40, 0)},
                                {"102", "Пётр", "CD", "450000", "3.0E38", "3500", skillTexts(40, 0)}}));
    dir.put("w4.dat", teamFile("77", "Клуб", "22.07.2025",
                               {{"101", "Иван", "GK", "700000", "3.0E38", "5000", skillTexts(40, 0)}}));
    for (const char *format : {"text", "tsv", "csv", "html"}) {
        SCOPED_TRACE(format);
        const Outcome run = runReport({"--history", "--format", format, dir.path()});
        ASSERT_EQ(run.status, 0) << run.err;
        // Lowercased byte by byte, so "NaN", "nan", "INF" and "Infinity" are all caught.
        std::string lower = run.out;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(lower.find("nan"), std::string::npos);
        EXPECT_EQ(lower.find("inf"), std::string::npos);
        // Each format must give the reason once, for the one file whose sum overflows.
        EXPECT_EQ(count(run.out, "Сумма рейтингов слишком велика"), 1u);
    }
}

TEST_F(SmallSeason, HtmlChartsDoNotFollowTheProcessLocale)
{
    // This run in the test's starting locale is the reference output.
    const Outcome plain = runReport({"--history", "--format", "html", dir.path()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Makes sure a chart is on the page, so the comparison covers chart coordinates.
    EXPECT_NE(plain.out.find("<polyline"), std::string::npos);
    // Copied into a string because the text setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping needs no restore.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma here";
    const Outcome russian = runReport({"--history", "--format", "html", dir.path()});
    // Restored before comparing, so the rest of the process runs in the saved locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(russian.out, plain.out);
}

TEST(SampleSeason, EveryFormatWritesEveryPlayerOfEveryWeek)
{
    const Outcome text = runReport({"--history", kSampleSeason});
    ASSERT_EQ(text.status, 0) << text.err;
    const auto listing = linesOf(text.out);
    // The first line names the club, the first and last dates and the snapshot count.
    EXPECT_EQ(listing[0], "ФК Заречье (4127): 01.07.2025 — 16.09.2025, снимков: 12");
    // week05.zip is an archive; it is read like a team file and lists 30 players.
    EXPECT_NE(text.out.find("29.07.2025  week05.zip       30"), std::string::npos) << text.out;
    // The other club's file and the broken copy are left out with their reasons.
    EXPECT_NE(text.out.find("/izluchina.dat    Файл другого клуба: «ФК Излучина» (5310)\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("/week07-copy.dat  Неверный файл команды\n"), std::string::npos) << text.out;

    // One row per player per date: the players of the twelve snapshots.
    std::size_t players = 0;
    for (std::size_t l = 4; l < 16; ++l) {
        std::istringstream row(listing[l]);
        std::string date, file;
        std::size_t count = 0;
        row >> date >> file >> count;
        players += count;
    }
    // The total number of player rows every format must hold.
    EXPECT_EQ(players, 361u);
    const Outcome csv = runReport({"--history", "--format", "csv", kSampleSeason});
    ASSERT_EQ(csv.status, 0);
    const auto records = linesOf(csv.out, "\r\n");
    // One header, one record per player per date, an empty record, the left-out header and the two
    // left-out files.
    ASSERT_EQ(records.size(), 1u + players + 1u + 1u + 2u);
    // The first record after the header has the first date, and record `players` is the last row,
    // with the last date.
    EXPECT_EQ(records[1].rfind("01.07.2025,", 0), 0u);
    EXPECT_EQ(records[players].rfind("16.09.2025,", 0), 0u);
    EXPECT_EQ(records[players + 1], "");

    const Outcome tsv = runReport({"--history", "--format", "tsv", kSampleSeason});
    ASSERT_EQ(tsv.status, 0);
    // "# history" and the header, the player rows, "# left out" and its header, and two files.
    EXPECT_EQ(linesOf(tsv.out).size(), 2u + players + 2u + 2u);

    const Outcome html = runReport({"--history", "--format", "html", kSampleSeason});
    ASSERT_EQ(html.status, 0);
    EXPECT_EQ(nestingFault(html.out), "");
    EXPECT_EQ(count(html.out, "<div class=\"player\">"), 33u); // 30, three arrivals
}

// One exit-status case, run through HistoryStatus.
struct StatusCase {
    std::string name;
    // A function, because the folder exists only inside the test. It writes its files into the
    // given TempDir and returns the command line.
    std::function<std::vector<std::string>(const TempDir &)> args;
    // 0 with two snapshots, 1 when fewer than two load or the output cannot be created, 2 for
    // wrong usage.
    int status;
    // Built from the same TempDir, so the expected paths match the ones used.
    std::function<std::string(const TempDir &)> err; // what standard error begins with
    // Lets gtest print a failing case by its name.
    friend std::ostream &operator<<(std::ostream &o, const StatusCase &c) { return o << c.name; }
};

// A one-player team file of club 77 at the given date. Two distinct dates make the two snapshots a
// history needs.
std::string club(const std::string &date)
{
    return teamFile("77", "Клуб", date, {{"101", "Иван", "GK", "500000", "55.00", "4000", skillTexts(40, 0)}});
}

// In the usage errors (status 2), the message is followed by the usage text. Failures that load
// too few snapshots list the left-out files after the message.
const StatusCase kStatusCases[] = {
    {"TwoSnapshots",
     [](const TempDir &d) {
         d.put("a.dat", club("01.07.2025"));
         d.put("b.dat", club("08.07.2025"));
         return std::vector<std::string>{"--history", d.path()};
     },
     0, [](const TempDir &) { return ""; }},
    {"FoldersAndFilesTogether",
     [](const TempDir &d) {
         // A subfolder given as one operand and a file given as another; both feed the same
         // season.
         fs::create_directory(d.file("x"));
         d.put("x/a.dat", club("01.07.2025"));
         // put returns the written file's path, so it can be an operand directly.
         return std::vector<std::string>{"--history", d.file("x"), d.put("b.dat", club("08.07.2025"))};
     },
     0, [](const TempDir &) { return ""; }},
    {"OneSnapshotAndTheOthersLeftOut",
     [](const TempDir &d) {
         // a.dat and b.dat share a date, so only one becomes a snapshot. The other is left out
         // with the reason shown below.
         d.put("a.dat", club("01.07.2025"));
         d.put("b.dat", club("01.07.2025"));
         // Not a team file, so it is left out as invalid.
         d.put("c.dat", "garbage");
         return std::vector<std::string>{"--history", "--format", "html", d.path()};
     },
     1,
     [](const TempDir &d) {
         return "squadlens-report: для истории нужны два снимка одного клуба, а загружен только один\n" +
                d.file("a.dat") + ": Снимок той же даты 01.07.2025, что и b.dat, изменённый позже\n" +
                d.file("c.dat") + ": Неверный файл команды\n";
     }},
    {"EmptyFolder", [](const TempDir &d) { return std::vector<std::string>{"--history", d.path()}; }, 1,
     [](const TempDir &) { return "squadlens-report: для истории нужны два снимка одного клуба, а не загружено ни одного\n"; }},
    {"MissingOperand",
     [](const TempDir &d) {
         // A path that does not exist plus one real file: one snapshot, and the missing path is
         // named.
         return std::vector<std::string>{"--history", d.file("nowhere"), d.put("a.dat", club("01.07.2025"))};
     },
     1,
     [](const TempDir &d) {
         return "squadlens-report: для истории нужны два снимка одного клуба, а загружен только один\n" +
                d.file("nowhere") + ": Не удаётся открыть файл " + d.file("nowhere") + "\n";
     }},
    {"NoOperand", [](const TempDir &) { return std::vector<std::string>{"--history"}; }, 2,
     [](const TempDir &) { return "squadlens-report: для --history нужна папка или файлы команды\nИспользование: "; }},
    {"TableOption",
     [](const TempDir &d) { return std::vector<std::string>{"--history", "--format", "csv", "--table", "value", d.path()}; },
     2, [](const TempDir &) { return "squadlens-report: с --history --table принимает только progress\nИспользование: "; }},
    {"UnknownFormat", [](const TempDir &d) { return std::vector<std::string>{"--history", "--format", "xml", d.path()}; },
     2, [](const TempDir &) { return "squadlens-report: неизвестный формат «xml»\nИспользование: "; }},
    {"EmptyOperand", [](const TempDir &d) { return std::vector<std::string>{"--history", d.path(), ""}; }, 2,
     [](const TempDir &) { return "squadlens-report: пустое имя файла команды\nИспользование: "; }},
    {"OutputNowhere",
     [](const TempDir &d) {
         d.put("a.dat", club("01.07.2025"));
         d.put("b.dat", club("08.07.2025"));
         // -o names a file in folders that do not exist, so the run fails with status 1 even
         // though the history itself is fine.
         return std::vector<std::string>{"--history", "-o", d.file("no/such/folder/out.csv"), d.path()};
     },
     1, [](const TempDir &d) { return "Не удаётся создать файл " + d.file("no/such/folder/out.csv") + ".\n"; }},
};

class HistoryStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(HistoryStatus, IsZeroForTwoSnapshotsOneForFewerAndTwoForWrongUsage)
{
    TempDir dir;
    // args writes the case's files into dir before the report runs.
    const Outcome run = runReport(GetParam().args(dir));
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    const std::string err = GetParam().err(dir);
    // Only the start of standard error is compared, so the usage text after a message is not
    // pinned.
    EXPECT_EQ(run.err.substr(0, err.size()), err);
    // A failing run must leave standard output empty.
    if (run.status != 0) {
        EXPECT_EQ(run.out, "");
    }
}

// Case names become test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryStatus, testing::ValuesIn(kStatusCases),
                         [](const auto &info) { return info.param.name; });

// The executable: its checked standard output, archives unpacked into a
// folder that is gone afterwards, and -o replacing a file only once the
// report is complete.
TEST(HistoryBinary, WritesToStandardOutputOrTheOutputFileAndLeavesNothingBehind)
{
    TempDir tmp;
    // TMPDIR points at an empty folder, where the archives are unpacked for scratch.
    const Outcome run = runBinary({"--history", "--format", "tsv", kSampleSeason}, "TMPDIR=" + shellQuote(tmp.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("# history\n", 0), 0u);
    // Dates from week05.zip and WEEK11.ZIP show that archives with either letter case are read.
    EXPECT_NE(run.out.find("\n29.07.2025\t"), std::string::npos); // week05.zip
    EXPECT_NE(run.out.find("\n09.09.2025\t"), std::string::npos); // WEEK11.ZIP
    // Still empty after the run, so the scratch folder was removed.
    EXPECT_TRUE(fs::is_empty(tmp.path()));

    // The target already holds text, to show a failed run does not touch it.
    const std::string target = tmp.put("history.html", "an earlier report");
    // A single file cannot make a history, so this run fails.
    const Outcome failed = runBinary({"--history", "-o", target, kSampleSeason + "/week01.dat"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(readFile(target), "an earlier report");
    // Succeeds, writes nothing to standard output, and replaces the earlier text.
    const Outcome written = runBinary({"--history", "--format", "html", "-o", target, kSampleSeason});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readFile(target).rfind("<!DOCTYPE html>", 0), 0u);
}

// With no scratch folder to be had, neither the run's own in TMPDIR nor
// the one beside the executable, the archives of a season are left out with
// the reason and the team files make the history.
TEST(HistoryBinary, AnArchiveWithNoScratchFolderIsLeftOutAndTheRestIsWritten)
{
    TempDir tmp;
    // The binary is copied into tmp, so the folder beside the executable is tmp.
    const std::string binary = tmp.file("squadlens-report");
    fs::copy_file(kReportBinary, binary);
    // A plain file with this name stands where the scratch folder beside the executable would go.
    tmp.put("~tmp", "a file where the scratch folder would be");
    // TMPDIR names a file, so no scratch folder can be made there either.
    const std::string notAFolder = tmp.put("not-a-folder", "");
    // Runs through the shell, with standard output and standard error sent to files in tmp.
    const std::string command = "TMPDIR=" + shellQuote(notAFolder) + " " + shellQuote(binary) +
                                " --history --format tsv " + shellQuote(kSampleSeason + "/week01.dat") + " " +
                                shellQuote(kSampleSeason + "/week05.zip") + " " +
                                shellQuote(kSampleSeason + "/week02.dat") + " >" + shellQuote(tmp.file("out")) +
                                " 2>" + shellQuote(tmp.file("err"));
    // std::system returns the raw wait status.
    const int raw = std::system(command.c_str());
    // WEXITSTATUS is meaningful only when WIFEXITED is true.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << readFile(tmp.file("err"));
    const std::string out = readFile(tmp.file("out"));
    EXPECT_NE(out.find("\n01.07.2025\t"), std::string::npos);
    EXPECT_NE(out.find("\n08.07.2025\t"), std::string::npos);
    // The archive is named in the left-out list with the scratch-folder reason, while both team
    // files still give rows.
    EXPECT_NE(out.find(kSampleSeason + "/week05.zip\tНе удалось создать папку распаковки "), std::string::npos) << out;
}

} // namespace

namespace {

// The ranking of the sample season, byte for byte, in every format and in
// both languages' headers.
TEST(SampleSeason, TheProgressRankingIsWrittenExactlyInEveryFormat)
{
    struct Case {
        const char *lang, *format, *golden;
    };
    // Russian is checked in all four formats; English only in text and HTML.
    const Case cases[] = {
        {"ru", "text", "season-progress.txt"}, {"ru", "tsv", "season-progress.tsv"},
        {"ru", "csv", "season-progress.csv"},  {"ru", "html", "season-progress.html"},
        {"en", "text", "season-progress-en.txt"}, {"en", "html", "season-progress-en.html"},
    };
    for (const Case &c : cases) {
        const Outcome run =
            runReport({"--lang", c.lang, "--history", "--table", "progress", "--format", c.format, kSampleSeason});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // Golden files in tests/report/data must match the output byte for byte.
        EXPECT_EQ(run.out, readFile(kSourceDir + "/tests/report/data/" + c.golden)) << c.golden;
    }
}

// The one who gained the most comes first, the others in order of first
// appearance; each format escapes the file's texts as its history does.
TEST_F(SmallSeason, TheProgressRankingEscapesTheFilesTextsAsTheHistoryDoes)
{
    const Outcome tsv = runReport({"--history", "--table", "progress", "--format", "tsv", dir.path()});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    // Player 101 is in two snapshots one week apart, so Недель is 1,0. His first skill rises from
    // 07 to 42 (+35) and nothing falls. His rating goes from 60,5 to 61,25, a gain of 0,75 shown
    // as 0,8. В неделю is 35 / 1,0 = 35,00. Players seen on one date get zero weeks and all-zero
    // figures.
    EXPECT_EQ(tsv.out, "# progress\n"
                       "Игрок\tID\tПоз.\tЛиния\tДат\tС\tПо\tНедель\tРост скиллов\tПадение скиллов\tПрогресс РУ\t"
                       "В неделю\n"
                       "Иван\\tПервый\t101\tGK\tGK\t2\t01.07.2025\t08.07.2025\t1,0\t35\t0\t0,8\t35,00\n"
                       "=Пётр\t102\tCD\tзащ.\t1\t01.07.2025\t01.07.2025\t0,0\t0\t0\t0,0\t0,00\n"
                       "Глеб Новый\t103\tFW\tнап.\t1\t08.07.2025\t08.07.2025\t0,0\t0\t0\t0,0\t0,00\n");

    const Outcome csv = runReport({"--history", "--table", "progress", "--format", "csv", dir.path()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = linesOf(csv.out, "\r\n");
    // A header and three player rows.
    ASSERT_EQ(rows.size(), 4u);
    // As in the history, CSV keeps the tab raw, puts an apostrophe before "=", and quotes
    // decimal-comma numbers.
    EXPECT_EQ(rows[1], "Иван\tПервый,101,GK,GK,2,01.07.2025,08.07.2025,\"1,0\",35,0,\"0,8\",\"35,00\"");
    EXPECT_EQ(rows[2], "'=Пётр,102,CD,защ.,1,01.07.2025,01.07.2025,\"0,0\",0,0,\"0,0\",\"0,00\"");

    const Outcome text = runReport({"--history", "--table", "progress", dir.path()});
    ASSERT_EQ(text.status, 0) << text.err;
    // The text format shows the tab as the control picture ␉.
    EXPECT_NE(text.out.find("\nИван␉Первый  101  GK    GK"), std::string::npos) << text.out;

    const Outcome html = runReport({"--history", "--table", "progress", "--format", "html", dir.path()});
    ASSERT_EQ(html.status, 0) << html.err;
    // HTML leaves "=Пётр" unchanged.
    EXPECT_NE(html.out.find("<tr><td>=Пётр</td><td class=\"n\">102</td>"), std::string::npos) << html.out;
    // One row per player; the header row does not start with <td>.
    EXPECT_EQ(count(html.out, "<tr><td>"), 3u);
}

} // namespace

namespace {

// A folder of two clubs: the majority's season by default, the other's with
// --club, and a club none of the files is of named with the clubs found.
TEST(HistoryOfTwoClubs, TheClubIsChosenByItsIdAndAWrongIdNamesTheClubsFound)
{
    TempDir dir;
    // Two players with ids, names and positions only.
    const std::vector<PlayerLine> squad = {{"1", "Иванов", "GK"}, {"2", "Петров", "CD"}};
    // Club 77 has three files and club 88 has two.
    dir.put("a1.dat", teamFile("77", "Клуб", "01.07.2025", squad));
    dir.put("a2.dat", teamFile("77", "Клуб", "08.07.2025", squad));
    dir.put("a3.dat", teamFile("77", "Клуб", "15.07.2025", squad));
    dir.put("b1.dat", teamFile("88", "Чужие", "01.07.2025", squad));
    dir.put("b2.dat", teamFile("88", "Чужие", "22.07.2025", squad));

    const Outcome byDefault = runReport({"--history", dir.path()});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    // With no --club, the club with more files gives the season.
    EXPECT_EQ(linesOf(byDefault.out)[0], "Клуб (77): 01.07.2025 — 15.07.2025, снимков: 3");
    // Naming the majority club explicitly gives the same output.
    EXPECT_EQ(runReport({"--history", "--club", "77", dir.path()}).out, byDefault.out);

    // The "--club=88" form works too.
    const Outcome other = runReport({"--history", "--club=88", "--format", "tsv", dir.path()});
    ASSERT_EQ(other.status, 0) << other.err;
    // Two players per date, so two rows per date.
    EXPECT_EQ(count(other.out, "\n01.07.2025\t"), 2u);
    EXPECT_EQ(count(other.out, "\n22.07.2025\t"), 2u);
    // All three files of club 77 are left out as another club's.
    EXPECT_EQ(count(other.out, "\tФайл другого клуба: «Клуб» (77)\n"), 3u);
    const Outcome progress = runReport({"--history", "--club", "88", "--table", "progress", dir.path()});
    ASSERT_EQ(progress.status, 0) << progress.err;
    // The progress heading names the chosen club.
    EXPECT_EQ(linesOf(progress.out)[0], "Прогресс сезона: Чужие (88): 01.07.2025 — 22.07.2025");

    // No file is of club 5, so the run fails with status 1 and nothing on standard output.
    const Outcome wrong = runReport({"--history", "--club", "5", dir.path()});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out, "");
    // The message lists each club found with its file count.
    EXPECT_EQ(wrong.err, "squadlens-report: в файлах нет клуба 5; найдены: «Клуб» (77), файлов: 3; "
                         "«Чужие» (88), файлов: 2\n");
    const Outcome english = runReport({"--lang", "en", "--history", "--club", "5", dir.path()});
    EXPECT_EQ(english.status, 1);
    // The English message uses straight quotes around club names.
    EXPECT_EQ(english.err, "squadlens-report: no file is of club 5; found: \"Клуб\" (77), files: 3; "
                           "\"Чужие\" (88), files: 2\n");

    // A path that does not exist yields no clubs, and the message says so.
    const Outcome empty = runReport({"--history", "--club", "5", dir.file("nothing-here")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(linesOf(empty.err)[0], "squadlens-report: в файлах нет клуба 5; найдены: ни одного");

    // --club without --history is a usage error.
    const Outcome noHistory = runReport({"--club", "77", dir.file("a1.dat"), dir.file("a2.dat")});
    EXPECT_EQ(noHistory.status, 2);
    EXPECT_EQ(linesOf(noHistory.err)[0], "squadlens-report: --club сочетается только с --history");
    // An empty club id is a usage error.
    const Outcome noId = runReport({"--history", "--club", "", dir.path()});
    EXPECT_EQ(noId.status, 2);
    EXPECT_EQ(linesOf(noId.err)[0], "squadlens-report: пустой номер клуба");
}

} // namespace
