#pragma once
// The library of notes moved between machines from the command line:
// --export-notes FILE writes every note and tag as CSV, --import-notes FILE
// merges such a file in (adding what is missing, never deleting or
// overwriting a note). Both use the library of the desktop's data folder.

#include <ostream>
#include <string>

namespace squadlens::cli {

// Each returns the exit status; messages go to `err`, the import's account
// of what it did to `out`.
int exportNotes(const std::string &file, std::ostream &out, std::ostream &err);
int importNotes(const std::string &file, std::ostream &out, std::ostream &err);

} // namespace squadlens::cli
