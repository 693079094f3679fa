/*
 * Tests the plain-text report. Each test either runs writeText on team files built in memory or
 * runs the whole program through runReport on the sample squads, then matches exact lines of the
 * output. The lines checked are the summary strip under the title, the rating, value and salary
 * pages, and the per-player skills pages. The strip's counts are also recomputed from the
 * comparison and from the colours the rating summary paints, so the strip and the pages must
 * agree. Column alignment is measured in characters with displayWidth.
 */
#include "report/writers.h"

#include "core/cp1251.h"
#include "report_test_support.h"
#include "report/cell_text.h"

#include <gtest/gtest.h>

using namespace report_test;
using namespace squadlens::report;
using squadlens::toCp1251;

namespace {

// Splits on '\n' and drops any text after the last newline, and a final newline adds no empty
// line: "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(TextWriter, AlignsColumnsByCharactersNotBytes)
{
    // A TAB in a name is shown, not obeyed.
    PlayerLine leaver{"1", "A\tB", "GK", "1000", "60.50", "10", skillTexts(40, 0)},
        ivan{"2", "Иван", "GK", "1000", "60.50", "10", skillTexts(40, 0)};
    // The old bytes are built before Иван's rating and first two skills change, so only the new
    // file carries 62.00, 42 and 39.
    const std::string oldBytes = teamFile("7", "Клуб", "01.07.2025", {leaver, ivan});
    ivan.rating = "62.00";
    ivan.skills[0] = "42";
    ivan.skills[1] = "39";
    std::ostringstream out;
    writeText(reportOf(oldBytes, teamFile("7", "Клуб", "01.07.2026", {ivan})), out);
    const std::string text = out.str();

    // rfind at position 0 only matches at the very start, so the strip must open the text. The
    // figures come from Иван alone: 62,00 − 60,50 = +1,50 for GK, skills +2 (40→42) and −1
    // (40→39). The leaver counts under ушли, not under Игроков.
    EXPECT_EQ(text.rfind("Клуб от 01.07.2025 — Клуб от 01.07.2026\n"
                         "Игроков: 1 · выросли 1, упали 0, без изменений 0 · ушли 1, пришли 0\n"
                         "Скиллы: +2 / −1\n"
                         "РУ по линиям: GK +1,50, защ. n/a, полуз. n/a, нап. n/a\n"
                         "\nРУ\n",
                         0),
              0u)
        << text;
    // Cyrillic letters take two bytes each in UTF-8, so padding by bytes would pull Иван's row out
    // of line. The player's progress shows one decimal (1,5) and the average row two (1,50). The
    // old average of 60,50 includes the leaver.
    EXPECT_NE(text.find("РУ\n"
                        "Игрок        Поз.  01.07.2025    01.07.2026  Прогресс\n"
                        "-----------  ----  ----------  ------------  --------\n"
                        "A␉B           GK        60,50  покинул клуб       n/a\n"
                        "Иван          GK        60,50         62,00       1,5\n"
                        "Средний РУ:             60,50         62,00      1,50\n"),
              std::string::npos)
        << text;
    // The skills page follows the order of the skill names, so Навесы and Игра головой carry the
    // changes and Удар stays at 0.
    EXPECT_NE(text.find("\nСкиллы: Иван, GK\n"
                        "Скилл                 01.07.2025  01.07.2026  Прогресс\n"
                        "--------------------  ----------  ----------  --------\n"
                        "Навесы                        40          42         2\n"
                        "Игра головой                  40          39        -1\n"
                        "Удар                          40          40         0\n"),
              std::string::npos)
        << text;
}

// The strip under the title agrees with the pages it sums up: the rating
// page's painted changes and the skills pages' progress.
TEST(TextWriter, SampleSquadsStripSumsUpThePages)
{
    // The sample squads hold players who rise, fall and stay level, plus leavers and newcomers, so
    // every count in the strip is nonzero except one.
    const Outcome run = runReport({kOldSample, kNewSample});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = linesOf(run.out);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Игроков: 27 · выросли 16, упали 10, без изменений 1 · ушли 3, пришли 3");
    EXPECT_EQ(lines[2], "Скиллы: +727 / −386");
    EXPECT_EQ(lines[3], "РУ по линиям: GK +0,28, защ. +0,50, полуз. −0,02, нап. +1,25");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "РУ");

