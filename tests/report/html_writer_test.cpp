/*
 * Checks the HTML page written for two snapshots of a squad. SampleHtml runs the report once per
 * suite on the sample old file and zipped new file, and keeps the page in a static pointer. Its
 * tests and the parameterised SampleCellColours cases, which inherit it, slice sections, rows and
 * charts out of that page with between, rowWith and count. They compare the slices with markup
 * built by td and the colour constants. The HtmlWriter tests build small reports with teamFile and
 * reportOf and call writeHtml directly, to check bar scaling, independence from stream and process
 * locales, escaping, and an empty report.
 */
#include "report/writers.h"

#include "core/cp1251.h"
#include "report_test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

using namespace report_test;
using namespace squadlens::report;
using squadlens::toCp1251;

namespace {

// Pale backgrounds mark change cells and bar fills; full colours mark texts, markers and bar
// strokes.
const std::string kPaleGreen = "#baf0b3", kPaleRed = "#ffb0b0", kGreen = "#008000",
                  kRed = "#ff0000", kBlue = "#0000ff";

// The text between the start of an element that begins with `start` and the
// next `end`.
std::string between(const std::string &html, const std::string &start, const std::string &end)
{
    const std::size_t from = html.find(start);
    if (from == std::string::npos)
        return {};
    // If end is not found, find gives npos and substr runs to the string's end. If start is not
    // found, the result is empty, which the tests assert against.
    return html.substr(from, html.find(end, from) - from);
}

// The table row that holds a cell with exactly this text.
std::string rowWith(const std::string &table, const std::string &cellText)
{
    // The ">" and "</td>" around the text make it match a whole cell, not text inside a longer
    // one.
    const std::size_t cell = table.find(">" + cellText + "</td>");
    if (cell == std::string::npos)
        return {};
    // Backs up to the start of the row that holds the cell.
    const std::size_t from = table.rfind("<tr>", cell);
    return table.substr(from, table.find("</tr>", cell) - from);
}

std::size_t count(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (std::size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1))
        ++n;
    return n;
}

std::string td(const std::string &style, const std::string &text)
{
    // An empty style gives a bare "<td>", as for an unstyled cell.
    return "<td" + (style.empty() ? "" : " style=\"" + style + "\"") + ">" + text + "</td>";
}

class SampleHtml : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Run through the command path, with the newer snapshot read from a zip archive.
        const Outcome run = runReport({"--format", "html", kOldSample, kNewSampleZip});
        ASSERT_EQ(run.status, 0) << run.err;
        // Kept on the heap in a static pointer so every test of the suite shares one run;
        // TearDownTestSuite deletes it.
        html = new std::string(run.out);
    }
    static void TearDownTestSuite() { delete html; }
    static std::string *html;
};
std::string *SampleHtml::html = nullptr;

