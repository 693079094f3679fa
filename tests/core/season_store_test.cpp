// A season's chains give back every appearance exactly as it was written,
// whatever its figures: changes of any size, figures that turn into texts
// and back, files skipped, names changed, chains spread over many chunks
// and chunks handed back and used again.

#include "core/season_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

using namespace squadlens;
using namespace squadlens::season_store;

namespace {

struct Written {
    Appearance a;
    std::vector<std::string> texts; // of the slots kept as texts, in slot order
};

void expectSame(const Written &w, const Appearance &a, const std::string_view (&views)[kSlots])
{
    EXPECT_EQ(a.file, w.a.file);
    EXPECT_EQ(a.name, w.a.name);
    EXPECT_EQ(a.position, w.a.position);
    EXPECT_EQ(a.figures.rating, w.a.figures.rating);
    EXPECT_EQ(a.figures.value, w.a.figures.value);
    EXPECT_EQ(a.figures.salary, w.a.figures.salary);
    for (int k = 0; k < kSkillCount; ++k)
        EXPECT_EQ(a.figures.skills[k], w.a.figures.skills[k]) << "skill " << k;
    for (int slot = 0, t = 0; slot < kSlots; ++slot) {
        if (isText(a.figures, slot)) {
            EXPECT_EQ(views[slot], w.texts[static_cast<std::size_t>(t++)]) << "slot " << slot;
        }
    }
}

// Appends `w` to the chain, after `last`.
void write(ChunkStore &store, ChunkStore::Chain &chain, const Written *last, const Written &w)
{
    std::string_view texts[kSlots];
    for (std::size_t t = 0; t < w.texts.size(); ++t)
        texts[t] = w.texts[t];
    std::string record;
    encode(record, last != nullptr ? &last->a : nullptr, w.a, texts);
    store.append(chain, record);
}

void expectChain(const ChunkStore &store, const ChunkStore::Chain &chain, const std::vector<Written> &written)
{
    ChunkStore::Reader reader(store, chain);
    Appearance a;
    std::string texts;
    std::string_view views[kSlots];
    for (const Written &w : written) {
        ASSERT_FALSE(reader.atEnd());
        reader.next(a, texts, views);
        expectSame(w, a, views);
    }
    EXPECT_TRUE(reader.atEnd());
}

// Figures drawn from a mix of steady weeks, big jumps, the ends of each
// figure's range and texts.
Written draw(std::mt19937 &rng, const Written *last, std::int32_t file)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Written w;
    w.a.file = file;
    w.a.name = last != nullptr && pick(0, 9) > 0 ? last->a.name : static_cast<std::uint32_t>(pick(0, 1 << 20));
    w.a.position = last != nullptr && pick(0, 9) > 0 ? last->a.position : static_cast<std::uint32_t>(pick(0, 40));
    const auto number = [&](std::int32_t before, std::int32_t lo, std::int32_t hi) -> std::int32_t {
        switch (pick(0, 7)) {
        case 0: return lo;
        case 1: return hi;
        case 2: return pick(lo, hi);
        case 3: return before == kText ? 0 : before; // no change
        default: {
            const std::int64_t v = std::int64_t{before == kText ? 0 : before} + pick(-3, 3) * (pick(0, 1) ? 1000 : 1);
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, lo, hi));
        }
        }
    };
    const Figures *b = last != nullptr ? &last->a.figures : nullptr;
    const auto textOr = [&](auto n, auto marker, int slot) {
        if (pick(0, 11) != 0)
            return n;
        w.texts.push_back(slot % 3 == 0 ? std::string() : "t" + std::to_string(slot) + std::string(pick(0, 130), 'x'));
        return marker;
    };
    // The rating's code: hundredths within 2^29, 0 to 2 decimals.
    const std::int32_t hundredths = number(b ? (b->rating == kText ? 0 : b->rating >> 2) : 0, -(1 << 29) + 1, (1 << 29) - 1);
    w.a.figures.rating = textOr(hundredths * 4 + pick(0, 2), kText, 0);
    w.a.figures.value = textOr(number(b ? b->value : 0, INT32_MIN + 1, INT32_MAX), kText, 1);
    w.a.figures.salary = textOr(number(b ? b->salary : 0, INT32_MIN + 1, INT32_MAX), kText, 2);
    // A chain's first skills are mostly those of a real file: bytes.
    const bool bytes = b == nullptr && pick(0, 2) > 0;
    for (int k = 0; k < kSkillCount; ++k) {
        const std::int16_t before = b ? (b->skills[k] == kTextSkill ? 0 : b->skills[k]) : 0;
        const int skill = bytes ? pick(0, 255) : number(before, INT16_MIN + 1, INT16_MAX);
        w.a.figures.skills[k] = textOr(static_cast<std::int16_t>(skill), kTextSkill, 3 + k);
    }
    return w;
}

