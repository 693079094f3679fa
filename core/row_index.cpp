#include "core/row_index.h"

namespace squadlens {

void RowIndex::build(const TextTable &table, int col)
{
    m_table = &table;
    m_col = col;
    m_version = table.version();
    m_slots.reset(static_cast<std::size_t>(table.rowCount()), Slot{0, 0});
    m_next.assign(static_cast<std::size_t>(table.rowCount()), -1);

    // Walking upwards, each row links to the one found below it, and the
    // slot ends up holding the topmost row of every text.
    for (int row = table.rowCount() - 1; row >= 1; --row) {
        const std::string_view text = table.cell(col, row);
        const std::size_t hash = hashText(text, runHashKey());
        Slot &slot = m_slots[slotOf(text, hash)];
        if (slot.row != 0)
            m_next[static_cast<std::size_t>(row)] = slot.row;
        slot = Slot{static_cast<std::uint32_t>(hash >> 32), row};
    }
}

std::size_t RowIndex::slotOf(std::string_view text, std::size_t hash) const
{
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    return m_slots.find(textNumber(hash), [&](const Slot &s) {
        return s.row == 0 || (s.hash == tag && m_table->cell(m_col, s.row) == text);
    });
}

int RowIndex::first(std::string_view text) const
{
    if (m_slots.empty())
        return -1;
    const std::int32_t row = m_slots[slotOf(text, hashText(text, runHashKey()))].row;
    return row == 0 ? -1 : row;
}

} // namespace squadlens
