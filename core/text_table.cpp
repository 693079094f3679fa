/*
 * Keeps each row as a 32-bit tag whose top two bits pick empty, line or written, and whose other
 * bits index that kind's storage. A written row owns m_cols packed cells, each an offset and
 * length into m_text or an index into m_big. A line row owns a 32-bit offset into the shared
 * source buffer and m_cols + 1 step bytes; its fields are found by summing steps and scanning to
 * the next "/". setCell turns a line row into a written one through writtenRow. compact rebuilds
 * all storage in row order after shrinking, clearing, copying or heavy overwriting, and each
 * change bumps m_version.
 */
#include "core/text_table.h"

#include "core/huge_pages.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace squadlens {

TextTable::TextTable(int colCount, int rowCount) : m_cols(colCount)
{
    setRowCount(rowCount);
}

TextTable::TextTable(const TextTable &other)
    : m_cols(other.m_cols), m_version(other.m_version), m_rows(other.m_rows), m_cells(other.m_cells),
      m_text(other.m_text), m_overwritten(other.m_overwritten), m_big(other.m_big), m_source(other.m_source),
      m_lineOffsets(other.m_lineOffsets), m_fieldSteps(other.m_fieldSteps)
{
    // The members are copied as they are, and the dead text is then dropped by compacting the
    // copy.
    if (m_overwritten > 0)
        compact();
}

TextTable &TextTable::operator=(const TextTable &other)
{
    // The copy is built apart and then moved in, so the self-assignment guard is only a shortcut.
    if (this != &other)
        *this = TextTable(other);
    return *this;
}

void TextTable::setRowCount(int rows)
{
    if (rows < 0)
        rows = 0;
    const bool shrinking = rows < rowCount();
    // New rows get the empty tag. Dropped rows leave their cells and steps behind until the
    // compact below.
    m_rows.resize(static_cast<std::size_t>(rows), kEmpty);
    if (shrinking)
        compact();
    ++m_version;
}

void TextTable::clear()
{
    // With every tag empty, compact frees all cell, text and line storage and releases the source
    // buffer.
    std::fill(m_rows.begin(), m_rows.end(), kEmpty);
    compact();
    ++m_version;
}

namespace {

// Room for `count` entries, on huge pages: the player tables' rows are read
// at random later.
template <typename Vector>
void reserveBig(Vector &v, std::size_t count)
{
    // The reservation only ever grows, and the huge-page advice covers the whole new capacity.
    if (count <= v.capacity())
        return;
    v.reserve(count);
    adviseHugePages(v.data(), v.capacity() * sizeof(typename Vector::value_type));
}

} // namespace

void TextTable::reserveLineRows(int rows)
{
    reserveBig(m_rows, static_cast<std::size_t>(rows));
    reserveBig(m_lineOffsets, static_cast<std::size_t>(rows));
    reserveBig(m_fieldSteps, static_cast<std::size_t>(rows) * stride());
}

std::string_view TextTable::cell(int col, int row) const
{
    if (!inside(col, row))
        return {};
    const Tag tag = m_rows[static_cast<std::size_t>(row)];
    // The low 30 bits index the storage of the row's kind.
    const std::uint32_t index = tag & ~kKindMask;
    switch (tag & kKindMask) {
    case kWritten:
        return text(m_cells[static_cast<std::size_t>(index) * m_cols + col]);
    case kLine:
        return lineField(index, col);
    default:
        return {};
    }
}

void TextTable::cells(int row, int firstCol, std::span<std::string_view> out) const
{
    // Empty and written rows, and a negative first column, go cell by cell; only line rows gain
    // from the shared walk.
    const bool lineRow = row >= 0 && row < rowCount() && (m_rows[static_cast<std::size_t>(row)] & kKindMask) == kLine;
    if (!lineRow || firstCol < 0) {
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] = cell(firstCol + static_cast<int>(k), row);
        return;
    }
    // One walk along the field starts instead of one from the line's start
    // for every cell.
    const std::uint32_t index = m_rows[static_cast<std::size_t>(row)] & ~kKindMask;
    const std::uint8_t *steps = &m_fieldSteps[static_cast<std::size_t>(index) * stride()];
    // steps[0] is the field count and steps[c + 1] is field c's step. For "/7/x/" with starts {1,
    // 3}, steps are {2, 1, 2}.
    const int fields = steps[0];
    const std::string &source = *m_source;
    const char *line = source.data() + m_lineOffsets[index];
    const char *end = source.data() + source.size();
    std::size_t start = 0;
    // This sums the steps of fields 0 to firstCol - 1, so adding steps[col + 1] in the loop below
    // lands on field col's start.
    for (int c = 0; c < firstCol && c < fields; ++c)
        start += steps[c + 1];
    for (std::size_t k = 0; k < out.size(); ++k) {
        const int col = firstCol + static_cast<int>(k);
        if (col >= fields || col >= m_cols) {
            out[k] = {};
            continue;
        }
        start += steps[col + 1];
        const char *begin = line + start;
        if (col + 1 < fields) {
            // The next field's step is this one's length and its "/".
            out[k] = std::string_view(begin, static_cast<std::size_t>(steps[col + 2]) - 1);
            continue;
        }
        // The last field has no following step, so it runs to the next "/" or to the end of the
        // buffer.
        const char *p = begin;
        while (p < end && *p != '/')
            ++p;
        out[k] = std::string_view(begin, static_cast<std::size_t>(p - begin));
    }
}

