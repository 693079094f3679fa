#pragma once
// The library of notes moved between machines from the command line:
// --export-notes FILE writes every note and tag as CSV, --import-notes FILE
// merges such a file in (adding what is missing, never deleting or
// overwriting a note). Both use the library of the desktop's data folder,
// as does the notes column of a report (--notes).

#include "report/report_data.h"

#include <memory>
#include <ostream>
#include <string>

namespace squadlens::cli {

// Each returns the exit status; messages go to `err`, the import's account
// of what it did to `out`.
int exportNotes(const std::string &file, std::ostream &out, std::ostream &err);
int importNotes(const std::string &file, std::ostream &out, std::ostream &err);

// The notes column of a report: every player's tags and note in the library.
// A library not made yet gives an empty column and no message (no library
// is made for a report). One that cannot be read (damaged, of a newer
// version, unavailable) gives an empty column too, and says why on `err`:
// the report the user asked for is still written, with the column's header
// and empty cells, and the run's exit status stays that of the report, as a
// missing note is no failure of the comparison.
std::shared_ptr<const report::NotesColumn> readNotesColumn(std::ostream &err);

} // namespace squadlens::cli
