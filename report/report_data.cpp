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
    const int entries = static_cast<int>(c.chooser().size());
    const int half = entries / 2;
    std::optional<Error> early, late;
    bothSides(
        static_cast<std::size_t>(entries) > kParallelSize, [&] { early = firstSkillsError(c, 0, half); },
        [&] { late = firstSkillsError(c, half, entries); });
    return early ? std::move(early) : std::move(late);
}

} // namespace squadlens::report