    // This block recounts the strip's figures from the comparison itself, independently of the
    // text writer.
    const ReportData data = reportOf(readFile(kOldSample), readFile(kNewSample));
    const squadlens::Comparison &c = data.c();
    int risen = 0, fallen = 0;
    squadlens::RowTexts texts;
    for (int row = 1; row <= static_cast<int>(c.rows().size()); ++row) {
        // Rows are numbered from 1 through rows().size(); summaryRow fills texts with the cells
        // and the change for the rating table.
        squadlens::summaryRow(&c, squadlens::SummaryTable::Rating, data.dates, row, texts);
        const auto background =
            squadlens::summaryDrawCell(squadlens::SummaryTable::Rating, 4, row, texts.cell[4], texts.change).background;
        risen += background == squadlens::PaleGreen;
        fallen += background == squadlens::PaleRed;
    }
    EXPECT_EQ(risen, 16);
    EXPECT_EQ(fallen, 10);
    std::int64_t gained = 0, lost = 0;
    for (int k = 0; k < data.entries(); ++k) {
        const squadlens::SkillRows skills = c.skills(k);
        // A zero change goes to lost but adds nothing, so lost sums only the declines.
        for (const std::int64_t change : skills.progress)
            (change > 0 ? gained : lost) += change;
    }
    EXPECT_EQ(gained, 727);
    EXPECT_EQ(lost, -386);
}

TEST(TextWriter, SampleSquadsShowEveryPageWithItsDates)
{
    // This run uses the zipped new sample; the title pairs each file's team name with its date.
    const Outcome run = runReport({kOldSample, kNewSampleZip});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = linesOf(run.out);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0], "ФК Заречье от 01.07.2025 — ФК Заречье от 01.07.2026");

    // Returns lines.size() when the line is absent.
    const auto at = [&](const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto rating = at("РУ"), value = at("Стоимость"), salary = at("Зарплаты");
    const auto firstSkills = at("Скиллы: Аким Кленовый, GK");
    EXPECT_LT(rating, value);
    EXPECT_LT(value, salary);
    EXPECT_LT(salary, firstSkills);
    // Since rating < value < salary < firstSkills and firstSkills lies inside lines, the three
    // earlier titles were all found too.
    ASSERT_LT(firstSkills, static_cast<long>(lines.size()));

    EXPECT_EQ(lines[static_cast<std::size_t>(rating) + 1],
              "Игрок                  Поз.     01.07.2025    01.07.2026  Прогресс");
    EXPECT_LT(at("Лев Ночевкин            GK           59,06  покинул клуб       n/a"), value);
    EXPECT_LT(at("Глеб Моховиков          GK   новичок клуба         66,77       n/a"), value);
    // Each page ends with its total row, then a blank line, then the next page's title, so the
    // total sits two lines above that title.
    EXPECT_EQ(at("Средний РУ:                          59,67         60,49      0,83"), value - 2);
    EXPECT_EQ(at("Общая стоимость:                28.080.000    31.725.000  3.645.000"), salary - 2);
    EXPECT_EQ(at("Общая ЗП:                          217.600       237.600   20.000"), firstSkills - 2);
    // Under a skills title come the header, the rule, and then the first skill at offset 3.
    EXPECT_EQ(lines[static_cast<std::size_t>(firstSkills) + 1],
              "Скилл                 01.07.2025  01.07.2026  Прогресс");
    EXPECT_EQ(lines[static_cast<std::size_t>(firstSkills) + 3],
              "Навесы                        32          30        -2");

    // One skills page per player in both files: 30 old players, 3 leavers.
    // The summary strip's skills line above the pages begins alike.
    EXPECT_EQ(std::count_if(lines.begin() + salary, lines.end(),
                            [](const std::string &l) { return l.rfind("Скиллы: ", 0) == 0; }),
              27);
    // The count above starts at the salary title, which leaves out this strip line; the "+"
    // separates it from a page title.
    EXPECT_EQ(lines[2].rfind("Скиллы: +", 0), 0u) << lines[2];

    // Every table ends in a right-aligned column, so all its lines are as
    // wide as its rule, counted in characters.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A line starting with '-' is taken as a table rule. The inner loop walks from the header
        // just above it down to the blank line that ends the table.
        if (lines[i].empty() || lines[i][0] != '-')
            continue;
        // displayWidth counts characters, so a multibyte name and a rule of dashes compare fairly.
        const std::size_t width = displayWidth(lines[i]);
        for (std::size_t j = i - 1; j < lines.size() && !lines[j].empty(); ++j)
            EXPECT_EQ(displayWidth(lines[j]), width) << lines[j];
    }
}

} // namespace
