#pragma once
// The 24 skills of every player of a squad as numbers, each text read once
// when a comparison is made: an integer, or none for a text that is no
// integer. A skill of real squads fits a byte, and takes one; a player with
// a skill beyond that (or no integer) is kept whole aside.

#include "core/squad.h"

#include <array>
#include <cstdint>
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
    // Whether every skill of every player is an integer.
    bool allIntegers() const { return m_allIntegers; }

private:
    static constexpr std::int8_t kAside = INT8_MIN; // the skill is in m_aside
    std::optional<std::int32_t> asideSkill(int player, int k) const;

    struct Aside {
        std::int32_t player;
        std::uint32_t integers; // bit k: skill k is an integer
        std::array<std::int32_t, kSkillCount> values;
    };
    std::vector<std::int8_t> m_small; // kSkillCount per player
    std::vector<Aside> m_aside;       // in the order of players
    bool m_allIntegers = true;
};

} // namespace squadlens
