#include "tools/report/writers.h"

#include "core/cp1251.h"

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
    char bytes[3];
    std::uint8_t size;
};
const std::array<Utf8Bytes, 256> &utf8Table()
{
    static const std::array<Utf8Bytes, 256> table = [] {
        std::array<Utf8Bytes, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::string utf8;
            appendUtf8(utf8, cp1251ToUnicode(static_cast<unsigned char>(b)));
            t[static_cast<std::size_t>(b)].size = static_cast<std::uint8_t>(utf8.copy(t[static_cast<std::size_t>(b)].bytes, 3));
        }
        return t;
    }();
    return table;
}

// A Windows-1251 cell as UTF-8 with its escapes, in one pass: runs of plain
// ASCII are copied whole.
void appendCell(std::string &out, std::string_view cp1251Text)
{
    const auto &utf8 = utf8Table();
    const std::size_t n = cp1251Text.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t plain = i;
        while (plain < n) {
            const auto c = static_cast<unsigned char>(cp1251Text[plain]);
            if (c >= 0x80 || c == '\\' || c == '\t' || c == '\r' || c == '\n')
                break;
            ++plain;
        }
        out.append(cp1251Text.data() + i, plain - i);
        if (plain == n)
            break;
        const char c = cp1251Text[plain];
        if (!appendEscape(out, c)) {
            const Utf8Bytes &u = utf8[static_cast<unsigned char>(c)];
            out.append(u.bytes, u.size);
        }
        i = plain + 1;
    }
}

// Rows go into one buffer, written out in large pieces.
class TsvOut {
public:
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
        for (int col = 0; col < cols; ++col) {
            if (col > 0)
                m_buffer += '\t';
            appendCell(m_buffer, cells[col]);
        }
        m_buffer += '\n';
        spill();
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
    for (int row = 1; row < pairingRowCount(&c); ++row) {
        std::string_view cells[kPairingColumns];
        for (int col = 0; col < kPairingColumns; ++col)
            cells[col] = pairingCell(&c, col, row);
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
    std::string scratch[kSkillsColumns];
    for (int k = 0; k < data.entries(); ++k) {
        tsv.line("# skills " + std::to_string(k));
        const SkillRows rows = c.skills(k);
        for (int row = 0; row < kSkillsRows; ++row) {
            std::string_view cells[kSkillsColumns];
            for (int col = 0; col < kSkillsColumns; ++col)
                cells[col] = skillsCell(&c, &rows, data.dates, col, row, scratch[col]);
            tsv.row(cells, kSkillsColumns);
        }
    }
    tsv.flush();
}

} // namespace squadlens::report
