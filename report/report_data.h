#pragma once
// What the report tool writes: a finished comparison, read directly. The
// writers go through its tables row by row, making each cell's text as they
// write it; no table is copied.

#include "core/cell_texts.h"
#include "core/comparison.h"

#include <memory>
#include <string>

namespace squadlens::report {

struct ReportData {
    std::shared_ptr<const Comparison> comparison; // complete: it did not stop
    HeaderDates dates;
    std::string oldTeam, newTeam; // the team labels "name от date" (UTF-8)

    const Comparison &c() const { return *comparison; }
    int entries() const { return static_cast<int>(comparison->chooser().size()); }
};

// The first chooser entry whose skills table cannot be filled (a skill that
// is no integer), with its error; nothing when every one can be.
std::optional<Error> firstSkillsError(const Comparison &comparison);

} // namespace squadlens::report
