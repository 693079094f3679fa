#include "core/season_store.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace squadlens::season_store {
namespace {

// An appearance begins with a byte of flags:
//   bit 0   the rating's hundredths changed
//   bit 1   the value changed
//   bit 2   the salary changed
//   bit 3   a second byte of flags follows
//   4 to 7  how many skills changed (15: that many more follow as a number)
// and, when bit 3 says so, a second one:
//   bit 0   the file is not the one after the last appearance's
//   bit 1   the name changed
//   bit 2   the position changed
//   bit 3   some slots are kept as texts
//   bit 4   the rating shows another number of decimals
//   bit 5   the first of a chain: every figure as it is, not as a change
//   bit 6   with bit 5: every skill that is a number is from 0 to 255, and
//           all 24 follow as a byte each (0 for a text)
// Then, each only where its flag says so: the step to the file, the name,
// the position, the count of changed skills beyond 14, the slots kept as
// texts (a bit each), the decimals; the rating's change, the value's and the
// salary's, the changed skills; the texts. A figure that was a text changes
// from 0.
enum : unsigned {
    kRating = 1, kValue = 2, kSalary = 4, kMore = 8,
    kFile = 1, kName = 2, kPosition = 4, kTexts = 8, kDecimals = 16, kWhole = 32, kSkillBytes = 64,
};
constexpr unsigned kManySkills = 15;
// A skill's change: its index (bits 3 to 7) and the change plus 4 (bits 0 to
// 2) for a change from -4 to 3; otherwise kLongSkill, the index, then the
// change as a number.
constexpr unsigned kLongSkill = 31 << 3;

// Writes `v` at `at`, seven bits a byte from the lowest; the end.
char *putVarint(char *at, std::uint64_t v)
{
    while (v >= 0x80) {
        *at++ = static_cast<char>(v | 0x80);
        v >>= 7;
    }
    *at++ = static_cast<char>(v);
    return at;
}

// The most an appearance's bytes before its texts take: the flags, the
// file's step, name, position, count and slots (2 + 5 * 10), the decimals,
// rating, value and salary (1 + 3 * 10), 24 skills of at most 12 bytes.
constexpr std::size_t kMostBytes = 2 + 5 * 10 + 1 + 3 * 10 + 24 * 12;

std::uint64_t zigzag(std::int64_t v)
{
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t u)
{
    return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1);
}

// A change of money, mostly a round number: its digits before the trailing
// zeros, and how many zeros (up to 15).
char *putChange(char *at, std::int64_t change)
{
    unsigned zeros = 0;
    while (zeros < 15 && change != 0 && change % 10 == 0) {
        change /= 10;
        ++zeros;
    }
    return putVarint(at, zigzag(change) << 4 | zeros);
}

std::int32_t baseOf(std::int32_t v) { return v == kText ? 0 : v; }
std::int32_t baseOf(std::int16_t v) { return v == kTextSkill ? 0 : v; }

// The rating, value or salary (slot 0, 1 or 2).
std::int32_t &slotOf(Figures &f, int slot)
{
    return slot == 0 ? f.rating : slot == 1 ? f.value : f.salary;
}
std::int32_t slotOf(const Figures &f, int slot)
{
    return slot == 0 ? f.rating : slot == 1 ? f.value : f.salary;
}

} // namespace

