#pragma once
// The library's notes and tags of an overview's players, looked up once per
// overview row when the overview or the library changes, so that the
// overview's tags column, its note marker, its filter by tag and its search
// in notes cost a vector lookup per row.

#include "core/overview.h"
#include "store/library.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens::ui {

class OverviewNotes {
public:
    OverviewNotes() = default;
    // `notes`: the library's notes of the overview's clubs (any others are
    // left out).
    OverviewNotes(const Overview &overview, const std::vector<store::PlayerNote> &notes);

    bool empty() const { return m_entries.empty(); }
    // The row's tags as the tags column writes them ("аренда, следить"),
    // UTF-8; empty when none.
    std::string_view tags(int row) const;
    // The row's note, UTF-8; empty when none.
    std::string_view note(int row) const;
    // The same in Windows-1251, for the search and the copy.
    std::string_view tagsCp1251(int row) const;
    std::string_view noteCp1251(int row) const;

    // The number of a tag in use (tidied as the library keeps it), -1 when
    // no player of the overview has it.
    int tagNumber(std::string_view utf8Tag) const;
    bool hasTag(int row, int tagNumber) const;

private:
    struct Entry {
        std::string tags, note, tagsCp1251, noteCp1251;
        std::vector<int> tagNumbers; // sorted
    };
    const Entry *entry(int row) const;

    std::vector<std::int32_t> m_entryOfRow; // -1: no note, no tags
    std::vector<Entry> m_entries;
    std::vector<std::string> m_tags; // every tag in use, sorted
};

} // namespace squadlens::ui
