/*
 * Writes the comparison report as TAB-separated text: a pairing section, three summary sections,
 * then one skills section per entry, or the overview table alone. Cell texts arrive in
 * Windows-1251 and leave as UTF-8 through appendTsvCell, while tsvCell only escapes texts that are
 * already UTF-8. Rows go through writeItems, which hands blocks of row indexes to
 * formatBlocksInOrder and writes each finished block's text to the stream. Section lines such as
 * "# pairing" are written straight to the stream between those calls, so each one lands ahead of
 * its rows.
 */
#include "report/writers.h"

#include "core/language.h"

#include "core/cp1251.h"
#include "report/blocks_in_order.h"
#include "report/overview_table.h"

#include <array>
#include <cstdint>

namespace squadlens::report {
namespace {

// Backslash, TAB, CR and LF as their escapes; false for any other byte.
bool appendEscape(std::string &out, char c)
{
    // The four bytes handled here are also marked in appendTsvCell's special table, and the two
    // lists must agree for those bytes to be escaped there.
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
    // copy in utf8Table fills at most these three bytes, and size records how many it filled.
    char bytes[3];
    std::uint8_t size;
};
const std::array<Utf8Bytes, 256> &utf8Table()
{
    // Built once on first use by converting every byte through the shared cp1251 and UTF-8
    // helpers, so appendTsvCell does only a table lookup per byte.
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

} // namespace

// In one pass: runs of plain ASCII are copied whole.
void appendTsvCell(std::string &out, std::string_view cp1251Text)
{
    const auto &utf8 = utf8Table();
    // The bytes that are not copied as they are.
    static const std::array<bool, 256> special = [] {
        // Bytes below 0x80 are copied as they are, apart from the four escaped ones; every byte
        // from 0x80 up goes through the UTF-8 table.
        std::array<bool, 256> t{};
        for (int b = 0x80; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = true;
        for (const unsigned char b : {'\\', '\t', '\r', '\n'})
            t[b] = true;
        return t;
    }();
    const std::size_t n = cp1251Text.size();
    std::size_t i = 0;
    // Each pass copies the longest run of plain bytes in one append, then handles one special
    // byte. For example "ab\tc" appends "ab", then the two characters backslash and t, then "c".
    while (i < n) {
        std::size_t plain = i;
        while (plain < n && !special[static_cast<unsigned char>(cp1251Text[plain])])
            ++plain;
        out.append(cp1251Text.data() + i, plain - i);
        // A text with no special bytes ends here after a single append; an empty text never enters
        // the loop.
        if (plain == n)
            break;
        const char c = cp1251Text[plain];
        // Escaped bytes are all below 0x80, so a false result means a high byte that is converted
        // through the table.
        if (!appendEscape(out, c)) {
            const Utf8Bytes &u = utf8[static_cast<unsigned char>(c)];
            out.append(u.bytes, u.size);
        }
        i = plain + 1;
    }
}

namespace {

// `cols` cells joined by TAB, then the end of the line.
void appendRow(std::string &out, const std::string_view *cells, int cols)
{
    for (int col = 0; col < cols; ++col) {
        if (col > 0)
            out += '\t';
        // Each cell is converted and escaped from Windows-1251 here, so callers pass raw cell
        // texts.
        appendTsvCell(out, cells[col]);
    }
    // writeOverviewTsv relies on this LF being the row's last character.
    out += '\n';
}

void writeLine(std::ostream &out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.put('\n');
}

// Items `first` to `end - 1`, each appended by `item(k, text, scratch)`,
// formatted a block at a time (blocks_in_order.h). `Scratch` is what one
// thread reuses from item to item.
template <typename Scratch, typename Item>
void writeItems(std::ostream &out, int first, int end, int perBlock, Item &&item)
{
    // Indexes given to the block callback run from 0, so first + k maps them back to the caller's
    // rows; for the pairing section (first 1) block index 0 is row 1.
    formatBlocksInOrder(
        end - first, perBlock,
        [&](int begin, int stop, std::string &text) {
            // One Scratch is constructed per block and reused by every item in it.
            Scratch scratch;
            for (int k = begin; k < stop; ++k)
                item(first + k, text, scratch);
        },
        [&](std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); });
}

} // namespace

// Escapes only: the text is expected in UTF-8 already, and every byte other than the four escaped
// ones is copied unchanged.
std::string tsvCell(std::string_view text)
{
    std::string out;
    // The size of the input is a lower bound, since escapes only ever add characters.
    out.reserve(text.size());
    for (const char c : text)
        if (!appendEscape(out, c))
            out += c;
    return out;
}

void writeTsv(const ReportData &data, std::ostream &out)
{
    const Comparison &c = data.c();
    // The four tables of the rows read their texts gathered once.
    const PairingTexts texts(c);
    writeLine(out, "# pairing");
    struct None {};
    // Pairing rows start at 1; None is an empty scratch because pairingRow needs no storage
    // between rows.
    writeItems<None>(out, 1, pairingRowCount(&c), kRowsPerBlock, [&](int row, std::string &text, None &) {
        std::string_view cells[kPairingColumns];
        pairingRow(&c, row, cells, &texts);
        appendRow(text, cells, kPairingColumns);
    });
    const std::pair<const char *, SummaryTable> summaries[] = {
        {"# rating", SummaryTable::Rating}, {"# value", SummaryTable::Value}, {"# salary", SummaryTable::Salary}};
    for (const auto &[name, table] : summaries) {
        writeLine(out, name);
        // RowTexts supplies the cell array that summaryRow fills and appendRow then reads.
        writeItems<RowTexts>(out, 0, summaryRowCount(&c), kRowsPerBlock,
                             [&, table = table](int row, std::string &text, RowTexts &cells) {
                                 summaryRow(&c, table, data.dates, row, cells, &texts);
                                 appendRow(text, cells.cell, kSummaryColumns);
                             });
    }
    // Every skills table has the same header and names: written once as
    // they are, then each entry's figures after them.
    std::string header, names[kSkillCount];
    {
        std::string scratch;
        std::string_view cells[kSkillsColumns];
        for (int col = 0; col < kSkillsColumns; ++col)
            cells[col] = skillsCell(&c, nullptr, data.dates, col, 0, scratch);
        appendRow(header, cells, kSkillsColumns);
        for (int k = 0; k < kSkillCount; ++k) {
            // The name column is escaped once here and ends with its TAB, so each entry only adds
            // the cells after it.
            appendTsvCell(names[k], SkillNames()[static_cast<std::size_t>(k)]);
            names[k] += '\t';
        }
    }
    using Scratch = std::array<std::string, kSkillsColumns>;
    // Scratch keeps one string per column because skillsCell returns views into it, and all the
    // views in a row must stay alive until appendRow reads them.
    writeItems<Scratch>(out, 0, data.entries(), kEntriesPerBlock, [&](int k, std::string &text, Scratch &scratch) {
        text += "# skills ";
        text += std::to_string(k);
        text += '\n';
        text += header;
        const SkillRows rows = c.skills(k);
        // Row 0 is the shared header, so rows start at 1 and row r takes names[r - 1].
        for (int row = 1; row < kSkillsRows; ++row) {
            std::string_view cells[kSkillsColumns];
            for (int col = 1; col < kSkillsColumns; ++col)
                cells[col] = skillsCell(&c, &rows, data.dates, col, row, scratch[static_cast<std::size_t>(col)]);
            text += names[row - 1];
            // Column 0 came from names, so only columns 1 onwards are appended, which keeps the
            // cell count per line at kSkillsColumns.
            appendRow(text, cells + 1, kSkillsColumns - 1);
        }
    });
}

void writeOverviewTsv(const ReportData &data, std::ostream &out)
{
    writeLine(out, "# overview");
    std::string header;
    for (const std::string &name : overviewPlainHeader()) {
        if (!header.empty())
            header += '\t';
        // The header names are escaped with tsvCell, not appendTsvCell, because they are already
        // UTF-8.
        header += tsvCell(name);
    }
    // The notes column is added only when data.notes is set, in the header here and in every row
    // below.
    if (data.notes)
        header += '\t' + tsvCell(say("Заметки"));
    writeLine(out, header);
    const OverviewReader reader(data.c());
    struct Scratch {
        OverviewFigures figures;
        OverviewPlainRow row;
    };
    writeItems<Scratch>(out, 0, reader.rowCount(), kRowsPerBlock, [&](int r, std::string &text, Scratch &scratch) {
        overviewPlainRow(reader, r, scratch.figures, scratch.row);
        appendRow(text, scratch.row.cell, kOverviewPlainColumns);
        if (data.notes) {
            // Overwrites the LF that appendRow ended the row with, so the notes cell joins the
            // same line and the LF is appended again after it.
            text.back() = '\t';
            text += tsvCell(notesOfRow(data, r));
            text += '\n';
        }
    });
}

} // namespace squadlens::report
