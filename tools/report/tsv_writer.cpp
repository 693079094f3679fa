/*
 * Writes the comparison as tab-separated text. Windows-1251 cells become UTF-8, with backslash,
 * TAB, CR and LF escaped so that a cell never breaks its row or its column. appendTsvCell converts
 * a single cell, while tsvCell only escapes. TsvOut collects rows in one string and writes it out
 * whenever it passes 64 KiB. writeTsv emits the pairing table, the three summary tables and each
 * entry's skills table, each under a "#" line; writeOverviewTsv emits the overview table the same
 * way.
 */
#include "tools/report/writers.h"

#include "core/cp1251.h"
#include "tools/report/overview_table.h"

#include <array>
#include <cstdint>

namespace squadlens::report {
namespace {

// Backslash, TAB, CR and LF as their escapes; false for any other byte.
bool appendEscape(std::string &out, char c)
{
    switch (c) {
    case '\\': out += "\\\\"; return true;
    case '\t': out += "\\t"; return true;
    case '\r': out += "\\r"; return true;
    case '\n': out += "\\n"; return true;
    default: return false;
    }
}

// Each Windows-1251 byte as UTF-8 (at most three bytes), made once.
struct Utf8Bytes {
    // size is how many of these bytes are used; copy caps it at three.
    char bytes[3];
    std::uint8_t size;
};
const std::array<Utf8Bytes, 256> &utf8Table()
{
    // The table is built once, on the first call, and every later call reuses it.
    static const std::array<Utf8Bytes, 256> table = [] {
        std::array<Utf8Bytes, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string utf8;
            // Bytes below 0x80 get entries too, but appendTsvCell looks up only bytes from 0x80
            // up, because it escapes the four special ASCII bytes before any lookup.
            appendUtf8(utf8, cp1251ToUnicode(static_cast<unsigned char>(b)));
            t[static_cast<std::size_t>(b)].size = static_cast<std::uint8_t>(utf8.copy(t[static_cast<std::size_t>(b)].bytes, 3));
        }
        return t;
    }();
    return table;
}

} // namespace

// In one pass: runs of plain ASCII are copied whole.
void appendTsvCell(std::string &out, std::string_view cp1251Text)
{
    const auto &utf8 = utf8Table();
    // The bytes that are not copied as they are.
    static const std::array<bool, 256> special = [] {
        std::array<bool, 256> t{};
        for (int b = 0x80; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = true;
        for (const unsigned char b : {'\\', '\t', '\r', '\n'})
            t[b] = true;
        return t;
    }();
    const std::size_t n = cp1251Text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t plain = i;
        // Scans to the next special byte and appends the plain run before it in one call. For
        // example, "ab\tc" gives "ab", then the two characters of the escape, then "c" on the next
        // round.
        while (plain < n && !special[static_cast<unsigned char>(cp1251Text[plain])])
            ++plain;
        out.append(cp1251Text.data() + i, plain - i);
        if (plain == n)
            break;
        const char c = cp1251Text[plain];
        // A special byte that is not an escape is a high byte and is written as its UTF-8.
        if (!appendEscape(out, c)) {
            const Utf8Bytes &u = utf8[static_cast<unsigned char>(c)];
            out.append(u.bytes, u.size);
        }
        i = plain + 1;
    }
}

namespace {

// Rows go into one buffer, written out in large pieces.
class TsvOut {
public:
    // The reservation is twice the 64 KiB spill threshold.
    explicit TsvOut(std::ostream &out) : m_out(out) { m_buffer.reserve(1 << 17); }
    ~TsvOut() = default;

    void line(std::string_view text)
    {
        m_buffer += text;
        m_buffer += '\n';
        spill();
    }
    // Always `cols` cells, whatever the row holds.
    void row(const std::string_view *cells, int cols)
    {
        // cells is static, so writeTsv can also use it to build the skills header and the skill
        // names in plain strings.
        TsvOut::cells(m_buffer, cells, cols);
        m_buffer += '\n';
        spill();
    }
    // A first cell already written out, then `cols` more.
    void row(std::string_view first, const std::string_view *cells, int cols)
    {
        // first is appended as it is, without escaping, so callers pass text that is already
        // escaped, as writeTsv does with the names.
        m_buffer += first;
        m_buffer += '\t';
        row(cells, cols);
    }
    static void cells(std::string &out, const std::string_view *cells, int cols)
    {
        for (int col = 0; col < cols; ++col) {
            if (col > 0)
                out += '\t';
            appendTsvCell(out, cells[col]);
        }
    }
    void flush()
    {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.clear();
    }

private:
    void spill()
    {
        if (m_buffer.size() > (1 << 16))
            flush();
    }