void TextTable::prefetch(int row, Prefetch what) const
{
    if (row < 0 || row >= rowCount())
        return;
    if (what == Prefetch::Tag) {
        __builtin_prefetch(&m_rows[static_cast<std::size_t>(row)]);
        return;
    }
    const Tag tag = m_rows[static_cast<std::size_t>(row)];
    if ((tag & kKindMask) != kLine)
        return;
    const std::uint32_t index = tag & ~kKindMask;
    if (what == Prefetch::Record) {
        __builtin_prefetch(&m_fieldSteps[static_cast<std::size_t>(index) * stride()]);
        __builtin_prefetch(&m_lineOffsets[index]);
        return;
    }
    __builtin_prefetch(m_source->data() + m_lineOffsets[index]);
}

void TextTable::setCell(int col, int row, std::string_view text)
{
    if (!inside(col, row))
        return;
    // Writing an empty text into an empty row would only create a row of empty cells, so it is
    // skipped.
    if (text.empty() && (m_rows[static_cast<std::size_t>(row)] & kKindMask) == kEmpty)
        return;
    const Cell stored = store(text);
    Cell &cell = writtenRow(row)[col];
    // The old text's length counts as dead bytes. Big texts live in m_big and are not counted.
    if ((cell & 0xFFFFFF) != kBigCell)
        m_overwritten += cell & 0xFFFFFF;
    cell = stored;
    ++m_version;
    compactIfWasteful();
}

void TextTable::setLineRow(int row, const std::shared_ptr<const std::string> &buffer, std::size_t lineOffset,
                           const std::uint16_t *starts)
{
    if (row < 0 || row >= rowCount())
        return;

    // The fields a line has come first; each starts after the one before.
    int fields = 0;
    bool fits = true;
    // Fields are counted until the first kNoField or m_cols. A step must fit a byte, so a field of
    // 255 characters plus its "/" still fits and 256 does not.
    for (std::size_t before = 0; fields < m_cols && starts[fields] != kNoField; ++fields) {
        fits = fits && starts[fields] - before <= 0xFF;
        before = starts[fields];
    }

    Tag &tag = m_rows[static_cast<std::size_t>(row)];
    if (!fits || lineOffset > std::numeric_limits<std::uint32_t>::max()) {
        // A field of 255 characters or more, or a line beyond 4 GiB: the
        // row keeps copies instead.
        tag = kEmpty;
        const std::string_view line = std::string_view(*buffer).substr(lineOffset);
        for (int c = 0; c < fields; ++c) {
            const std::string_view rest = line.substr(starts[c]);
            setCell(c, row, rest.substr(0, rest.find('/')));
        }
        ++m_version;
        return;
    }

    // Only one source buffer is held at a time, and buffers are told apart by pointer, so line
    // rows of the old buffer are copied out before it is replaced.
    if (m_source != buffer) {
        // Line rows of another buffer become written rows first.
        for (int r = 0; r < rowCount(); ++r)
            if ((m_rows[static_cast<std::size_t>(r)] & kKindMask) == kLine)
                writtenRow(r);
        m_lineOffsets.clear();
        m_fieldSteps.clear();
        m_source = buffer;
    }
    // A row that is already a line row reuses its slot; any other row gets a new slot at the end.
    if ((tag & kKindMask) != kLine) {
        tag = kLine | static_cast<Tag>(m_lineOffsets.size());
        m_lineOffsets.push_back(0);
        m_fieldSteps.resize(m_fieldSteps.size() + stride());
    }
    const std::size_t index = tag & ~kKindMask;
    m_lineOffsets[index] = static_cast<std::uint32_t>(lineOffset);
    std::uint8_t *steps = &m_fieldSteps[index * stride()];
    // Steps past the line's last field are zeroed so that no earlier line's steps remain.
    std::fill(steps, steps + stride(), std::uint8_t{0});
    steps[0] = static_cast<std::uint8_t>(fields);
    for (std::size_t c = 0, before = 0; c < static_cast<std::size_t>(fields); ++c) {
        steps[c + 1] = static_cast<std::uint8_t>(starts[c] - before);
        before = starts[c];
    }
    ++m_version;
}

