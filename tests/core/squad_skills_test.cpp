#include "core/squad_skills.h"

#include "core/comparison.h"
#include "core/numbers.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace squadlens;
using namespace squadlens::test;

namespace {

// Skill texts at the edges of the byte a skill is kept in, and past them.
const std::vector<std::string> kEdgeSkills = {
    "0",   "127", "-127", "-128",        "128",         "+5", "05", "-0", "2147483647", "-2147483648",
    "x",   "",    " 5",   "2147483648",  "99",          "9",  "1",  "50", "77",         "100",
    "-1",  "+0",  "12",   "-2147483649",
};

std::shared_ptr<const Squad> squadWith(const std::vector<std::array<std::string, kSkillCount>> &skills)
{
    std::vector<PlayerLine> players;
    for (std::size_t p = 0; p < skills.size(); ++p) {
        PlayerLine f{std::to_string(p + 1), "И", "GK"};
        f.skills = skills[p];
        players.push_back(f);
    }
    return std::make_shared<const Squad>(teamLines("7", "Клуб", "01.07.2025", players), kOldSource);
}

// Every skill is read as tryStrToInt reads its text, whatever its size, by
// one skill or by a player's whole row.
TEST(SquadSkills, HoldEverySkillAsItsTextReads)
{
    std::array<std::string, kSkillCount> edges{}, plain = skillTexts(3), wide = skillTexts(1000, 1000);
    for (std::size_t k = 0; k < edges.size(); ++k)
        edges[k] = kEdgeSkills[k];
    // Players with a single skill past the byte, each on his own.
    std::array<std::string, kSkillCount> lowest = plain, highest = plain, text = plain;
    lowest[7] = "-128";
    highest[0] = "128";
    text[23] = "x";
    const auto squad = squadWith({plain, edges, plain, wide, lowest, highest, text, plain});
    const SquadSkills skills(*squad);
    EXPECT_FALSE(skills.allIntegers());
    for (int p = 0; p < squad->playerCount(); ++p) {
        std::int32_t values[kSkillCount];
        const std::uint32_t integers = skills.skills(p, values);
        for (int k = 0; k < kSkillCount; ++k) {
            const auto expected = tryStrToInt(squad->player(p).skill(k));
            EXPECT_EQ(skills.skill(p, k), expected) << "player " << p << " skill " << k;
            EXPECT_EQ((integers >> k & 1) != 0, expected.has_value()) << "player " << p << " skill " << k;
            if (expected) {
                EXPECT_EQ(values[k], *expected) << "player " << p << " skill " << k;
            }
        }
    }
    EXPECT_TRUE(SquadSkills(*squadWith({plain, wide, plain})).allIntegers());
}

// The report's check of the skills tables finds the error the table itself
// stops at, on either side and in either order of the two players' faults.
TEST(SquadSkills, TheCheckFindsWhatTheTableStopsAt)
{
    PlayerLine whole{"1", "А", "GK"}, oldBad = whole, newBad = whole, bothBad = whole;
    oldBad.skills[5] = "5x";
    newBad.skills[9] = "9x";
    bothBad.skills[3] = "3x";
    const struct {
        PlayerLine older, newer;
        const char *error; // none: the table is whole
    } cases[] = {
        {whole, whole, nullptr},
        {oldBad, whole, "«5x» не является целым числом"},
        {whole, newBad, "«9x» не является целым числом"},
        {oldBad, newBad, "«5x» не является целым числом"},
        {bothBad, bothBad, "«3x» не является целым числом"}, // the new file's, read first
    };
    for (const auto &t : cases) {
        const auto c = compared({t.older}, {t.newer});
        ASSERT_EQ(c->chooser().size(), 1u);
        const SkillRows rows = c->skills(0);
        const std::optional<Error> error = c->skillsError(0);
        ASSERT_EQ(error.has_value(), t.error != nullptr);
        ASSERT_EQ(rows.stoppedBy.has_value(), t.error != nullptr);
        if (!t.error)
            continue;
        EXPECT_STREQ(error->what(), t.error);
        EXPECT_STREQ(rows.stoppedBy->what(), t.error);
        EXPECT_EQ(error->place(), rows.stoppedBy->place());
    }
    // Both players' faults in one skill: the new file's place is named.
    const auto c = compared({bothBad}, {bothBad});
    EXPECT_NE(c->skillsError(0)->place().find(kNewSource), std::string::npos);
}

} // namespace