    std::ostream &m_out;
    std::string m_buffer;
};

} // namespace

// Only the four special bytes are escaped; every other byte is copied unchanged, with no
// conversion to UTF-8.
std::string tsvCell(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (!appendEscape(out, c))
            out += c;
    return out;
}

void writeTsv(const ReportData &data, std::ostream &out)
{
    const Comparison &c = data.c();
    TsvOut tsv(out);
    tsv.line("# pairing");
    // Row 0 of the pairing table is not written, while the summary tables below start from row 0.
    for (int row = 1; row < pairingRowCount(&c); ++row) {
        std::string_view cells[kPairingColumns];
        pairingRow(&c, row, cells);
        tsv.row(cells, kPairingColumns);
    }
    const std::pair<const char *, SummaryTable> summaries[] = {
        {"# rating", SummaryTable::Rating}, {"# value", SummaryTable::Value}, {"# salary", SummaryTable::Salary}};
    RowTexts texts;
    for (const auto &[name, table] : summaries) {
        tsv.line(name);
        for (int row = 0; row < summaryRowCount(&c); ++row) {
            summaryRow(&c, table, data.dates, row, texts);
            tsv.row(texts.cell, kSummaryColumns);
        }
    }
    // Every skills table has the same header and names: written once as
    // they are, then each entry's figures after them.
    std::string header, names[kSkillCount];
    {
        std::string scratch;
        std::string_view cells[kSkillsColumns];
        // Row 0 is read with no skill rows, so the header is built once, before any entry.
        for (int col = 0; col < kSkillsColumns; ++col)
            cells[col] = skillsCell(&c, nullptr, data.dates, col, 0, scratch);
        TsvOut::cells(header, cells, kSkillsColumns);
        for (int k = 0; k < kSkillCount; ++k) {
            const std::string_view name = SkillNames()[static_cast<std::size_t>(k)];
            TsvOut::cells(names[k], &name, 1);
        }
    }
    // There is one scratch string per column, because the cells hold views into them until tsv.row
    // has copied the whole row.
    std::string scratch[kSkillsColumns];
    for (int k = 0; k < data.entries(); ++k) {
        tsv.line("# skills " + std::to_string(k));
        tsv.line(header);
        const SkillRows rows = c.skills(k);
        // Row r takes the escaped name r - 1 in place of column 0, so only columns 1 onward come
        // from skillsCell; row 1 uses names[0].
        for (int row = 1; row < kSkillsRows; ++row) {
            std::string_view cells[kSkillsColumns];
            for (int col = 1; col < kSkillsColumns; ++col)
                cells[col] = skillsCell(&c, &rows, data.dates, col, row, scratch[col]);
            tsv.row(names[row - 1], cells + 1, kSkillsColumns - 1);
        }
    }
    // TsvOut does not flush when it is destroyed, so without this call the rows under the
    // threshold would never be written.
    tsv.flush();
}

void writeOverviewTsv(const ReportData &data, std::ostream &out)
{
    TsvOut tsv(out);
    tsv.line("# overview");
    std::string header;
    for (const std::string &name : overviewPlainHeader()) {
        if (!header.empty())
            header += '\t';
        // The header names are joined with tabs, each escaped by tsvCell.
        header += tsvCell(name);
    }
    tsv.line(header);
    const OverviewReader reader(data.c());
    // figures and row are reused for every row, and each row is written before the next one is
    // built.
    OverviewFigures figures;
    OverviewPlainRow row;
    for (int r = 0; r < reader.rowCount(); ++r) {
        overviewPlainRow(reader, r, figures, row);
        tsv.row(row.cell, kOverviewPlainColumns);
    }
    tsv.flush();
}

} // namespace squadlens::report
