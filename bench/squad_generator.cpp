#include "bench/squad_generator.h"

#include "core/cp1251.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <climits>
#include <map>
#include <optional>
#include <random>
#include <tuple>
#include <unordered_map>
#include <unistd.h>

namespace squadlens::bench {
namespace {

// Sixteen entries, indexed by pick(0, 15) in randomPlayer, so a longer list needs that bound
// raised too.
const char *kFirst[] = {"Иван", "Пётр", "Алексей", "Дмитрий", "Сергей", "Никита", "Глеб", "Егор",
                        "Артём", "Михаил", "Кирилл", "Тимофей", "Савелий", "Роман", "Лев", "Яков"};
const char *kLast[] = {"Воробьёв", "Калиновский", "Журавкин", "Моховиков", "Громыхалов", "Ершов",
                       "Синицын", "Добролюбов", "Шиповников", "Вересков", "Лисицын", "Орлов",
                       "Камышев", "Береговой", "Полозов", "Тихомиров"};
// Indexed by Player::position, which is drawn with pick(0, 7).
const char *kPositions[] = {"GK", "LD", "CD", "RD", "LM", "CM", "RM", "FW"};

struct Player {
    int id;
    std::string name; // Windows-1251
    int position;
    int age;
    int value, salary;
    // Written as "%d.%02d", so 6537 becomes "65.37".
    int ratingHundredths;
    std::array<int, 24> skills;
};

// `extra` more characters in each of the fields nothing reads (6 to 17);
// with `textFigures`, each figure ends in a letter, so that none is a number.
std::string line(const Player &p, int extra = 0, bool textFigures = false)
{
    std::string s;
    // About 200 bytes per line, plus up to `extra` characters in each of the 12 filler fields.
    s.reserve(200 + 12 * static_cast<std::size_t>(extra));
    // Every field is followed by '/', so a line reads "/id/shirt/name/.../".
    s += '/';
    const auto field = [&](const std::string &f) {
        s += f;
        s += '/';
    };
    field(std::to_string(p.id));
    // Id 100003 gives 100003 % 99 + 1 = 14.
    field(std::to_string(p.id % 99 + 1)); // shirt number
    field(p.name);
    field("RUS");
    field(kPositions[p.position]);
    field(std::to_string(p.age));
    for (int f = 6; f <= 17; ++f) {
        // With `extra` 14, each filler field holds the two-digit base plus 14 more digits.
        std::string text = std::to_string((p.id * 7 + f * 13) % 100);
        for (int k = 0; k < extra; ++k)
            text += static_cast<char>('0' + (p.id + f + k) % 10);
        field(text);
    }
    // `letter` advances once per figure, so neighbouring figures end in different letters: a value
    // of 1500000 with rating 6000 gives 7500, and 7500 % 26 = 12, so the first figure ends in 'm'.
    int letter = p.value / 1000 + p.ratingHundredths;
    const auto figure = [&](std::string text) {
        if (textFigures)
            text += static_cast<char>('a' + letter++ % 26);
        field(text);
    };
    figure(std::to_string(p.value));
    char rating[16];
    std::snprintf(rating, sizeof rating, "%d.%02d", p.ratingHundredths / 100, p.ratingHundredths % 100);
    figure(rating);
    figure(std::to_string(p.salary));
    for (int k : p.skills)
        figure(std::to_string(k));
    return s;
}

std::string file(const std::vector<Player> &players, const std::string &date, int extra = 0,
                 bool textFigures = false)
{
    std::string out;
    out.reserve(players.size() * (200 + 12 * static_cast<std::size_t>(extra)) + 100);
    // CRLF line ends throughout, and the club name is converted to Windows-1251 like the player
    // names.
    out += "1/\r\n=";
    out += date;
    out += " 10:00:00\r\n/4127/";
    out += toCp1251("ФК Заречье");
    out += "/Россия/\r\n";
    for (const auto &p : players) {
        out += line(p, extra, textFigures);
        out += "\r\n";
    }
    out += "/***/\r\n";
    return out;
}

// `count` ids whose old, unkeyed slot in a table sized for `players` rows
// lies in its first 1/512.
std::vector<int> hostileIds(int players, int count)
{
    // The smallest power of two, at least 16, that holds twice players + 1: 1000 players give 2048
    // slots, so only ids landing in slots 0 to 3 are kept.
    std::uint64_t slots = 16;
    while (slots < static_cast<std::uint64_t>(players + 1) * 2)
        slots *= 2;
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(count));
    for (std::uint32_t id = 100000; static_cast<int>(ids.size()) < count; ++id) {
        // The uint32 id is promoted to 64 bits before the multiply, then folded and masked to a
        // slot.
        std::uint64_t x = id * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        // max(1, ...) keeps at least slot 0 for tables under 512 slots, so the loop still
        // finishes.
        if ((x & (slots - 1)) < std::max<std::uint64_t>(1, slots / 512))
            ids.push_back(static_cast<int>(id));
    }
    return ids;
}

// Ids whose keys (id << 5 | figure) share a few buckets of a standard
// unordered map of 64-bit keys once it holds `keys` of them: multiples of
// its bucket count, plus a few small numbers.
class BucketSharingIds {
public:
    explicit BucketSharingIds(std::size_t keys)
    {
        // Fills a real map so the bucket count matches what the standard library in use picks at
        // that size.
        std::unordered_map<std::uint64_t, char> map;
        for (std::uint64_t k = 0; k < keys; ++k)
            map.emplace(k, 0);
        m_buckets = map.bucket_count();
    }
    int next()
    {
        // Once the next multiple would pass INT32_MAX, the multiples start again from 1 with a
        // larger small offset, so every id fits in an int.
        if (m_multiple * m_buckets + m_small > static_cast<std::uint64_t>(INT32_MAX)) {
            m_multiple = 1;
            ++m_small;
        }
        // With 1000 buckets the ids run 1000, 2000, 3000, and so on.
        return static_cast<int>(m_multiple++ * m_buckets + m_small);
    }

private:
    std::uint64_t m_buckets = 1, m_multiple = 1, m_small = 0;
};

// A player with id `id` and the rest drawn by `pick(lo, hi)`, always in the
// same order, so a seed gives the same files.
template <typename Pick>
Player randomPlayer(int id, Pick &pick)
{
    Player p;
    p.id = id;
    p.name = toCp1251(std::string(kFirst[pick(0, 15)]) + " " + kLast[pick(0, 15)]);
    p.position = pick(0, 7);
    p.age = pick(17, 35);
    // Values run from 150 000 to 3 500 000 in steps of 1000, and salaries from 1500 to 25 000 in
    // steps of 100.
    p.value = pick(150, 3500) * 1000;
    p.salary = pick(15, 250) * 100;
    p.ratingHundredths = pick(4500, 8000);
    for (auto &k : p.skills)
        k = pick(20, 99);
    return p;
}

} // namespace

