/*
 * Builds, for one overview, a per-row index into shared note entries, so each row's tags, note and
 * tag numbers cost two vector reads. The constructor gathers every tag into a sorted unique list
 * whose positions are the tag numbers, maps each note by player key, then walks the overview rows;
 * the first row reaching a note creates its entry and later rows with that note reuse it. Every
 * accessor goes through entry(), which turns rows out of range and rows without a note into null,
 * and so into empty text or false.
 */
#include "ui/models/overview_notes.h"

#include "core/cp1251.h"
#include "ui/models/player_keys.h"

#include <algorithm>
#include <map>

namespace squadlens::ui {

OverviewNotes::OverviewNotes(const Overview &overview, const std::vector<store::PlayerNote> &notes)
{
    // With no notes every vector stays empty: empty() is true and entry() returns null for any
    // row.
    if (notes.empty())
        return;
    for (const store::PlayerNote &n : notes)
        for (const std::string &tag : n.tags)
            m_tags.push_back(tag);
    // Sorting then removing duplicates makes a tag's number its position: tags {b, a, b} become
    // {a, b}, with a = 0 and b = 1.
    std::sort(m_tags.begin(), m_tags.end());
    m_tags.erase(std::unique(m_tags.begin(), m_tags.end()), m_tags.end());

    std::map<store::PlayerKey, const store::PlayerNote *> byKey;
    for (const store::PlayerNote &n : notes)
        byKey.emplace(n.key, &n);
    std::map<const store::PlayerNote *, std::int32_t> entryOf;
    m_entryOfRow.assign(static_cast<std::size_t>(overview.rowCount()), -1);
    for (int row = 0; row < overview.rowCount(); ++row) {
        const auto found = byKey.find(overviewKey(overview, row));
        if (found == byKey.end())
            continue;
        const store::PlayerNote &n = *found->second;
        // Keyed by the note's address, so a note reached by several rows gets one entry, and `at`
        // points to that entry's index either way.
        auto [at, added] = entryOf.emplace(&n, static_cast<std::int32_t>(m_entries.size()));
        if (added) {
            Entry e;
            for (const std::string &tag : n.tags) {
                if (!e.tags.empty())
                    e.tags += ", ";
                e.tags += tag;
                // m_tags is complete by now, so every tag of a note gets a number of 0 or more.
                e.tagNumbers.push_back(tagNumber(tag));
            }
            // Kept sorted for hasTag's binary search.
            std::sort(e.tagNumbers.begin(), e.tagNumbers.end());
            e.note = n.note;
            e.tagsCp1251 = toCp1251(e.tags);
            e.noteCp1251 = toCp1251(e.note);
            m_entries.push_back(std::move(e));
        }
        m_entryOfRow[static_cast<std::size_t>(row)] = at->second;
    }
}

const OverviewNotes::Entry *OverviewNotes::entry(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_entryOfRow.size())
        return nullptr;
    const std::int32_t e = m_entryOfRow[static_cast<std::size_t>(row)];
    return e < 0 ? nullptr : &m_entries[static_cast<std::size_t>(e)];
}

std::string_view OverviewNotes::tags(int row) const
{
    const Entry *e = entry(row);
    return e ? std::string_view(e->tags) : std::string_view();
}

std::string_view OverviewNotes::note(int row) const
{
    const Entry *e = entry(row);
    return e ? std::string_view(e->note) : std::string_view();
}

std::string_view OverviewNotes::tagsCp1251(int row) const
{
    const Entry *e = entry(row);
    return e ? std::string_view(e->tagsCp1251) : std::string_view();
}

std::string_view OverviewNotes::noteCp1251(int row) const
{
    const Entry *e = entry(row);
    return e ? std::string_view(e->noteCp1251) : std::string_view();
}

int OverviewNotes::tagNumber(std::string_view utf8Tag) const
{
    const auto at = std::lower_bound(m_tags.begin(), m_tags.end(), utf8Tag);
    // lower_bound only finds where the tag would go; the equality test turns an absent tag into
    // -1.
    return at != m_tags.end() && *at == utf8Tag ? static_cast<int>(at - m_tags.begin()) : -1;
}

bool OverviewNotes::hasTag(int row, int number) const
{
    const Entry *e = entry(row);
    // A number of -1, from a tag nobody has, never matches.
    return e && number >= 0 && std::binary_search(e->tagNumbers.begin(), e->tagNumbers.end(), number);
}

} // namespace squadlens::ui
