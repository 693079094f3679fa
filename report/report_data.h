#pragma once
// What the report tool writes: a finished comparison, read directly. The
// writers go through its tables row by row, making each cell's text as they
// write it; no table is copied.

#include "core/cell_texts.h"
#include "core/comparison.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace squadlens::report {

// The notes column (squadlens-report --notes): each player's tags and note
// as one text, by his club's id and his own, as the user's library keeps
// them. The report layer reads no library itself: the tool fills this.
class NotesColumn {
public:
    // A player's cell (UTF-8) from his tags and note: the tags joined by
    // ", ", then " — " and the note when he has both.
    static std::string cellText(const std::vector<std::string> &tags, std::string_view note);

    // `club` and `player` as the library keeps them (UTF-8).
    void add(std::string_view club, std::string_view player, std::string text);
    // The cell of a player, ids as the files spell them (Windows-1251);
    // empty for one with no note or tags.
    std::string_view text(std::string_view club, std::string_view player) const;
    bool empty() const { return m_texts.empty(); }

private:
    std::unordered_map<std::string, std::string> m_texts; // club, a zero byte, player
};

struct ReportData {
    std::shared_ptr<const Comparison> comparison; // complete: it did not stop
    HeaderDates dates;
    std::string oldTeam, newTeam; // the team labels "name от date" (UTF-8)
    // With --notes: the column of the overview table and the html's rating
    // table (empty cells when the library could not be read); none without.
    std::shared_ptr<const NotesColumn> notes = {};

    const Comparison &c() const { return *comparison; }
    int entries() const { return static_cast<int>(comparison->chooser().size()); }
};

// The notes cell of pairing row `row` (from 0): the player's, by the club of
// the file the pairing table lists him from (the old file's for a paired
// row) and his id as it holds it; empty without notes.
std::string_view notesOfRow(const ReportData &data, int row);

// The first chooser entry whose skills table cannot be filled (a skill that
// is no integer), with its error; nothing when every one can be.
std::optional<Error> firstSkillsError(const Comparison &comparison);

} // namespace squadlens::report