TEST_F(SampleHtml, IsOneWellFormedPageWithoutScriptsOrOutsideFiles)
{
    const std::string &page = *html;
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">", 0), 0u);
    EXPECT_EQ(nestingFault(page), "");
    for (const char *outside : {"<script", "src=", "href=", "url(", "@import", "http:", "https:"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // The title names both snapshots by club and date.
    EXPECT_NE(page.find("<title>Vantor Squadlens: ФК Заречье от 01.07.2025 — ФК Заречье от 01.07.2026</title>"),
              std::string::npos);
}

TEST_F(SampleHtml, SummaryStripStandsUnderTheTitle)
{
    // 16 rose, 10 fell and 1 stayed the same: 27 paired players, plus 3 who left and 3 who
    // arrived.
    EXPECT_NE(html->find("</h1>\n<p class=\"strip\">Игроков: 27 · выросли 16, упали 10, без изменений 1 · ушли 3, "
                         "пришли 3<br>Скиллы: +727 / −386<br>РУ по линиям: GK +0,28, защ. +0,50, полуз. −0,02, нап. "
                         "+1,25</p>\n<section id=\"rating\">"),
              std::string::npos);
}

TEST_F(SampleHtml, SummaryTablesHaveHeaderRowsAndEveryPlayerRow)
{
    for (const char *id : {"rating", "value", "salary"}) {
        // Each summary table is its own section, cut out up to the section's end.
        const std::string table = between(*html, std::string("<section id=\"") + id + "\">", "</section>");
        ASSERT_FALSE(table.empty()) << id;
        EXPECT_EQ(count(table, "<thead>"), 1u) << id;
        // Five header cells: player, position, the two dates and one more.
        EXPECT_EQ(count(table, "<th>"), 5u) << id;
        EXPECT_NE(table.find("<th>Игрок</th><th>Поз.</th><th>01.07.2025</th><th>01.07.2026</th>"),
                  std::string::npos)
            << id;
        EXPECT_EQ(count(table, "<tr>"), 35u) << id; // header, 33 players, totals
    }
}

// The section id, the exact text of one cell in the row, and markup that must appear somewhere in
// that row.
struct CellCase {
    std::string section, player, cell;
    friend std::ostream &operator<<(std::ostream &o, const CellCase &c) { return o << c.section << ": " << c.player; }
};

// Inherits SampleHtml so every case reads the page built once by the suite.
class SampleCellColours : public SampleHtml, public testing::WithParamInterface<CellCase> {};

TEST_P(SampleCellColours, FollowTheWindowsPaintRules)
{
    const std::string table = between(*html, "<section id=\"" + GetParam().section + "\">", "</section>");
    // Finds the row by the player's name, or by a totals label such as "Средний РУ:".
    const std::string row = rowWith(table, GetParam().player);
    ASSERT_FALSE(row.empty()) << GetParam().player;
    EXPECT_NE(row.find(GetParam().cell), std::string::npos) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleCellColours,
    testing::Values(
        // Names left, positions centred, figures right; markers in colour.
        CellCase{"rating", "Лев Ночевкин",
                 td("text-align:left;", "Лев Ночевкин") + td("text-align:center;", "GK") +
                     td("text-align:right;", "59,06") + td("text-align:right;color:" + kRed + ";", "покинул клуб") +
                     td("text-align:right;", "n/a")},
        CellCase{"value", "Глеб Моховиков",
                 td("text-align:right;color:" + kGreen + ";", "новичок клуба") +
                     td("text-align:right;", "1.485.000") + td("text-align:right;", "n/a")},
        // Rating and value: a rise is good, a fall bad, zero unpainted.
        CellCase{"rating", "Яромир Мшистов", td("text-align:right;background-color:" + kPaleGreen + ";", "2,5")},
        CellCase{"rating", "Вадим Журавкин", td("text-align:right;background-color:" + kPaleRed + ";", "-3,9")},
        CellCase{"rating", "Мстислав Хвощёв", td("text-align:right;", "0,0")},
        CellCase{"rating", "Средний РУ:", td("text-align:right;background-color:" + kPaleGreen + ";", "0,83")},
        CellCase{"value", "Аким Кленовый", td("text-align:right;background-color:" + kPaleRed + ";", "-30.000")},
        CellCase{"value", "Общая стоимость:",
                 td("text-align:right;background-color:" + kPaleGreen + ";", "3.645.000")},
        // Salary: the colours swap; "0" is unpainted.
        CellCase{"salary", "Вадим Туманцев", td("text-align:right;background-color:" + kPaleGreen + ";", "-200")},
        CellCase{"salary", "Аким Кленовый", td("text-align:right;background-color:" + kPaleRed + ";", "500")},
        CellCase{"salary", "Святослав Ольховцев", td("text-align:right;", "0")},
        CellCase{"salary", "Общая ЗП:", td("text-align:right;background-color:" + kPaleRed + ";", "20.000")}));

TEST_F(SampleHtml, SkillsTablesAreColouredByPositionGroupAndProgress)
{
    const std::string skills = between(*html, "<section id=\"skills\">", "</section>");
    // One skills table per paired player: 16 + 10 + 1 = 27.
    EXPECT_EQ(count(skills, "<table class=\"skills\">"), 27u);
    EXPECT_EQ(count(skills, "<th>Скилл</th><th>01.07.2025</th><th>01.07.2026</th><th>Прогресс</th>"), 27u);

    // The goalkeeper's table, from his heading to its end.
    const std::string keeper = between(skills, "<h3>Аким Кленовый, GK</h3>", "</table>");
    // Goalkeeper: "Навесы" red, "Пенальти" green; nothing is blue.
    EXPECT_NE(keeper.find(td("color:" + kRed + ";", "Навесы") + td("color:" + kRed + ";", "32") +
                          td("color:" + kRed + ";", "30") + td("background-color:" + kPaleRed + ";", "-2")),
              std::string::npos)
        << keeper;
    EXPECT_NE(keeper.find(td("color:" + kGreen + ";", "Пенальти") + td("color:" + kGreen + ";", "46") +
                          td("color:" + kGreen + ";", "47") + td("background-color:" + kPaleGreen + ";", "1")),
              std::string::npos);
    EXPECT_NE(keeper.find(td("color:" + kRed + ";", "Игра головой") + td("color:" + kRed + ";", "29") +
                          td("color:" + kRed + ";", "29") + td("", "0")),
              std::string::npos);
    // Blue never appears in a goalkeeper's table.
    EXPECT_EQ(keeper.find(kBlue), std::string::npos);

    // A right midfielder: "Удар" blue.
    const std::string midfielder = between(skills, "<h3>Аким Филинов, RM</h3>", "</table>");
    EXPECT_NE(midfielder.find(td("color:" + kBlue + ";", "Удар")), std::string::npos) << midfielder;
    // The colours follow the old position: CD, a defender, though LD now.
    const std::string moved = between(skills, "<h3>Вадим Журавкин, CD</h3>", "</table>");
    EXPECT_NE(moved.find(td("color:" + kGreen + ";", "Опека")), std::string::npos) << moved;
}

TEST_F(SampleHtml, ChartsHaveABarPerChangedPairedPlayerInTheTablesColours)
{
    const std::string charts = between(*html, "<section id=\"charts\">", "</section>");
    // Two charts: rating first, then value.
    ASSERT_EQ(count(charts, "<svg"), 2u);
    const std::string rating = between(charts, "<svg", "</svg>");
    // The value chart is searched for after the first chart's end.
    const std::string value = between(charts.substr(charts.find("</svg>")), "<svg", "</svg>");

    // 27 paired players; one rating change rounds to 0,0 and gets no bar.
    EXPECT_EQ(count(rating, "<text"), 2u * 27);
    // Of the 27 rating changes one rounds to 0,0 and gets no bar.
    EXPECT_EQ(count(rating, "<rect"), 26u);
    EXPECT_EQ(count(value, "<rect"), 27u);
    EXPECT_EQ(rating.find("Лев Ночевкин"), std::string::npos); // a leaver has no bar

    const std::string good = "fill=\"" + kPaleGreen + "\" stroke=\"" + kGreen + "\"";
    const std::string bad = "fill=\"" + kPaleRed + "\" stroke=\"" + kRed + "\"";
    // A bar sits on the same line of markup as its name. A missing name gives an empty string, so
    // the find that follows fails.
    const auto barAfter = [](const std::string &chart, const std::string &name) {
        const std::size_t at = chart.find(">" + name + "</text>");
        return at == std::string::npos ? std::string() : chart.substr(at, chart.find('\n', at) - at);
    };
    EXPECT_NE(barAfter(rating, "Яромир Мшистов").find(good), std::string::npos);
    EXPECT_NE(barAfter(rating, "Вадим Журавкин").find(bad), std::string::npos);
    EXPECT_EQ(barAfter(rating, "Мстислав Хвощёв").find("<rect"), std::string::npos);
    EXPECT_NE(barAfter(value, "Платон Тростников").find(good), std::string::npos);
    EXPECT_NE(barAfter(value, "Мирон Ледянкин").find(bad), std::string::npos);
    EXPECT_NE(barAfter(value, "Мирон Ледянкин").find(">-335.000</text>"), std::string::npos);
    // Every rating bar is painted either as a gain or as a loss.
    EXPECT_EQ(count(rating, good) + count(rating, bad), 26u);
}

// The longest bar is the largest change; a bar of half the change is half as long.
TEST(HtmlWriter, BarsAreScaledToTheLargestChange)
{
    PlayerLine a{"1", "a", "GK", "2000000", "55.00", "4000", skillTexts(40, 0)},
        b{"2", "b", "GK", "500000", "55.00", "4000", skillTexts(40, 0)};
    const std::string oldBytes = teamFile("7", "Клуб", "01.07.2025", {a, b});
    // a falls from 2.000.000 to 1.000.000 (−1.000.000) and b rises from 500.000 to 1.000.000
    // (+500.000), so a's bar must be twice b's.
    a.value = "1000000";
    b.value = "1000000";
    std::ostringstream out;
    writeHtml(reportOf(oldBytes, teamFile("7", "Клуб", "01.07.2026", {a, b})), out);
    // Sliced from the value chart's heading, so only the value chart's rects are read.
    const std::string value = out.str().substr(out.str().find("Изменение стоимости"));
    const auto attribute = [&](std::size_t rect, const std::string &name) {
        // Skips the leading space, the name, '=' and the opening quote to reach the number.
        const std::size_t at = value.find(" " + name + "=\"", rect) + name.size() + 3;
        return std::stod(value.substr(at, value.find('"', at) - at));
    };
    std::vector<std::pair<double, double>> bars; // x and width of each bar
    for (std::size_t rect = value.find("<rect"); rect != std::string::npos; rect = value.find("<rect", rect + 1))
        bars.emplace_back(attribute(rect, "x"), attribute(rect, "width"));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_DOUBLE_EQ(bars[0].second, 2 * bars[1].second);
    // The negative bar ends where the positive one starts, at the zero line.
    EXPECT_DOUBLE_EQ(bars[0].first + bars[0].second, bars[1].first); // both meet at zero
}

// The caller's stream may group digits; the page's numbers never do.
TEST(HtmlWriter, NumbersDoNotFollowTheStreamsLocale)
{
    // A numpunct facet that groups digits by threes with commas.
    struct Grouping : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::vector<PlayerLine> older, newer;
    // Sixty players make the chart tall enough for a four-digit height, which grouping would turn
    // into "1,096".
    for (int i = 1; i <= 60; ++i) {
        const std::string id = std::to_string(i);
        older.push_back({id, "P" + id, "GK", "500000", "50.00", "4000", skillTexts(40, 0)});
        newer.push_back({id, "P" + id, "GK", "500000", "51.50", "4000", skillTexts(40, 0)});
    }
    const ReportData data =
        reportOf(teamFile("7", "Клуб", "01.07.2025", older), teamFile("7", "Клуб", "01.07.2026", newer));
    std::ostringstream plain, grouped;
    // The locale takes ownership of the facet and deletes it.
    grouped.imbue(std::locale(std::locale::classic(), new Grouping));
    writeHtml(data, plain);
    writeHtml(data, grouped);
    // The four-digit number is present in the plain output, so the grouped stream had something to
    // group.
    EXPECT_NE(plain.str().find("height=\"1096\""), std::string::npos);
    EXPECT_EQ(grouped.str(), plain.str());
}

// The window sets the process's locale from the desktop's; a decimal comma
// there must not reach the page's numbers.
TEST(HtmlWriter, NumbersDoNotFollowTheProcessLocale)
{
    PlayerLine a{"1", "a", "GK", "2000000", "55.00", "4000", skillTexts(40, 0)},
        b{"2", "b", "GK", "1000000", "55.00", "4000", skillTexts(40, 0)};
    const std::string oldBytes = teamFile("7", "Клуб", "01.07.2025", {a, b});
    a.value = "1000000";
    // a falls by 1.000.000 and b rises by 700.000, so b's bar is 0.7 of a's.
    b.value = "1700000";
    const ReportData data = reportOf(oldBytes, teamFile("7", "Клуб", "01.07.2026", {a, b}));
    std::ostringstream plain, russian;
    writeHtml(data, plain);
    EXPECT_NE(plain.str().find("width=\"193.2\""), std::string::npos); // 0.7 of the longest bar, 276
    // Copied because the text setlocale returns may be overwritten by the next setlocale call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma here";
    writeHtml(data, russian);
    // Restored before comparing, so later tests run in the saved locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(russian.str(), plain.str());
}

TEST(HtmlWriter, EscapesTextAndShowsControlCharacters)
{
    // Escapes all five characters special in HTML text and attributes.
    EXPECT_EQ(htmlEscape("<b>&\"'x"), "&lt;b&gt;&amp;&quot;&#39;x");

    // No "/" can stand in a name: it would end the field.
    PlayerLine p{"1", "<script>alert(1)<script>\tИгрок", "<GK>", "500000", "50.00", "4000", skillTexts(40, 0)};
    // Double quotes in a name must come out as &quot; in the skills heading.
    PlayerLine q{"2", "\"Иван\"", "GK", "500000", "50.00", "4000", skillTexts(40, 0)};
    const std::string oldBytes = teamFile("7", "Клуб", "01.07.2025", {p, q});
    // p's rating changes, so p gets a chart bar and its name also appears as chart text.
    p.rating = "51.50";
    const ReportData data =
        reportOf(oldBytes, teamFile("7", "Клуб", "01.07.2026", {p, q}), "<Клуб> & Co", "Клуб");
    std::ostringstream out;
    writeHtml(data, out);
    const std::string page = out.str();
    EXPECT_EQ(nestingFault(page), "");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("<h1>&lt;Клуб&gt; &amp; Co — Клуб</h1>"), std::string::npos);
    // The name is escaped, with its tab shown as ␉, in the table cell, the chart label and the
    // skills heading alike.
    EXPECT_NE(page.find(">&lt;script&gt;alert(1)&lt;script&gt;␉Игрок</td>"), std::string::npos);
    EXPECT_NE(page.find(">&lt;script&gt;alert(1)&lt;script&gt;␉Игрок</text>"), std::string::npos);
    EXPECT_NE(page.find("<h3>&lt;script&gt;alert(1)&lt;script&gt;␉Игрок, &lt;GK&gt;</h3>"), std::string::npos);
    EXPECT_NE(page.find("<h3>&quot;Иван&quot;, GK</h3>"), std::string::npos);
}

TEST(HtmlWriter, EmptyReportIsStillAWholePage)
{
    std::ostringstream out;
    // Both snapshots have no players.
    writeHtml(reportOf(teamFile("7", "Клуб", "01.07.2025", {}), teamFile("7", "Клуб", "01.07.2026", {})), out);
    EXPECT_EQ(nestingFault(out.str()), "");
    // With no players there are no charts.
    EXPECT_EQ(out.str().find("<svg"), std::string::npos);
    // Three tables remain.
    EXPECT_EQ(count(out.str(), "<table"), 3u);
    EXPECT_NE(out.str().find("<p class=\"strip\">Игроков: 0 · выросли 0, упали 0, без изменений 0 · ушли 0, пришли "
                             "0<br>Скиллы: 0 / 0<br>РУ по линиям: GK n/a, защ. n/a, полуз. n/a, нап. n/a</p>"),
              std::string::npos);
    // The page is still closed at the end.
    EXPECT_EQ(out.str().substr(out.str().size() - 8), "</html>\n");
}

} // namespace