SquadPair makeSquadPair(int n, std::uint32_t seed, Ids idStyle)
{
    // Old players take the even entries of the 2n hostile ids and newcomers the odd ones, just as
    // plain ids use 3i and 3i + 1, so the two sets never share an id.
    const std::vector<int> hostile = idStyle == Ids::Hostile ? hostileIds(n, 2 * n) : std::vector<int>{};
    const auto oldId = [&](int i) { return hostile.empty() ? 100000 + i * 3 : hostile[static_cast<std::size_t>(2 * i)]; };
    const auto newcomerId = [&](int i) {
        return hostile.empty() ? 100001 + i * 3 : hostile[static_cast<std::size_t>(2 * i + 1)];
    };
    std::mt19937 rng(seed);
    // Each call draws from the shared engine, so the files depend on the order of calls as well as
    // the seed.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    std::vector<Player> older;
    older.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        older.push_back(randomPlayer(oldId(i), pick));

    std::vector<Player> newer;
    newer.reserve(static_cast<std::size_t>(n));
    for (const auto &o : older) {
        // About one old player in ten is left out of the new file.
        if (pick(0, 9) == 0)
            continue; // left the club
        Player p = o;
        p.age += 1;
        p.ratingHundredths += pick(-300, 400);
        // The floors of 1000 and 100 and the skill clamp keep the figures positive.
        p.value = std::max(1000, p.value + pick(-200, 300) * 1000);
        p.salary = std::max(100, p.salary + pick(-20, 30) * 100);
        for (auto &k : p.skills)
            k = std::clamp(k + pick(-2, 3), 1, 99);
        newer.push_back(std::move(p));
    }
    // At most n players left, so i stays below n and within the hostile ids.
    for (int i = 0; static_cast<int>(newer.size()) < n; ++i) {
        Player p = older[static_cast<std::size_t>(pick(0, n - 1))];
        p.id = newcomerId(i); // ids no old player has
        p.position = pick(0, 7);
        newer.push_back(std::move(p));
    }
    // Shuffled so that the new file's order differs from the old one's.
    std::shuffle(newer.begin(), newer.end(), rng);
    return {file(older, "01.07.2025"), file(newer, "01.07.2026")};
}

// Real weekly snapshots have lines of some 330 bytes (a season of 52 of
// 100 000 players is about 1.7 GB): the fields nothing reads are that much
// longer than the pairs' own.
constexpr int kSeasonFieldExtra = 14;

