#include "report/report_data.h"

#include "core/parallel.h"

namespace squadlens::report {

namespace {

// The first failing entry from `begin` to `end`, if one is.
std::optional<Error> firstSkillsError(const Comparison &c, int begin, int end)
{
    for (int k = begin; k < end; ++k)
        if (auto error = c.skillsError(k))
            return error;
    return std::nullopt;
}

} // namespace

std::optional<Error> firstSkillsError(const Comparison &c)
{
    // A big squad's entries are checked in two halves side by side; the
    // first half's error, when it has one, comes first.
    return overRows(
        c.chooser().size(),
        [&](std::size_t begin, std::size_t end) {
            return firstSkillsError(c, static_cast<int>(begin), static_cast<int>(end));
        },
        [](std::optional<Error> &early, std::optional<Error> &&late) {
            if (!early)
                early = std::move(late);
        });
}

} // namespace squadlens::report