TEST(SeasonStore, ChainsGiveBackEveryAppearanceAsWritten)
{
    std::mt19937 rng(7);
    ChunkStore store;
    constexpr int kChains = 40;
    std::vector<ChunkStore::Chain> chains(kChains);
    std::vector<std::vector<Written>> written(kChains);
    // Chains written side by side, file by file, as a season takes them;
    // some skip files.
    for (std::int32_t file = 0; file < 60; ++file)
        for (int c = 0; c < kChains; ++c) {
            if ((c + file) % 5 == 0)
                continue;
            auto &w = written[static_cast<std::size_t>(c)];
            const Written *last = w.empty() ? nullptr : &w.back();
            Written next = draw(rng, last, file);
            write(store, chains[static_cast<std::size_t>(c)], last, next);
            w.push_back(std::move(next));
        }
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE(c);
        expectChain(store, chains[static_cast<std::size_t>(c)], written[static_cast<std::size_t>(c)]);
    }

    // Chains given back and written again reuse the chunks, and the chains
    // kept are untouched.
    for (int c = 0; c < kChains; c += 2) {
        store.release(chains[static_cast<std::size_t>(c)]);
        EXPECT_EQ(chains[static_cast<std::size_t>(c)].appearances, 0u);
        auto &w = written[static_cast<std::size_t>(c)];
        w.clear();
        for (std::int32_t file = 0; file < 30; ++file) {
            const Written *last = w.empty() ? nullptr : &w.back();
            Written next = draw(rng, last, file * 3);
            write(store, chains[static_cast<std::size_t>(c)], last, next);
            w.push_back(std::move(next));
        }
    }
    for (int c = 0; c < kChains; ++c) {
        SCOPED_TRACE(c);
        expectChain(store, chains[static_cast<std::size_t>(c)], written[static_cast<std::size_t>(c)]);
    }
}

// A week of small changes takes a few bytes: the point of the chains.
TEST(SeasonStore, AWeekOfSmallChangesTakesAFewBytes)
{
    Appearance week1;
    week1.file = 0;
    week1.figures = {7550 * 4 + 2, 1250000, 4300, {}};
    for (int k = 0; k < kSkillCount; ++k)
        week1.figures.skills[k] = static_cast<std::int16_t>(30 + k);
    Appearance week2 = week1;
    week2.file = 1;
    week2.figures.rating += 37 * 4;
    week2.figures.value += 15000;
    week2.figures.salary -= 200;
    week2.figures.skills[3] += 1;
    week2.figures.skills[17] -= 1;
    week2.figures.skills[20] += 2;
    std::string record;
    encode(record, &week1, week2, nullptr);
    EXPECT_LE(record.size(), 8u);
    // A week that changed nothing: one byte that says so.
    Appearance same = week1;
    same.file = 1;
    record.clear();
    encode(record, &week1, same, nullptr);
    EXPECT_EQ(record.size(), 1u);
}

} // namespace
