#pragma once
// Notes moved between machines as a CSV file (UTF-8, comma-separated, texts
// quoted where they hold a comma, a quote or a line end):
//   club,player,note,tags,changed
// one player a record; his tags in one field, parted by ", "; `changed` as
// 2026-12-13T09:30:00Z, or empty when not known.

#include "store/library.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens::store {

void writeNotesCsv(const std::vector<PlayerNote> &notes, std::ostream &out);

struct NotesCsv {
    std::vector<PlayerNote> notes;
    // The records left out, each as "строка N: why" (the language of the
    // program).
    std::vector<std::string> problems;
};
// Reads a file `writeNotesCsv` wrote, or one edited in a spreadsheet. Throws
// squadlens::Error when the first record is not the header above.
NotesCsv readNotesCsv(std::string_view text);

} // namespace squadlens::store