TextTable::Cell *TextTable::writtenRow(int row)
{
    Tag &tag = m_rows[static_cast<std::size_t>(row)];
    if ((tag & kKindMask) == kWritten)
        return &m_cells[static_cast<std::size_t>(tag & ~kKindMask) * m_cols];

    // The new written row goes at the end of m_cells. A line row's fields are copied in, so its
    // cells keep showing the same texts.
    const std::size_t index = m_cells.size() / static_cast<std::size_t>(m_cols);
    m_cells.resize(m_cells.size() + static_cast<std::size_t>(m_cols), 0);
    Cell *cells = &m_cells[index * m_cols];
    if ((tag & kKindMask) == kLine) {
        const std::uint32_t line = tag & ~kKindMask;
        for (int c = 0; c < m_cols; ++c)
            cells[c] = store(lineField(line, c));
    }
    tag = kWritten | static_cast<Tag>(index);
    return cells;
}

TextTable::Cell TextTable::store(std::string_view text)
{
    // The empty text packs to 0, an offset of 0 and a length of 0.
    if (text.empty())
        return 0;
    // A text of 0xFFFFFF bytes or more cannot carry its length in 24 bits, so it is kept whole and
    // the offset bits hold its index in m_big.
    if (text.size() >= kBigCell) {
        m_big.emplace_back(text);
        return (static_cast<std::uint64_t>(m_big.size() - 1) << 24) | kBigCell;
    }
    const std::uint64_t offset = m_text.size();
    m_text.append(text);
    // The offset goes in the top 40 bits and the length in the low 24.
    return (offset << 24) | text.size();
}

std::string_view TextTable::text(Cell cell) const
{
    const std::uint64_t length = cell & 0xFFFFFF;
    const std::uint64_t offset = cell >> 24;
    if (length == kBigCell)
        return m_big[offset];
    return std::string_view(m_text).substr(offset, length);
}

std::size_t TextTable::fieldStart(std::uint32_t index, int col) const
{
    const std::uint8_t *steps = &m_fieldSteps[static_cast<std::size_t>(index) * stride() + 1];
    std::size_t start = 0;
    // Field col starts at the sum of steps 1 to col + 1; in the "/7/x/" example, field 1 starts at
    // 1 + 2 = 3.
    for (int c = 0; c <= col; ++c)
        start += steps[c];
    return start;
}

std::string_view TextTable::lineField(std::uint32_t index, int col) const
{
    // Columns past the line's last field read as empty.
    if (col >= m_fieldSteps[static_cast<std::size_t>(index) * stride()])
        return {};
    // Fields are short: a plain scan to the closing "/" beats a call.
    const std::string &source = *m_source;
    const char *begin = source.data() + m_lineOffsets[index] + fieldStart(index, col);
    const char *end = source.data() + source.size();
    const char *p = begin;
    while (p < end && *p != '/')
        ++p;
    return std::string_view(begin, static_cast<std::size_t>(p - begin));
}

// Compaction needs more than 64 KiB of dead text that is also more than half of m_text. So 100 KB
// dead of 150 KB compacts, while 100 KB dead of 300 KB does not.
void TextTable::compactIfWasteful()
{
    // A table whose cells are written again and again (the skills table)
    // drops the texts no cell shows any more.
    if (m_overwritten > (1u << 16) && m_overwritten > m_text.size() / 2)
        compact();
}

void TextTable::compact()
{
    // Rebuilds the storage of the rows that are left, so dropped rows and
    // overwritten texts take no memory.
    std::vector<Cell> cells;
    std::string text;
    std::vector<std::string> big;
    std::vector<std::uint32_t> lineOffsets;
    std::vector<std::uint8_t> fieldSteps;
    // The old storage moves into locals and the members start empty, to be refilled in row order.
    std::swap(cells, m_cells);
    std::swap(text, m_text);
    std::swap(big, m_big);
    std::swap(lineOffsets, m_lineOffsets);
    std::swap(fieldSteps, m_fieldSteps);
    m_overwritten = 0;

    // Old cells must be read from the old buffers, since text() now sees the new, growing ones.
    const auto oldText = [&](Cell c) -> std::string_view {
        const std::uint64_t length = c & 0xFFFFFF, offset = c >> 24;
        return length == kBigCell ? std::string_view(big[offset]) : std::string_view(text).substr(offset, length);
    };
    for (Tag &tag : m_rows) {
        const std::size_t index = tag & ~kKindMask;
        if ((tag & kKindMask) == kWritten) {
            // Written rows are renumbered densely in row order, and only their live texts are
            // stored again.
            tag = kWritten | static_cast<Tag>(m_cells.size() / static_cast<std::size_t>(m_cols));
            for (int c = 0; c < m_cols; ++c)
                m_cells.push_back(store(oldText(cells[index * m_cols + c])));
        } else if ((tag & kKindMask) == kLine) {
            tag = kLine | static_cast<Tag>(m_lineOffsets.size());
            m_lineOffsets.push_back(lineOffsets[index]);
            m_fieldSteps.insert(m_fieldSteps.end(), fieldSteps.begin() + static_cast<std::ptrdiff_t>(index * stride()),
                                fieldSteps.begin() + static_cast<std::ptrdiff_t>((index + 1) * stride()));
        }
    }
    // Once no line row is left, the source buffer is no longer kept alive.
    if (m_lineOffsets.empty())
        m_source.reset();
}

} // namespace squadlens