void encode(std::string &record, const Appearance *last, const Appearance &next, const std::string_view *texts)
{
    const Figures &f = next.figures;
    std::uint32_t mask = (f.rating == kText ? 1u : 0u) | (f.value == kText ? 2u : 0u) | (f.salary == kText ? 4u : 0u);
    for (int k = 0; k < kSkillCount; ++k)
        mask |= (f.skills[k] == kTextSkill ? 1u : 0u) << (3 + k);
    const std::int64_t step = std::int64_t{next.file} - (last != nullptr ? last->file : -1);
    unsigned first = 0, second = 0;
    if (step != 1)
        second |= kFile;
    if (last == nullptr || next.name != last->name)
        second |= kName;
    if (last == nullptr || next.position != last->position)
        second |= kPosition;
    if (mask != 0)
        second |= kTexts;
    if (last == nullptr) {
        second |= kWhole;
        bool bytes = true;
        for (int k = 0; k < kSkillCount; ++k)
            bytes = bytes && (f.skills[k] == kTextSkill || (f.skills[k] >= 0 && f.skills[k] <= 255));
        if (bytes)
            second |= kSkillBytes;
    }

    // What changed, from the last appearance.
    Figures base;
    std::uint32_t changed = 0; // a bit for each skill that changed
    if (last != nullptr) {
        const Figures &b = last->figures;
        base.rating = baseOf(b.rating);
        base.value = baseOf(b.value);
        base.salary = baseOf(b.salary);
        for (int k = 0; k < kSkillCount; ++k) {
            base.skills[k] = static_cast<std::int16_t>(baseOf(b.skills[k]));
            changed |= (f.skills[k] != base.skills[k] ? 1u : 0u) << k;
        }
        changed &= ~(mask >> 3);
        if (!(mask & 1)) {
            if ((f.rating >> 2) != (base.rating >> 2))
                first |= kRating;
            if ((f.rating & 3) != (base.rating & 3))
                second |= kDecimals;
        }
        if (!(mask & 2) && f.value != base.value)
            first |= kValue;
        if (!(mask & 4) && f.salary != base.salary)
            first |= kSalary;
    }
    const auto skillChanges = static_cast<unsigned>(std::popcount(changed));
    first |= std::min(skillChanges, kManySkills) << 4;
    if (second != 0)
        first |= kMore;

    char bytes[kMostBytes];
    char *at = bytes;
    *at++ = static_cast<char>(first);
    if (second != 0)
        *at++ = static_cast<char>(second);
    if (second & kFile)
        at = putVarint(at, zigzag(step));
    if (second & kName)
        at = putVarint(at, next.name);
    if (second & kPosition)
        at = putVarint(at, next.position);
    if (skillChanges >= kManySkills)
        at = putVarint(at, skillChanges - kManySkills);
    if (mask != 0)
        at = putVarint(at, mask);

    if (last == nullptr) {
        for (int slot = 0; slot < 3; ++slot)
            if (!(mask >> slot & 1))
                at = putVarint(at, zigzag(slotOf(f, slot)));
        if (second & kSkillBytes) {
            for (int k = 0; k < kSkillCount; ++k)
                *at++ = static_cast<char>(f.skills[k] == kTextSkill ? 0 : f.skills[k]);
        } else {
            for (int k = 0; k < kSkillCount; ++k)
                if (!(mask >> (3 + k) & 1))
                    at = putVarint(at, zigzag(f.skills[k]));
        }
    } else {
        if (second & kDecimals)
            *at++ = static_cast<char>(f.rating & 3);
        if (first & kRating)
            at = putVarint(at, zigzag(std::int64_t{f.rating >> 2} - (base.rating >> 2)));
        if (first & kValue)
            at = putChange(at, std::int64_t{f.value} - base.value);
        if (first & kSalary)
            at = putChange(at, std::int64_t{f.salary} - base.salary);
        for (; changed != 0; changed &= changed - 1) {
            const auto k = static_cast<unsigned>(std::countr_zero(changed));
            const int change = f.skills[k] - base.skills[k];
            if (change >= -4 && change <= 3) {
                *at++ = static_cast<char>(k << 3 | static_cast<unsigned>(change + 4));
            } else {
                *at++ = static_cast<char>(kLongSkill);
                *at++ = static_cast<char>(k);
                at = putVarint(at, zigzag(change));
            }
        }
    }
    const auto fixed = static_cast<std::size_t>(at - bytes);
    if (mask == 0) {
        record.append(bytes, fixed);
        return;
    }
    // The texts, each its length and its bytes, written straight into the
    // record made long enough for them.
    const int count = std::popcount(mask);
    std::size_t room = fixed;
    for (int t = 0; t < count; ++t)
        room += 10 + texts[t].size();
    const std::size_t start = record.size();
    record.resize(start + room);
    char *to = record.data() + start;
    std::memcpy(to, bytes, fixed);
    to += fixed;
    for (int t = 0; t < count; ++t) {
        to = putVarint(to, texts[t].size());
        std::memcpy(to, texts[t].data(), texts[t].size());
        to += texts[t].size();
    }
    record.resize(static_cast<std::size_t>(to - record.data()));
}

