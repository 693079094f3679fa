/*
 * Writes the comparison's tables as CSV records: fields joined by commas, each record ended by
 * CRLF, and every field passed first through defusedCsvText and then through csvField. writeCsv
 * picks the overview, the pairing table or one of the three summary tables; writeSkillsCsv writes
 * the skills table of one chooser entry. Table cells arrive as Windows-1251 and are turned into
 * UTF-8 before writing, while the header texts built here are already UTF-8.
 */
#include "report/writers.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "report/overview_table.h"

#include <algorithm>
#include <array>

namespace squadlens::report {
namespace {

// Writes only the first count fields, so a caller can keep one array and drop trailing columns.
template <std::size_t N>
void writeRecord(const std::array<std::string, N> &fields, int count, std::ostream &out)
{
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out << ',';
        // Each field is defused first and quoted after, so the apostrophe added by defusing ends
        // up inside any quotes.
        out << csvField(defusedCsvText(fields[static_cast<std::size_t>(i)]));
    }
    out << "\r\n";
}

void writeOverview(const ReportData &data, std::ostream &out)
{
    // With notes, their column last.
    const int columns = kOverviewPlainColumns + (data.notes ? 1 : 0);
    std::array<std::string, kOverviewPlainColumns + 1> fields;
    std::copy(overviewPlainHeader().begin(), overviewPlainHeader().end(), fields.begin());
    // Without notes, the last slot still receives the header text, but count leaves it out of
    // every record.
    fields.back() = say("Заметки");
    writeRecord(fields, columns, out);
    const OverviewReader reader(data.c());
    OverviewFigures figures;
    OverviewPlainRow row;
    for (int r = 0; r < reader.rowCount(); ++r) {
        // figures and row are reused from row to row; overviewPlainRow refills them for row r.
        overviewPlainRow(reader, r, figures, row);
        for (int col = 0; col < kOverviewPlainColumns; ++col)
            fields[static_cast<std::size_t>(col)] = toUtf8(row.cell[col]);
        if (data.notes)
            fields.back() = notesOfRow(data, r);
        writeRecord(fields, columns, out);
    }
}

// The pairing table's row 0 is empty in the window; a spreadsheet wants names.
// The dates are those over the summary tables' figure columns.
void writePairingHeader(const ReportData &data, std::ostream &out)
{
    const std::string oldDate = toUtf8(data.dates.oldDate);
    const std::string newDate = toUtf8(data.dates.newDate);
    const auto dated = [](std::string_view russian, const std::string &date) {
        const std::string name(say(russian));
        // An empty date leaves the bare name, with no trailing space.
        return date.empty() ? name : name + " " + date;
    };
    writeRecord(std::array<std::string, 10>{"ID", std::string(say("Игрок")), std::string(say("Поз.")),
                                            dated("РУ", oldDate), dated("РУ", newDate), dated("Стоимость", oldDate),
                                            dated("Стоимость", newDate), dated("ЗП", oldDate), dated("ЗП", newDate),
                                            std::string(say("Статус"))},
                10, out);
}

} // namespace

bool looksLikeNumber(std::string_view text)
{
    // An optional sign, digits grouped by "." or the no-break space and
    // decimals after ",", an optional exponent: what the tables write.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // Examples: "-1.234.567" and "1,5E-3" pass; "1E" fails at its empty exponent; "12 000" with a
    // plain space fails, because the scan stops at the space before the end.
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return false;
    // The no-break space is two UTF-8 bytes, C2 A0, so it is matched as a substring and not as one
    // char.
    constexpr std::string_view kNoBreakSpace = "\u00A0";
    while (i < text.size()) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            ++i;
        } else if (text.substr(i, kNoBreakSpace.size()) == kNoBreakSpace) {
            i += kNoBreakSpace.size();
        } else {
            break;
        }
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (i == text.size())
            return false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    return i == text.size();
}

std::string defusedCsvText(std::string_view text)
{
    // Text starting with =, +, -, @, TAB or CR gets a leading apostrophe unless the whole text
    // reads as a number: "-5" stays, "=SUM(A1)" becomes "'=SUM(A1)", and a lone "-" becomes "'-".
    if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos ||
        looksLikeNumber(text))
        return std::string(text);
    return "'" + std::string(text);
}

std::string csvField(std::string_view text)
{
    // Text without a comma, quote, CR or LF is written bare. Otherwise quotes are doubled inside
    // surrounding quotes: a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

void writeCsv(const ReportData &data, CsvTable table, std::ostream &out)
{
    const Comparison &c = data.c();
    std::array<std::string, 10> fields;
    if (table == CsvTable::Overview) {
        writeOverview(data, out);
        return;
    }
    if (table == CsvTable::Pairing) {
        writePairingHeader(data, out);
        // The loop starts at row 1 because writePairingHeader has already written names in place
        // of row 0.
        for (int row = 1; row < pairingRowCount(&c); ++row) {
            std::string_view cells[kPairingColumns];
            pairingRow(&c, row, cells);
            for (int col = 0; col < kPairingColumns; ++col)
                fields[static_cast<std::size_t>(col)] = toUtf8(cells[col]);
            writeRecord(fields, kPairingColumns, out);
        }
        return;
    }
    // Every table other than Rating and Value maps to the salary summary here.
    const SummaryTable summary = table == CsvTable::Rating  ? SummaryTable::Rating
                                 : table == CsvTable::Value ? SummaryTable::Value
                                                            : SummaryTable::Salary;
    RowTexts texts;
    // Summary rows start at 0, because summaryRow itself gives their header row.
    for (int row = 0; row < summaryRowCount(&c); ++row) {
        summaryRow(&c, summary, data.dates, row, texts);
        for (int col = 0; col < kSummaryColumns; ++col)
            fields[static_cast<std::size_t>(col)] = toUtf8(texts.cell[col]);
        writeRecord(fields, kSummaryColumns, out);
    }
}

} // namespace squadlens::report

namespace squadlens::report {

void writeSkillsCsv(const ReportData &data, int entry, std::ostream &out)
{
    const Comparison &c = data.c();
    const SkillRows rows = c.skills(entry);
    std::array<std::string, kSkillsColumns> fields;
    std::string scratch;
    for (int row = 0; row < kSkillsRows; ++row) {
        for (int col = 0; col < kSkillsColumns; ++col)
            fields[static_cast<std::size_t>(col)] =
                toUtf8(skillsCell(&c, row == 0 ? nullptr : &rows, data.dates, col, row, scratch));
        writeRecord(fields, kSkillsColumns, out);
    }
}

} // namespace squadlens::report
