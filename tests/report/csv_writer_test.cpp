/*
 * Tests the CSV writer in three ways: csvField's quoting of single fields, whole tables of the
 * sample report written through the command line and read back, and small team files built in the
 * test and written straight through writeCsv. A strict RFC 4180 reader checks that the output is
 * well formed. A bare quote, a bare line feed or a record not ended by CR LF throws, so malformed
 * output fails the test outright instead of surfacing as a wrong count. The overview table is
 * checked against the pairing and rating tables made from the same two files.
 */
#include "report/writers.h"

#include "core/cp1251.h"
#include "report/overview_table.h"
#include "report_test_support.h"

#include "tests/fixtures/case_names.h"

#include <gtest/gtest.h>

using namespace report_test;
using namespace squadlens::report;

namespace {

// Records of an RFC 4180 text: CR LF ends a record, fields may be quoted,
// "" inside quotes is one quote. Anything else is a failure.
std::vector<std::vector<std::string>> parseCsv(const std::string &text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        // A quoted field runs to the next lone quote, and a doubled quote inside adds one quote
        // and carries on, so "a""b" reads back as a"b.
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    throw std::runtime_error("unclosed quote");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            // An unquoted field ends at a comma or a CR. Meeting a quote or a bare LF first means
            // the writer left unquoted a field that needed quotes.
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                if (text[i] == '"' || text[i] == '\n')
                    throw std::runtime_error("bare quote or line feed");
                field += text[i++];
            }
        }
        record.push_back(std::move(field));
        field.clear();
        // After each field, either a comma starts the next field of the same record or CR LF must
        // end the record. A text that stops right after a field throws, so the last record needs
        // its terminator too, and an empty text gives no records.
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (text.compare(i, 2, "\r\n") != 0)
            throw std::runtime_error("record not ended by CR LF");
        i += 2;
        records.push_back(std::move(record));
        record.clear();
    }
    return records;
}

// Runs the tool on the two sample files with one --table choice and returns its standard output. A
// non-zero status is recorded as a failure, but the output is still returned.
std::string csvOf(const std::string &table)
{
    const Outcome run = runReport({"--format", "csv", "--table", table, kOldSample, kNewSample});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

struct FieldCase {
    std::string text, field;
    friend std::ostream &operator<<(std::ostream &o, const FieldCase &c)
    {
        return o << squadlens::test::caseName(c.text);
    }
};

class CsvField : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedOnlyWhenItMustBe)
{
    EXPECT_EQ(csvField(GetParam().text), GetParam().field);
}

// A field is quoted only when it holds a comma, a quote, a CR or an LF, and a quote inside it is
// doubled. Spaces and Cyrillic text stay bare, so " n/a " keeps its spaces unquoted.
INSTANTIATE_TEST_SUITE_P(Cases, CsvField,
                         testing::Values(FieldCase{"", ""}, FieldCase{"1.250.000", "1.250.000"},
                                         FieldCase{"59,20", "\"59,20\""}, FieldCase{"a\"b", "\"a\"\"b\""},
                                         FieldCase{"a\rb", "\"a\rb\""}, FieldCase{"a\nb", "\"a\nb\""},
                                         FieldCase{"покинул клуб", "покинул клуб"},
                                         FieldCase{" n/a ", " n/a "}));

// The expected records of one table of the sample report: the header, records[2] and records[4]
// counted with the header as record 0, and the last record.
struct SampleCase {
    std::string table;
    std::vector<std::string> header;
    std::vector<std::string> leaver;   // Лев Ночевкин, the second row
    std::vector<std::string> newcomer; // Глеб Моховиков, the fourth row
    std::vector<std::string> last;
    friend std::ostream &operator<<(std::ostream &o, const SampleCase &c) { return o << c.table; }
};

class CsvSample : public testing::TestWithParam<SampleCase> {};

