/*
 * Tests the TSV output. tsvCell escaping is checked over a table of cases, then whole reports are
 * produced through runReport or writeTsv. A full report has a "# pairing" section with one row per
 * kept, leaving or new player, then the rating, value and salary pages, then a "# skills k"
 * section for each player present in both files. With --table overview only the overview section
 * is written. Outputs are checked against exact hand-built text, against the checked-in
 * sample.tsv, and by the cell count of every row in each section.
 */
#include "report/writers.h"

#include "core/cp1251.h"
#include "core/team_file.h"
#include "report_test_support.h"

#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace report_test;
using namespace squadlens::report;
using squadlens::toCp1251;

namespace {

// Pairs a raw cell with its expected escaped form. operator<< lets gtest print a case as caseName
// of its cell.
struct EscapeCase {
    std::string cell, written;
    friend std::ostream &operator<<(std::ostream &o, const EscapeCase &c)
    {
        return o << squadlens::test::caseName(c.cell);
    }
};

class TsvCell : public testing::TestWithParam<EscapeCase> {};

TEST_P(TsvCell, EscapesBackslashTabCrAndLfOnly)
{
    EXPECT_EQ(tsvCell(GetParam().cell), GetParam().written);
}

// Control bytes other than TAB, CR and LF, such as 0x01 and 0x7F, pass through unchanged, as does
// Cyrillic text and an empty cell.
INSTANTIATE_TEST_SUITE_P(Cases, TsvCell,
                         testing::Values(EscapeCase{"", ""}, EscapeCase{"59,20", "59,20"},
                                         EscapeCase{"a\tb", "a\\tb"}, EscapeCase{"a\\b", "a\\\\b"},
                                         // A backslash before a "t" stays apart from an escaped TAB.
                                         EscapeCase{"\\t", "\\\\t"}, EscapeCase{"\r\n", "\\r\\n"},
                                         EscapeCase{"x\x01\x7Fy", "x\x01\x7Fy"},
                                         EscapeCase{"Игрок\n", "Игрок\\n"}));

// Two players in the old squad, one of them leaves; one newcomer.
TEST(TsvWriter, SmallSquadWithLeaverAndNewcomer)
{
    PlayerLine keeper{"101", "Иван Первый", "GK", "700000", "60.50", "5000", skillTexts(40, 0)};
    const PlayerLine defender{"102", "Пётр Второй", "CD", "450000", "52.25", "3500", skillTexts(40, 0)};
    const TempDir dir;
    // The old file is written before the keeper's changes below.
    const std::string oldPath = dir.put("o.dat", teamFile("77", "Клуб", "01.07.2025", {keeper, defender}));
    keeper.value = "750000";
    keeper.rating = "61.75";
    keeper.salary = "4500";
    keeper.skills[0] = "42";
    keeper.skills[1] = "39";
    const PlayerLine newcomer{"103", "Новый Игрок", "FW", "300000", "50.00", "2000", skillTexts(40, 0)};
    // The new file lists the newcomer first, yet the expected pairing puts the old players first
    // and the newcomer last.
    const std::string newPath = dir.put("n.dat", teamFile("77", "Клуб", "01.07.2026", {newcomer, keeper}));

    // Only the keeper is in both files, so there is one skills section, numbered 0. The first two
    // skills carry the changes; the other 22 stay at 40 with progress 0, their names passed
    // through toUtf8.
    std::string skills = "# skills 0\nСкилл\t01.07.2025\t01.07.2026\tПрогресс\n"
                         "Навесы\t40\t42\t2\nИгра головой\t40\t39\t-1\n";
    for (std::size_t n = 2; n < 24; ++n)
        skills += squadlens::toUtf8(squadlens::SkillNames()[n]) + "\t40\t40\t0\n";

    const Outcome run = runReport({"--format", "tsv", oldPath, newPath});
    ASSERT_EQ(run.status, 0) << run.err;
    // The last pairing cell reads 1 for a kept player, 0 for a leaver and 2 for a newcomer. Rating
    // 61,75 − 60,50 = 1,25 shows as 1,3. The averages are (60,50+52,25)/2 = 56,375 → 56,38 and
    // (61,75+50,00)/2 = 55,875 → 55,88, a difference of −0,50. The pairing holds raw numbers,
    // while the pages group thousands with dots: 700.000+450.000 = 1.150.000.
    EXPECT_EQ(run.out,
              "# pairing\n"
              "101\tИван Первый\tGK\t60,50\t61,75\t700000\t750000\t5000\t4500\t1\n"
              "102\tПётр Второй\tCD\t52,25\tпокинул клуб\t450000\tпокинул клуб\t3500\tпокинул клуб\t0\n"
              "103\tНовый Игрок\tFW\tновичок клуба\t50,00\tновичок клуба\t300000\tновичок клуба\t2000\t2\n"
              "# rating\n"
              "Игрок\tПоз.\t01.07.2025\t01.07.2026\tПрогресс\n"
              "Иван Первый\tGK\t60,50\t61,75\t1,3\n"
              "Пётр Второй\tCD\t52,25\tпокинул клуб\tn/a\n"
              "Новый Игрок\tFW\tновичок клуба\t50,00\tn/a\n"
              "Средний РУ:\t\t56,38\t55,88\t-0,50\n"
              "# value\n"
              "Игрок\tПоз.\t01.07.2025\t01.07.2026\tПрогресс\n"
              "Иван Первый\tGK\t700.000\t750.000\t50.000\n"
              "Пётр Второй\tCD\t450.000\tпокинул клуб\tn/a\n"
              "Новый Игрок\tFW\tновичок клуба\t300.000\tn/a\n"
              "Общая стоимость:\t\t1.150.000\t1.050.000\t-100.000\n"
              "# salary\n"
              "Игрок\tПоз.\t01.07.2025\t01.07.2026\tРазница\n"
              "Иван Первый\tGK\t5.000\t4.500\t-500\n"
              "Пётр Второй\tCD\t3.500\tпокинул клуб\tn/a\n"
              "Новый Игрок\tFW\tновичок клуба\t2.000\tn/a\n"
              "Общая ЗП:\t\t8.500\t6.500\t-2.000\n" +
                  skills);
}

// With --table overview only the overview is written: its header and a row
// per pairing row, every figure a plain number, no change for a leaver or a
// newcomer, a skill that is no integer as it stands.
TEST(TsvWriter, OverviewAloneWithPlainNumbers)
{
    PlayerLine keeper{"101", "Иван Первый", "GK", "700000", "60.50", "5000", skillTexts(40, 0)};
    PlayerLine defender{"102", "Пётр\tВторой", "CD", "450000", "52.25", "3500", skillTexts(40, 0)};
    // The leaver's last skill is not an integer; the overview must still show it as written.
    defender.skills[23] = "4x";
    const TempDir dir;
    const std::string oldPath = dir.put("o.dat", teamFile("77", "Клуб", "01.07.2025", {keeper, defender}));
    keeper.value = "750000";
    keeper.rating = "61.75";
    keeper.salary = "4500";
    keeper.skills[0] = "42";
    keeper.skills[1] = "39";
    const PlayerLine newcomer{"103", "Новый Игрок", "FW", "300000", "50.00", "2000", skillTexts(40, 0)};
    const std::string newPath = dir.put("n.dat", teamFile("77", "Клуб", "01.07.2026", {newcomer, keeper}));

    // The fixed columns come first, then each non-empty skill name twice: once for its value and
    // once with " +/-" for its change.
    std::string header = "ID\tИгрок\tПоз.\tСтатус\tРУ\tРУ +/-\tСтоимость +/-\tЗП +/-";
    for (const std::string &name : squadlens::SkillNames())
        if (!name.empty())
            header += "\t" + squadlens::toUtf8(name) + "\t" + squadlens::toUtf8(name) + " +/-";
    // The skills after the first two: unchanged, and with no change (a
    // leaver's, the last one no integer).
    std::string unchanged, plain;
    // Skills 2 to 23: the keeper gets 40 with change 0, the leaver 40 with an empty change, except
    // "4x" at 23.
    for (int k = 2; k < 24; ++k) {
        unchanged += "\t40\t0";
        plain += k == 23 ? "\t4x\t" : "\t40\t";
    }
    std::string newcomerSkills;
    for (int k = 0; k < 24; ++k)
        newcomerSkills += "\t40\t";

    const Outcome run = runReport({"--format", "tsv", "--table", "overview", oldPath, newPath});
    ASSERT_EQ(run.status, 0) << run.err;
    // The keeper's value change is 50000 with no separators. The leaver keeps his old rating 52,25
    // and an escaped TAB in his name, with all changes empty, and the newcomer's changes are empty
    // too.
    EXPECT_EQ(run.out, "# overview\n" + header + "\n" +
                           "101\tИван Первый\tGK\t1\t61,75\t1,3\t50000\t-500\t42\t2\t39\t-1" + unchanged +
                           "\n"
                           "102\tПётр\\tВторой\tCD\t0\t52,25\t\t\t\t40\t\t40\t" + plain + "\n" +
                           "103\tНовый Игрок\tFW\t2\t50,00\t\t\t" + newcomerSkills + "\n");
    // The same row for row as the csv holds it.
    const Outcome csv = runReport({"--format", "csv", "--table", "overview", oldPath, newPath});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The csv has four line ends, one fewer than the tsv's five, which include the "# overview"
    // marker line.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 4);
}

TEST(TsvWriter, SampleSquadsMatchTheCheckedFile)
{
    const Outcome run = runReport({"--format", "tsv", kOldSample, kNewSample});
    ASSERT_EQ(run.status, 0) << run.err;
    // The match is byte for byte, so any change to the sample output must be mirrored in
    // sample.tsv.
    EXPECT_EQ(run.out, readFile(kSourceDir + "/tests/report/data/sample.tsv"));
}

// Every row has the section's number of cells, and the text is converted
// from Windows-1251 byte for byte, with TAB and backslash escaped.
TEST(TsvWriter, KeepsTheShapeOfEachSectionAndEveryByte)
{
    std::string oldBytes =
        teamFile("7", "Клуб", "01.07.2025", {{"1", "NAME", "GK", "500000", "55.00", "4000", skillTexts(40, 0)}});
    // The name is spliced into the raw file bytes in Windows-1251: a TAB inside it, then byte 0x98
    // and a backslash after it. The expected line below shows \t, U+0098 and a doubled backslash.
    oldBytes.replace(oldBytes.find("NAME"), 4, toCp1251("Имя\tс табуляцией") + "\x98\\");
    const std::string newBytes =
        teamFile("7", "Клуб", "01.07.2026", {{"2", "Новый", "FW", "500000", "55.00", "4000", skillTexts(40, 0)}});
    std::ostringstream out;
    writeTsv(reportOf(oldBytes, newBytes), out);

    const std::string text = out.str();
    EXPECT_NE(text.find("\n1\tИмя\\tс табуляцией\u0098\\\\\tGK\t55,00\tпокинул клуб\t"), std::string::npos) << text;
    int cells = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.rfind("# ", 0) == 0) {
            // Pairing rows have 10 cells, skills rows 4, and the other pages 5. Escaped TABs are
            // written as two characters, so they add no separators.
            cells = line == "# pairing" ? 10 : line.rfind("# skills", 0) == 0 ? 4 : 5;
            continue;
        }
        // A row with n cells has n − 1 TABs between them.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), cells - 1) << line;
    }
}

} // namespace