void ChunkStore::Reader::next(Appearance &a, std::string &texts, std::string_view (&views)[kSlots])
{
    --m_left;
    const unsigned first = byte();
    const unsigned second = (first & kMore) ? byte() : 0;
    if (second & kWhole)
        a = Appearance{};
    a.file += (second & kFile) ? static_cast<std::int32_t>(unzigzag(varint())) : 1;
    if (second & kName)
        a.name = static_cast<std::uint32_t>(varint());
    if (second & kPosition)
        a.position = static_cast<std::uint32_t>(varint());
    unsigned skillChanges = first >> 4;
    if (skillChanges == kManySkills)
        skillChanges += static_cast<unsigned>(varint());
    const std::uint32_t mask = (second & kTexts) ? static_cast<std::uint32_t>(varint()) : 0;

    Figures &f = a.figures;
    if (second & kWhole) {
        for (int slot = 0; slot < 3; ++slot)
            slotOf(f, slot) = (mask >> slot & 1) ? kText : static_cast<std::int32_t>(unzigzag(varint()));
        if (second & kSkillBytes) {
            unsigned char skills[kSkillCount];
            bytes(skills, kSkillCount);
            for (int k = 0; k < kSkillCount; ++k)
                f.skills[k] = (mask >> (3 + k) & 1) ? kTextSkill : static_cast<std::int16_t>(skills[k]);
        } else {
            for (int k = 0; k < kSkillCount; ++k)
                f.skills[k] =
                    (mask >> (3 + k) & 1) ? kTextSkill : static_cast<std::int16_t>(unzigzag(varint()));
        }
    } else {
        const std::int32_t rating = baseOf(f.rating);
        std::int32_t hundredths = rating >> 2, decimals = rating & 3;
        if (second & kDecimals)
            decimals = byte();
        if (first & kRating)
            hundredths += static_cast<std::int32_t>(unzigzag(varint()));
        f.rating = (mask & 1) ? kText : hundredths * 4 + decimals;
        const auto money = [&](std::int32_t old, bool changed) {
            std::int64_t v = baseOf(old);
            if (changed) {
                const std::uint64_t u = varint();
                std::int64_t change = unzigzag(u >> 4);
                for (unsigned zeros = u & 15; zeros > 0; --zeros)
                    change *= 10;
                v += change;
            }
            return static_cast<std::int32_t>(v);
        };
        f.value = (mask & 2) ? kText : money(f.value, first & kValue);
        f.salary = (mask & 4) ? kText : money(f.salary, first & kSalary);
        for (std::int16_t &skill : f.skills)
            skill = static_cast<std::int16_t>(baseOf(skill));
        for (unsigned i = 0; i < skillChanges; ++i) {
            const unsigned b = byte();
            unsigned k = b >> 3;
            int change = static_cast<int>(b & 7) - 4;
            if (b >= kLongSkill) {
                k = byte();
                change = static_cast<int>(unzigzag(varint()));
            }
            f.skills[k] = static_cast<std::int16_t>(f.skills[k] + change);
        }
        for (int k = 0; k < kSkillCount; ++k)
            if (mask >> (3 + k) & 1)
                f.skills[k] = kTextSkill;
    }

    if (mask == 0)
        return;
    texts.clear();
    std::size_t sizes[kSlots] = {};
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!(mask >> slot & 1))
            continue;
        sizes[slot] = static_cast<std::size_t>(varint());
        append(texts, sizes[slot]);
    }
    for (std::size_t slot = 0, at = 0; slot < kSlots; ++slot) {
        views[slot] = std::string_view(texts).substr(at, sizes[slot]);
        at += sizes[slot];
    }
}

std::uint32_t ChunkStore::allocate()
{
    if (m_free != kNone) {
        const std::uint32_t i = m_free;
        m_free = chunk(i).next;
        return i;
    }
    if ((m_count >> kBlockBits) >= m_blocks.size())
        m_blocks.push_back(std::make_unique_for_overwrite<Chunk[]>(std::size_t{1} << kBlockBits));
    return m_count++;
}

void ChunkStore::append(Chain &chain, std::string_view bytes)
{
    if (chain.head == kNone) {
        chain.head = chain.tail = allocate();
        chunk(chain.tail).next = kNone;
        chain.used = 0;
    }
    while (!bytes.empty()) {
        if (chain.used == kPayload) {
            const std::uint32_t c = allocate();
            chunk(c).next = kNone;
            chunk(chain.tail).next = c;
            chain.tail = c;
            chain.used = 0;
        }
        const std::size_t n = std::min(kPayload - chain.used, bytes.size());
        std::memcpy(chunk(chain.tail).bytes + chain.used, bytes.data(), n);
        chain.used = static_cast<std::uint8_t>(chain.used + n);
        bytes.remove_prefix(n);
    }
    ++chain.appearances;
}

void ChunkStore::release(Chain &chain)
{
    if (chain.head != kNone) {
        chunk(chain.tail).next = m_free;
        m_free = chain.head;
    }
    chain = Chain{};
}

} // namespace squadlens::season_store
