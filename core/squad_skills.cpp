/*
 * Keeps each squad's skills compactly: one signed byte per skill in a flat array, with player p's
 * row starting at p * kSkillCount. A skill that is not an integer, or does not lie above kAside
 * and up to INT8_MAX, is written as kAside. Such a player also gets an Aside record with his
 * parsed values and a bitmask of which skills are integers. Records are appended in player order,
 * which the binary searches in the readers rely on.
 */
#include "core/squad_skills.h"

#include "core/huge_pages.h"
#include "core/numbers.h"

#include <algorithm>

namespace squadlens {

SquadSkills::SquadSkills(const Squad &squad)
{
    const int players = std::max(squad.playerCount(), 0);
    // Every byte is written below, in fresh memory: on huge pages a big
    // squad's take few faults.
    const std::size_t bytes = static_cast<std::size_t>(players) * kSkillCount;
    m_small = std::make_unique_for_overwrite<std::int8_t[]>(bytes);
    adviseHugePages(m_small.get(), bytes);
    std::array<std::string_view, kSkillCount> texts;
    for (int p = 0; p < players; ++p) {
        squad.fields(p, kFirstSkillColumn, texts);
        std::int8_t *small = m_small.get() + static_cast<std::size_t>(p) * kSkillCount;
        std::int32_t values[kSkillCount];
        std::uint32_t integers = 0;
        bool aside = false;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const bool integer = tryStrToInt(texts[k], values[k]);
            integers |= std::uint32_t{integer} << k;
            // kAside itself fails this test, so a byte equal to kAside always means the player
            // went aside. A skill of 200 exceeds 127 and goes aside.
            const bool fits = integer && values[k] > kAside && values[k] <= INT8_MAX;
            small[k] = fits ? static_cast<std::int8_t>(values[k]) : kAside;
            aside = aside || !fits;
        }
        if (!aside)
            continue;
        Aside &whole = m_aside.emplace_back();
        whole.player = p;
        whole.integers = integers;
        std::copy(std::begin(values), std::end(values), whole.values.begin());
        // m_allIntegers can only change here, since a player without an Aside record has every
        // skill an integer.
        m_allIntegers = m_allIntegers && integers == kAllSkills;
    }
}

std::uint32_t SquadSkills::skills(int player, std::int32_t (&values)[kSkillCount]) const
{
    const std::int8_t *small = m_small.get() + static_cast<std::size_t>(player) * kSkillCount;
    bool aside = false;
    for (std::size_t k = 0; k < kSkillCount; ++k) {
        values[k] = small[k];
        // A single kAside byte sends the whole row to its Aside record.
        aside |= small[k] == kAside;
    }
    if (!aside)
        return kAllSkills;
    // A kAside byte is only written for a player who got an Aside record, so the search finds his
    // record, and its values replace the byte values.
    const auto it = std::lower_bound(m_aside.begin(), m_aside.end(), player,
                                     [](const Aside &a, int p) { return a.player < p; });
    std::copy(it->values.begin(), it->values.end(), values);
    return it->integers;
}

std::optional<std::int32_t> SquadSkills::asideSkill(int player, int k) const
{
    const auto it = std::lower_bound(m_aside.begin(), m_aside.end(), player,
                                     [](const Aside &a, int p) { return a.player < p; });
    // No record, or skill k's bit clear, gives none.
    if (it == m_aside.end() || it->player != player || !(it->integers >> k & 1))
        return std::nullopt;
    return it->values[static_cast<std::size_t>(k)];
}

} // namespace squadlens
