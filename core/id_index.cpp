#include "core/id_index.h"

#include <algorithm>

namespace squadlens {

std::optional<std::int32_t> plainDecimal(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    if (i == text.size() || text.size() - i > 10)
        return std::nullopt;
    if (text[i] == '0' && (text.size() - i > 1 || negative))
        return std::nullopt; // "0" only, never "-0" or "007"
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

void IdIndex::build(const TextTable &table, int col)
{
    m_slots.reset(static_cast<std::size_t>(table.rowCount()), Slot{0, 0});
    m_next.assign(static_cast<std::size_t>(table.rowCount()), -1);
    m_repeated.assign(static_cast<std::size_t>(table.rowCount()), false);
    // From the last row up, so each id's slot ends with its first row and
    // the rows below are chained after it. In blocks, so that the slots of
    // a block are on their way while the block's ids are read.
    constexpr int kBlock = 16;
    std::optional<std::int32_t> ids[kBlock];
    for (int top = table.rowCount() - 1; top >= 1; top -= kBlock) {
        const int count = std::min(kBlock, top);
        for (int k = 0; k < count; ++k) {
            ids[k] = plainDecimal(table.cell(col, top - k));
            if (ids[k])
                prefetch(*ids[k]);
        }
        for (int k = 0; k < count; ++k) {
            if (!ids[k])
                continue;
            const int row = top - k;
            Slot &slot = m_slots[slotOf(*ids[k])];
            if (slot.row != 0) {
                m_next[static_cast<std::size_t>(row)] = slot.row;
                m_repeated[static_cast<std::size_t>(slot.row)] = true;
            }
            slot = Slot{*ids[k], row};
        }
    }
}

std::size_t IdIndex::slotOf(std::int32_t id) const
{
    return m_slots.find(static_cast<std::uint32_t>(id), [id](const Slot &s) { return s.row == 0 || s.id == id; });
}

void IdIndex::prefetch(std::int32_t id) const
{
    m_slots.prefetch(static_cast<std::uint32_t>(id));
}

int IdIndex::first(std::int32_t id) const
{
    if (m_slots.empty())
        return -1;
    const std::int32_t row = m_slots[slotOf(id)].row;
    return row == 0 ? -1 : row;
}

} // namespace squadlens