// Each week is written before the squad changes, so week-01 holds the squad as first drawn.
void makeWeeklySeason(int n, int weeks, const std::function<void(const std::string &, const std::string &)> &write,
                      std::uint32_t seed, SeasonStyle style)
{
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bool textFigures = style.figures == Figures::Texts;
    std::optional<BucketSharingIds> hostile;
    if (style.ids == Ids::Hostile)
        hostile.emplace(static_cast<std::size_t>(n) * 27);
    int nextId = 100000;
    const auto fresh = [&] {
        // With hostile ids nextId is not used.
        int id = nextId;
        if (hostile)
            id = hostile->next();
        else
            nextId += 3;
        return randomPlayer(id, pick);
    };
    std::vector<Player> squad;
    squad.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        squad.push_back(fresh());

    using namespace std::chrono;
    // 2025-07-01 plus seven days per week, so week 2 is dated 08.07.2025.
    sys_days day = year{2025} / July / 1;
    for (int week = 0; week < weeks; ++week, day += days{7}) {
        const year_month_day date{day};
        char text[16];
        std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                      static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
        char name[32];
        // %02d is a minimum width, so week 100 and later get three digits.
        std::snprintf(name, sizeof name, "week-%02d.dat", week + 1);
        write(name, file(squad, text, kSeasonFieldExtra, textFigures));

        // A week later: some leave, as many arrive in their places.
        for (Player &p : squad) {
            // About one player in a hundred is replaced each week by a fresh player with a new id,
            // which keeps the squad at n players.
            if (pick(0, 99) == 0) {
                p = fresh();
                continue;
            }
            p.ratingHundredths += pick(-40, 60);
            p.value = std::max(1000, p.value + pick(-20, 30) * 1000);
            p.salary = std::max(100, p.salary + pick(-2, 3) * 100);
            for (auto &k : p.skills)
                if (pick(0, 3) == 0)
                    k = std::clamp(k + pick(-1, 1), 1, 99);
        }
    }
}

namespace {

// The files live in one folder, removed when the process ends.
struct BenchFolder {
    // The process id in the name keeps concurrent runs in separate folders.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("squadlens-bench-" + std::to_string(::getpid()));
    BenchFolder() { std::filesystem::create_directories(path); }
    ~BenchFolder() { std::filesystem::remove_all(path); }
};

BenchFolder &benchFolder()
{
    // Created on first use; its destructor removes the whole folder when the process ends.
    static BenchFolder folder;
    return folder;
}

} // namespace

const SeasonFolder &seasonFolder(int players, int weeks, SeasonStyle style)
{
    // Files are generated only on the first call for each combination; later calls return the same
    // SeasonFolder reference.
    static std::map<std::tuple<int, int, SeasonStyle>, SeasonFolder> cache;
    auto it = cache.find({players, weeks, style});
    if (it != cache.end())
        return it->second;
    namespace fs = std::filesystem;
    SeasonFolder season;
    // For example, 100000 players over 52 weeks with text figures and hostile ids give
    // "season-100000x52-texts-hostile".
    const fs::path dir = benchFolder().path / ("season-" + std::to_string(players) + "x" + std::to_string(weeks) +
                                               (style.figures == Figures::Texts ? "-texts" : "") +
                                               (style.ids == Ids::Hostile ? "-hostile" : ""));
    fs::create_directories(dir);
    season.path = dir.string();
    makeWeeklySeason(
        players, weeks,
        [&](const std::string &name, const std::string &bytes) {
            const std::string path = (dir / name).string();
            std::ofstream(path, std::ios::binary) << bytes;
            // Paths are added in the order they are written, so files lists the weeks in order.
            season.files.push_back(path);
            season.bytes += bytes.size();
        },
        2026, style);
    return cache.emplace(std::tuple{players, weeks, style}, std::move(season)).first->second;
}

const SquadPaths &squadFiles(int players, Ids ids)
{
    static std::map<std::pair<int, Ids>, SquadPaths> cache;
    auto it = cache.find({players, ids});
    if (it != cache.end())
        return it->second;
    namespace fs = std::filesystem;
    const fs::path &dir = benchFolder().path;
    const SquadPair pair = makeSquadPair(players, 2026, ids);
    // For example "old-100000.dat" and "new-100000-hostile.dat".
    const std::string suffix = std::to_string(players) + (ids == Ids::Hostile ? "-hostile" : "") + ".dat";
    SquadPaths paths{(dir / ("old-" + suffix)).string(), (dir / ("new-" + suffix)).string(),
                     pair.oldFile.size() + pair.newFile.size()};
    std::ofstream(paths.oldPath, std::ios::binary) << pair.oldFile;
    std::ofstream(paths.newPath, std::ios::binary) << pair.newFile;
    return cache.emplace(std::pair{players, ids}, std::move(paths)).first->second;
}

} // namespace squadlens::bench