TEST_P(CsvSample, HoldsTheTableRowForRowWithItsHeader)
{
    const auto records = parseCsv(csvOf(GetParam().table));
    // Header, 30 old players, 3 newcomers, and the totals row of the
    // summary tables (the pairing table has none).
    const std::size_t expectedRows = GetParam().table == "pairing" ? 34 : 35;
    ASSERT_EQ(records.size(), expectedRows);
    EXPECT_EQ(records[0], GetParam().header);
    EXPECT_EQ(records[2], GetParam().leaver);
    EXPECT_EQ(records[4], GetParam().newcomer);
    EXPECT_EQ(records.back(), GetParam().last);
    // Every record has as many fields as the header, so no row is ragged.
    for (const auto &record : records)
        EXPECT_EQ(record.size(), GetParam().header.size());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvSample,
    testing::Values(
        SampleCase{"rating",
                   {"Игрок", "Поз.", "01.07.2025", "01.07.2026", "Прогресс"},
                   {"Лев Ночевкин", "GK", "59,06", "покинул клуб", "n/a"},
                   {"Глеб Моховиков", "GK", "новичок клуба", "66,77", "n/a"},
                   {"Средний РУ:", "", "59,67", "60,49", "0,83"}},
        SampleCase{"value",
                   {"Игрок", "Поз.", "01.07.2025", "01.07.2026", "Прогресс"},
                   {"Лев Ночевкин", "GK", "460.000", "покинул клуб", "n/a"},
                   {"Глеб Моховиков", "GK", "новичок клуба", "1.485.000", "n/a"},
                   {"Общая стоимость:", "", "28.080.000", "31.725.000", "3.645.000"}},
        SampleCase{"salary",
                   {"Игрок", "Поз.", "01.07.2025", "01.07.2026", "Разница"},
                   {"Лев Ночевкин", "GK", "5.400", "покинул клуб", "n/a"},
                   {"Глеб Моховиков", "GK", "новичок клуба", "10.850", "n/a"},
                   {"Общая ЗП:", "", "217.600", "237.600", "20.000"}},
        SampleCase{"pairing",
                   {"ID", "Игрок", "Поз.", "РУ 01.07.2025", "РУ 01.07.2026", "Стоимость 01.07.2025",
                    "Стоимость 01.07.2026", "ЗП 01.07.2025", "ЗП 01.07.2026", "Статус"},
                   {"477923", "Лев Ночевкин", "GK", "59,06", "покинул клуб", "460000", "покинул клуб",
                    "5400", "покинул клуб", "0"},
                   {"976027", "Глеб Моховиков", "GK", "новичок клуба", "66,77", "новичок клуба",
                    "1485000", "новичок клуба", "10850", "2"},
                   {"475708", "Святослав Калиновский", "FW", "новичок клуба", "77,08", "новичок клуба",
                    "3500000", "новичок клуба", "25000", "2"}}),
    [](const auto &info) { return info.param.table; });

// The overview agrees row for row with the pairing and rating tables it is
// made from: the same players in the same order, the new rating (a leaver's
// old one), the rating table's growth, the money's exact changes.
TEST(CsvWriter, OverviewHoldsAPlainRowPerPairingRow)
{
    const auto overview = parseCsv(csvOf("overview"));
    const auto pairing = parseCsv(csvOf("pairing"));
    const auto rating = parseCsv(csvOf("rating"));
    ASSERT_EQ(overview.size(), 34u); // header, 30 old players, 3 newcomers
    ASSERT_EQ(pairing.size(), overview.size());
    const auto &header = overviewPlainHeader();
    EXPECT_EQ(overview[0], std::vector<std::string>(header.begin(), header.end()));
    EXPECT_EQ(overview[0][8], "Навесы");
    EXPECT_EQ(overview[0][9], "Навесы +/-");
    EXPECT_EQ(overview[0].back(), "Игра руками (вр) +/-");
    const auto money = [](const std::string &text) { return std::stoll(text); };
    for (std::size_t r = 1; r < overview.size(); ++r) {
        const auto &o = overview[r], &p = pairing[r];
        ASSERT_EQ(o.size(), static_cast<std::size_t>(kOverviewPlainColumns)) << r;
        EXPECT_EQ(o[0], p[0]) << r;
        EXPECT_EQ(o[1], p[1]) << r;
        EXPECT_EQ(o[2], p[2]) << r;
        // Column 3 is the pairing status. In the sample rows, 0 marks a leaver, 2 a newcomer and 1
        // a player present in both files.
        EXPECT_EQ(o[3], p[9]) << r;
        // The overview shows the new rating, except for a leaver (status 0), whose only rating is
        // the old one.
        EXPECT_EQ(o[4], p[9] == "0" ? p[3] : p[4]) << r;
        // Only a paired player (status 1) has changes. For everyone else, columns 5, 6, 7, 9 and
        // 55 must be empty.
        if (p[9] != "1") {
            for (std::size_t col : {5u, 6u, 7u, 9u, 55u})
                EXPECT_EQ(o[col], "") << r << " " << col;
            continue;
        }
        EXPECT_EQ(o[5], rating[r][4]) << r;
        // Money changes are exact integer differences of the pairing table's plain figures. For
        // example, a value going from 500000 to 400000 gives -100000, as in the formula test
        // below.
        EXPECT_EQ(money(o[6]), money(p[6]) - money(p[5])) << r;
        EXPECT_EQ(money(o[7]), money(p[8]) - money(p[7])) << r;
    }
    // Аким Кленовый: Навесы 32 -> 30.
    EXPECT_EQ(overview[1][1], "Аким Кленовый");
    // Column 8 holds the first skill's new figure and column 9 its change, so Навесы going from 32
    // to 30 gives 30 and -2.
    EXPECT_EQ(overview[1][8], "30");
    EXPECT_EQ(overview[1][9], "-2");
}

