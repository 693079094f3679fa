/*
 * Walks the chooser's entries in order and returns the error of the first skills table that stops,
 * or nothing if none stops.
 */
#include "tools/report/report_data.h"

namespace squadlens::report {

std::optional<Error> firstSkillsError(const Comparison &c)
{
    const int entries = static_cast<int>(c.chooser().size());
    for (int k = 0; k < entries; ++k) {
        SkillRows rows = c.skills(k);
        if (rows.stoppedBy)
            return std::move(rows.stoppedBy);
    }
    return std::nullopt;
}

} // namespace squadlens::report
