#include "core/squad_skills.h"

#include "core/numbers.h"

#include <algorithm>

namespace squadlens {

SquadSkills::SquadSkills(const Squad &squad)
{
    const int players = std::max(squad.playerCount(), 0);
    m_small.resize(static_cast<std::size_t>(players) * kSkillCount);
    std::array<std::string_view, kSkillCount> texts;
    for (int p = 0; p < players; ++p) {
        squad.playerTable().cells(p + 1, kFirstSkillColumn, texts);
        std::int8_t *small = m_small.data() + static_cast<std::size_t>(p) * kSkillCount;
        bool aside = false;
        Aside whole{p, 0, {}};
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const auto v = tryStrToInt(texts[k]);
            if (v) {
                whole.integers |= std::uint32_t{1} << k;
                whole.values[k] = *v;
            }
            if (v && *v > kAside && *v <= INT8_MAX) {
                small[k] = static_cast<std::int8_t>(*v);
            } else {
                small[k] = kAside;
                aside = true;
                m_allIntegers = m_allIntegers && v.has_value();
            }
        }
        if (aside)
            m_aside.push_back(whole);
    }
}

std::optional<std::int32_t> SquadSkills::asideSkill(int player, int k) const
{
    const auto it = std::lower_bound(m_aside.begin(), m_aside.end(), player,
                                     [](const Aside &a, int p) { return a.player < p; });
    if (it == m_aside.end() || it->player != player || !(it->integers >> k & 1))
        return std::nullopt;
    return it->values[static_cast<std::size_t>(k)];
}

} // namespace squadlens