TEST(CsvWriter, OverviewTextsCannotRunAsFormulas)
{
    // A name that starts with = must be written with a leading apostrophe so a spreadsheet reads
    // it as text. The value change, though negative, keeps its minus sign unprefixed.
    PlayerLine p{"1", "=HYPERLINK(\"x\")", "GK", "500000", "50.00", "4000", skillTexts(40, 0)};
    const std::string oldBytes = teamFile("7", "Клуб", "01.07.2025", {p});
    p.value = "400000";
    std::ostringstream out;
    writeCsv(reportOf(oldBytes, teamFile("7", "Клуб", "01.07.2026", {p})), CsvTable::Overview, out);
    const auto records = parseCsv(out.str());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][1], "'=HYPERLINK(\"x\")");
    EXPECT_EQ(records[1][6], "-100000"); // a number stays a number
    // rfind with position 0 returns 0 only if the output begins with this header line.
    EXPECT_EQ(out.str().rfind("ID,Игрок,Поз.,Статус,РУ,РУ +/-,Стоимость +/-,ЗП +/-,Навесы,Навесы +/-,", 0), 0u);
}

TEST(CsvWriter, RatingIsTheDefaultTable)
{
    const Outcome run = runReport({"--format", "csv", kOldSample, kNewSample});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, csvOf("rating"));
    // The default table's first line is the rating header, ended by CR LF.
    EXPECT_EQ(run.out.rfind("Игрок,Поз.,01.07.2025,01.07.2026,Прогресс\r\n", 0), 0u);
}

TEST(CsvWriter, FieldsWithSeparatorsQuotesAndOddBytesComeBackWhole)
{
    // Line ends cannot stand in a file's field; CsvField's cases cover them.
    PlayerLine odd{"1", "a,b", "say \"hi\"", "500000", "55.00", "4000", skillTexts(40, 0)};
    std::string oldBytes = teamFile("7", "Клуб", "01.07.2025", {odd});
    // The name's bytes are patched after teamFile builds the file, adding two bytes outside ASCII;
    // the pairing row must carry them through instead of dropping or splitting the field.
    oldBytes.replace(oldBytes.find("a,b"), 3, "a,b\x98\xC0");
    odd.value = "600000";
    const std::string newBytes = teamFile("7", "Клуб", "01.07.2026", {odd});
    std::ostringstream out;
    writeCsv(reportOf(oldBytes, newBytes), CsvTable::Pairing, out);
    const auto records = parseCsv(out.str());
    ASSERT_EQ(records.size(), 2u);
    // Ratings use a comma as the decimal mark, so "55,00", "a,b" and the quoted position all need
    // quoting. Reading each one back whole shows the quoting held.
    EXPECT_EQ(records[1], (std::vector<std::string>{"1", "a,b\u0098А", "say \"hi\"", "55,00", "55,00", "500000", "600000",
                                                    "4000", "4000", "1"}));
}

} // namespace
