#pragma once
// One chosen file read as a squad. Both sides of an analysis and every file
// of a season are read through it; it holds no state, so two files can be
// read at once.

#include "core/error.h"
#include "core/lines.h"
#include "core/squad.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace squadlens {

struct SquadFile {
    // The file read: the chosen one, or for an archive X.zip the X.dat it
    // holds (in any letter case), unpacked into a run folder of its own that
    // is gone once the lines are read.
    std::string path;
    // Its lines; those of a team file after the decimal step.
    Lines lines;
    std::shared_ptr<const Squad> squad; // when the lines are a team file
    std::optional<Error> error;         // the file could not be read
};

// Reads `name` (UTF-8 path). An archive is unpacked in `scratch`, which must
// then be a folder the caller made; `unpacked` is called with the unpacked
// file's path before it is read (for tests and tools that need to act at
// that moment).
SquadFile loadSquad(const std::string &name, const std::string &scratch,
                    const std::function<void(const std::string &)> &unpacked = {});

// The file `name` names given to `read` (its path), or for an archive the
// team file it holds, unpacked in `scratch` as loadSquad unpacks it and gone
// once `read` returns; `unpacked` is called first, as loadSquad calls it.
// The archive step's errors are thrown, as Error.
void withChosenFile(const std::string &name, const std::string &scratch,
                    const std::function<void(const std::string &)> &unpacked,
                    const std::function<void(const std::string &)> &read);

// An archive is a name whose last three characters are "zip" in any letter
// case ("x.zip", "X.ZIP", "x.Zip"), as the open dialog's filter offers them.
bool isArchiveName(const std::string &name);

} // namespace squadlens
