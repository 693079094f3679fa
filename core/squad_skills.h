#pragma once
// The 24 skills of every player of a squad as numbers, each text read once
// when a comparison is made: an integer, or none for a text that is no
// integer. A skill of real squads fits a byte, and takes one; a player with
// a skill beyond that (or no integer) is kept whole aside.

#include "core/squad.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace squadlens {

class SquadSkills {
public:
    SquadSkills() = default;
    explicit SquadSkills(const Squad &squad);

    // Skill k (from 0) of player `player` (from 0).
    std::optional<std::int32_t> skill(int player, int k) const
    {
        const std::int8_t v = m_small[static_cast<std::size_t>(player) * kSkillCount + static_cast<std::size_t>(k)];
        if (v != kAside)
            return v;
        return asideSkill(player, k);
    }
    // All of a player's skills: bit k of the result says that skill k is an
    // integer, in values[k] (0 where it is none).
    std::uint32_t skills(int player, std::int32_t (&values)[kSkillCount]) const;
    static constexpr std::uint32_t kAllSkills = (std::uint32_t{1} << kSkillCount) - 1;
    // Whether every skill of every player is an integer.
    bool allIntegers() const { return m_allIntegers; }
    // A hint that a player's skills are read soon.
    void prefetch(int player) const
    {
        const std::int8_t *small = m_small.get() + static_cast<std::size_t>(player) * kSkillCount;
        __builtin_prefetch(small);
        __builtin_prefetch(small + kSkillCount - 1);
    }

private:
    static constexpr std::int8_t kAside = INT8_MIN; // the skill is in m_aside
    std::optional<std::int32_t> asideSkill(int player, int k) const;

    struct Aside {
        std::int32_t player;
        std::uint32_t integers; // bit k: skill k is an integer
        std::array<std::int32_t, kSkillCount> values;
    };
    std::unique_ptr<std::int8_t[]> m_small; // kSkillCount per player
    std::vector<Aside> m_aside;       // in the order of players
    bool m_allIntegers = true;
};

} // namespace squadlens
