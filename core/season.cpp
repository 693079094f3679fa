#include "core/season.h"

#include "core/analysis.h"
#include "core/comparison.h"
#include "core/cp1251.h"
#include "core/error.h"
#include "core/huge_pages.h"
#include "core/id_index.h"
#include "core/keyed_hash.h"
#include "core/numbers.h"
#include "core/texts.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <tuple>
#include <unordered_map>

namespace squadlens {
namespace {

// A player's figures at one date, in 64 bytes. A figure is kept as its
// number when the number gives back the file's text exactly; any other
// text (a skill of "07", a value of "1e6", an empty field) is kept whole
// beside the snapshot and its slot holds the marker.
struct Entry {
    std::int32_t player; // the id while a file is read; the index into players() once the season is made
    std::int32_t rating; // hundredths * 4 + decimals shown (0, 1 or 2)
    std::int32_t value, salary;
    std::int16_t skills[kSkillCount];
};
static_assert(sizeof(Entry) == 64, "a player's figures at one date take one cache line");

constexpr std::int32_t kTextFigure = INT32_MIN;
constexpr std::int16_t kTextSkill = INT16_MIN;
// Slots of an entry's figures among the texts kept whole.
constexpr unsigned kRatingSlot = 0, kValueSlot = 1, kSalarySlot = 2, kFirstSkillSlot = 3;

std::uint64_t textKey(std::int32_t id, unsigned slot)
{
    return (std::uint64_t{static_cast<std::uint32_t>(id)} << 5) | slot;
}

// A rating spelled "-?(0|[1-9]d*)(,d|,dd)?", not a negative zero, within
// 2^29 hundredths: the code of its hundredths and of how many decimals it
// shows; nothing for any other text.
std::optional<std::int32_t> ratingCode(std::string_view t)
{
    std::size_t i = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative)
        ++i;
    const std::size_t intStart = i;
    std::int64_t units = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        units = units * 10 + (t[i] - '0');
        if (units > (std::int64_t{1} << 29))
            return std::nullopt;
        ++i;
    }
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (t[intStart] == '0' && intDigits > 1))
        return std::nullopt;
    int decimals = 0;
    std::int64_t fraction = 0;
    if (i < t.size()) {
        if (t[i] != ',')
            return std::nullopt;
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9' && decimals < 2) {
            fraction = fraction * 10 + (t[i] - '0');
            ++decimals;
            ++i;
        }
        if (decimals == 0 || i != t.size())
            return std::nullopt;
    }
    std::int64_t hundredths = units * 100 + fraction * (decimals == 1 ? 10 : 1);
    if (hundredths >= (std::int64_t{1} << 29) || (negative && hundredths == 0))
        return std::nullopt;
    if (negative)
        hundredths = -hundredths;
    return static_cast<std::int32_t>(hundredths * 4 + decimals);
}

std::string ratingText(std::int32_t code)
{
    const int decimals = code & 3;
    const std::int64_t hundredths = code >> 2;
    const std::uint64_t magnitude = static_cast<std::uint64_t>(hundredths < 0 ? -hundredths : hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    if (decimals > 0) {
        const auto fraction = static_cast<unsigned>(magnitude % 100);
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (decimals == 2)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string numberText(std::int32_t v)
{
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), v).ptr;
    return std::string(digits, end);
}

int groupOf(std::string_view code)
{
    const auto &order = PositionOrder();
    for (int g = 0; g < 8; ++g)
        if (order[static_cast<std::size_t>(g)] == code)
            return g;
    return 8;
}

std::string lastComponent(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::int64_t modifiedNanoseconds(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// An open-addressing map from id numbers to small records, hashed with the
// run's key so that no file can choose ids that all fall on one slot.
template <typename Value>
class IdMap {
public:
    // The record of `id`, made as `fresh` when new; `added` tells which.
    Value &find(std::int32_t id, const Value &fresh, bool &added)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        std::size_t i = slotOf(id);
        added = !m_slots[i].used;
        if (added) {
            m_slots[i] = Slot{id, true, fresh};
            ++m_count;
        }
        return m_slots[i].value;
    }
    const Value *find(std::int32_t id) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot &s = m_slots[slotOf(id)];
        return s.used ? &s.value : nullptr;
    }
    void reserve(std::size_t keys)
    {
        if (keys * 2 > m_slots.size())
            rehash(keys);
    }

private:
    struct Slot {
        std::int32_t id = 0;
        bool used = false;
        Value value{};
    };
    std::size_t slotOf(std::int32_t id) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = slotOfNumber(static_cast<std::uint32_t>(id), runHashKey(), m_bits);
        while (m_slots[i].used && m_slots[i].id != id)
            i = (i + 1) & mask;
        return i;
    }
    void grow() { rehash(std::max<std::size_t>(m_count * 2, 8)); }
    void rehash(std::size_t keys)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        resetSlots(m_slots, keys, Slot{});
        m_bits = 0;
        while ((std::size_t{1} << m_bits) < m_slots.size())
            ++m_bits;
        for (const Slot &s : old)
            if (s.used)
                m_slots[slotOf(s.id)] = s;
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    int m_bits = 1;
};

// Names and position codes, each text kept once.
class TextPool {
public:
    std::uint32_t intern(std::string_view text)
    {
        if ((m_texts.size() + 1) * 2 > m_slots.size())
            grow();
        std::size_t i = slotOf(text);
        if (m_slots[i] == 0) {
            m_texts.emplace_back(text);
            m_slots[i] = static_cast<std::uint32_t>(m_texts.size());
        }
        return m_slots[i] - 1;
    }
    const std::string &text(std::uint32_t ref) const { return m_texts[ref]; }

private:
    std::size_t slotOf(std::string_view text) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = static_cast<std::size_t>(hashText(text, runHashKey())) & mask;
        while (m_slots[i] != 0 && m_texts[m_slots[i] - 1] != text)
            i = (i + 1) & mask;
        return i;
    }
    void grow()
    {
        m_slots.assign(std::max<std::size_t>(m_slots.size() * 2, 64), 0);
        for (std::size_t k = 0; k < m_texts.size(); ++k)
            m_slots[slotOf(m_texts[k])] = static_cast<std::uint32_t>(k + 1);
    }

    std::vector<std::string> m_texts;
    std::vector<std::uint32_t> m_slots; // reference + 1; 0: empty
};

// A loaded file before the season is made of the set.
struct Draft {
    std::size_t order = 0; // place in the list given
    std::int64_t modified = 0;
    SeasonSnapshot info;
    std::vector<Entry> entries; // file order, `player` holding the id
    std::vector<std::uint32_t> names, positions; // pool references, one per entry
    std::unordered_map<std::uint64_t, std::string> texts;
};

} // namespace

struct Season::Data {
    struct Figures {
        std::vector<Entry> entries; // sorted by player
        std::unordered_map<std::uint64_t, std::string> texts; // by textKey(id, slot)
    };
    std::vector<Figures> figures; // one per snapshot
    IdMap<std::int32_t> playerOfId;
};

Season::Season() : m_data(std::make_unique<Data>()) {}
Season::~Season() = default;
Season::Season(Season &&) noexcept = default;
Season &Season::operator=(Season &&) noexcept = default;

// Reads the files one by one into drafts, then makes the season of them.
struct SeasonBuilder {
    explicit SeasonBuilder(std::string scratch) : m_scratch(std::move(scratch)) {}

    void load(std::size_t order, const std::string &path)
    {
        const auto leaveOut = [&](std::string reason) {
            m_leftOut.push_back({order, LeftOutFile{path, lastComponent(path), std::move(reason)}});
        };
        if (path.empty()) {
            leaveOut("Cannot open file ");
            return;
        }
        std::shared_ptr<const Squad> squad;
        {
            // The window's own loading of a side, in an analysis of its own
            // so that the file's lines go as soon as its numbers are read.
            Analysis analysis;
            if (!m_scratch.empty())
                analysis.setScratchFolder(m_scratch);
            const ChoiceOutcome outcome = analysis.choose(Side::Old, path);
            if (outcome.error) {
                std::string reason = outcome.error->what();
                if (!outcome.error->place().empty())
                    reason += " (" + outcome.error->place() + ")";
                leaveOut(std::move(reason));
                return;
            }
            if (outcome.kind != ChoiceOutcome::Kind::Loaded) {
                leaveOut(texts::kNotTeamFile);
                return;
            }
            squad = analysis.squad(Side::Old);
        }
        Draft d;
        d.order = order;
        d.modified = modifiedNanoseconds(path);
        d.info.path = path;
        d.info.fileName = lastComponent(path);
        d.info.date = std::string(squad->dateText());
        try {
            d.info.dateKey = dateKey(d.info.date);
        } catch (const Error &) {
            leaveOut("Неверная дата «" + quoteField(d.info.date) + "»");
            return;
        }
        d.info.teamId = std::string(squad->teamId());
        d.info.teamName = std::string(squad->teamName());
        readFigures(*squad, d);
        m_drafts.push_back(std::move(d));
    }

    Season finish()
    {
        Season season;
        const std::vector<Draft *> kept = keptDrafts();
        std::sort(m_leftOut.begin(), m_leftOut.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        for (auto &[order, file] : m_leftOut)
            season.m_leftOut.push_back(std::move(file));

        Season::Data &data = *season.m_data;
        std::vector<std::uint32_t> nameOf, positionOf; // pool references, one per player
        for (Draft *d : kept) {
            const int s = static_cast<int>(season.m_snapshots.size());
            for (std::size_t e = 0; e < d->entries.size(); ++e) {
                Entry &entry = d->entries[e];
                bool added = false;
                const std::int32_t p =
                    data.playerOfId.find(entry.player, static_cast<std::int32_t>(season.m_players.size()), added);
                if (added) {
                    SeasonPlayer player;
                    player.id = entry.player;
                    player.firstSnapshot = s;
                    season.m_players.push_back(std::move(player));
                    nameOf.push_back(0);
                    positionOf.push_back(0);
                }
                SeasonPlayer &player = season.m_players[static_cast<std::size_t>(p)];
                player.lastSnapshot = s;
                ++player.snapshotCount;
                nameOf[static_cast<std::size_t>(p)] = d->names[e];
                positionOf[static_cast<std::size_t>(p)] = d->positions[e];
                entry.player = p;
            }
            // Mostly in order already: those who stay keep their places
            // before the newcomers.
            std::sort(d->entries.begin(), d->entries.end(),
                      [](const Entry &a, const Entry &b) { return a.player < b.player; });
            d->entries.shrink_to_fit();
            data.figures.push_back({std::move(d->entries), std::move(d->texts)});
            season.m_snapshots.push_back(std::move(d->info));
            d->names = {};
            d->positions = {};
        }
        for (std::size_t p = 0; p < season.m_players.size(); ++p) {
            SeasonPlayer &player = season.m_players[p];
            player.name = m_pool.text(nameOf[p]);
            player.position = m_pool.text(positionOf[p]);
            player.group = groupOf(player.position);
        }
        if (!season.m_snapshots.empty()) {
            season.m_teamId = season.m_snapshots.back().teamId;
            season.m_teamName = season.m_snapshots.back().teamName;
        }
        return season;
    }

private:
    // The drafts that make the season, in date order; the others are left
    // out with their reasons.
    std::vector<Draft *> keptDrafts()
    {
        std::vector<Draft *> byDate;
        for (Draft &d : m_drafts)
            byDate.push_back(&d);
        const auto later = [](const Draft *a, const Draft *b) {
            return std::tie(a->info.dateKey, a->modified, a->order) < std::tie(b->info.dateKey, b->modified, b->order);
        };
        std::sort(byDate.begin(), byDate.end(), later);

        // The club most files are of; of two as many, the one of the latest date.
        std::map<std::string, std::pair<std::size_t, std::size_t>> clubs; // files, rank of the latest
        for (std::size_t rank = 0; rank < byDate.size(); ++rank) {
            auto &club = clubs[byDate[rank]->info.teamId];
            ++club.first;
            club.second = rank;
        }
        std::string club;
        std::pair<std::size_t, std::size_t> best{0, 0};
        for (const auto &[id, score] : clubs)
            if (score > best) {
                best = score;
                club = id;
            }

        std::vector<Draft *> ofClub;
        for (Draft *d : byDate) {
            if (d->info.teamId == club) {
                ofClub.push_back(d);
                continue;
            }
            m_leftOut.push_back({d->order, LeftOutFile{d->info.path, d->info.fileName,
                                                        "Файл другого клуба: «" + toUtf8(d->info.teamName) + "» (" +
                                                            toUtf8(d->info.teamId) + ")"}});
            freeFigures(*d);
        }

        // Of the files of one date, the last in that order: modified last.
        std::vector<Draft *> kept;
        for (std::size_t k = 0; k < ofClub.size(); ++k) {
            Draft *d = ofClub[k];
            std::size_t last = k;
            while (last + 1 < ofClub.size() && ofClub[last + 1]->info.dateKey == d->info.dateKey)
                ++last;
            if (last == k) {
                kept.push_back(d);
                continue;
            }
            const Draft *newest = ofClub[last];
            m_leftOut.push_back({d->order, LeftOutFile{d->info.path, d->info.fileName,
                                                        "Снимок той же даты " + toUtf8(d->info.date) + ", что и " +
                                                            newest->info.fileName + ", изменённый позже"}});
            freeFigures(*d);
        }
        return kept;
    }

    static void freeFigures(Draft &d)
    {
        d.entries = {};
        d.names = {};
        d.positions = {};
        d.texts = {};
    }

    // Every player line's figures into the draft: the totals over all of
    // them, an entry for the first line of each id number.
    void readFigures(const Squad &squad, Draft &d)
    {
        const TextTable &table = squad.playerTable();
        const int rows = squad.playerCount();
        const std::uint32_t stamp = static_cast<std::uint32_t>(d.order) + 1;
        SeasonSnapshot &info = d.info;
        info.players = rows;
        d.entries.reserve(static_cast<std::size_t>(rows));
        d.names.reserve(static_cast<std::size_t>(rows));
        d.positions.reserve(static_cast<std::size_t>(rows));
        m_groups.resize(static_cast<std::size_t>(rows));
        m_ratings.resize(static_cast<std::size_t>(rows));
        m_known.reserve(static_cast<std::size_t>(rows));

        bool ratingsRead = true, valuesRead = true, salariesRead = true;
        std::int64_t value = 0, salary = 0;
        for (int r = 0; r < rows; ++r) {
            std::string_view front[kPositionColumn + 1];
            std::string_view figures[kSalaryColumn - kValueColumn + 1 + kSkillCount];
            table.cells(r + 1, kIdColumn, front);
            table.cells(r + 1, kValueColumn, figures);
            const std::string_view ratingText = figures[kRatingColumn - kValueColumn];
            const std::string_view valueText = figures[0], salaryText = figures[kSalaryColumn - kValueColumn];

            // The totals, as the comparison reads the figures.
            m_groups[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(groupOf(front[kPositionColumn]));
            const auto rating = tryStrToFloat(ratingText);
            ratingsRead = ratingsRead && rating;
            m_ratings[static_cast<std::size_t>(r)] = rating.value_or(0);
            const auto v = tryStrToInt(valueText), s = tryStrToInt(salaryText);
            valuesRead = valuesRead && v;
            salariesRead = salariesRead && s;
            value += v.value_or(0);
            salary += s.value_or(0);

            const auto id = tryStrToInt(front[kIdColumn]);
            if (!id) {
                ++info.untrackedPlayers;
                continue;
            }
            bool added = false;
            Known &known = m_known.find(*id, Known{}, added);
            if (known.stamp == stamp) {
                ++info.repeatedIds;
                continue;
            }
            known.stamp = stamp;
            // A player mostly keeps his name and position from one week to
            // the next: the texts met last for his id are tried first.
            const std::string_view name = front[kNameColumn], position = front[kPositionColumn];
            if (added || m_pool.text(known.name) != name)
                known.name = m_pool.intern(name);
            if (added || m_pool.text(known.position) != position)
                known.position = m_pool.intern(position);
            d.names.push_back(known.name);
            d.positions.push_back(known.position);

            Entry e;
            e.player = *id;
            const auto keep = [&](unsigned slot, std::string_view text) { d.texts.emplace(textKey(*id, slot), text); };
            const auto code = ratingCode(ratingText);
            e.rating = code ? *code : kTextFigure;
            if (!code)
                keep(kRatingSlot, ratingText);
            const auto money = [&](std::string_view text, unsigned slot) {
                const auto n = plainDecimal(text);
                if (n && *n != kTextFigure)
                    return *n;
                keep(slot, text);
                return kTextFigure;
            };
            e.value = money(valueText, kValueSlot);
            e.salary = money(salaryText, kSalarySlot);
            for (int k = 0; k < kSkillCount; ++k) {
                const std::string_view text = figures[kFirstSkillColumn - kValueColumn + k];
                const auto n = plainDecimal(text);
                if (n && *n > kTextSkill && *n <= INT16_MAX) {
                    e.skills[k] = static_cast<std::int16_t>(*n);
                } else {
                    e.skills[k] = kTextSkill;
                    keep(kFirstSkillSlot + static_cast<unsigned>(k), text);
                }
            }
            d.entries.push_back(e);
        }

        // Ratings are summed group by group, in file order within a group,
        // as the pairing lists the start file's players.
        if (ratingsRead && rows > 0) {
            for (std::uint8_t g = 0; g < 9; ++g)
                for (int r = 0; r < rows; ++r)
                    if (m_groups[static_cast<std::size_t>(r)] == g) {
                        info.ratingSum = static_cast<float>(static_cast<long double>(info.ratingSum) +
                                                            m_ratings[static_cast<std::size_t>(r)]);
                        info.ratingCount = static_cast<float>(static_cast<long double>(info.ratingCount) + 1);
                    }
            info.averageRating = static_cast<float>(static_cast<long double>(info.ratingSum) /
                                                    static_cast<long double>(info.ratingCount));
        }
        if (valuesRead)
            info.totalValue = value;
        if (salariesRead)
            info.totalSalary = salary;
    }

    struct Known {
        std::uint32_t stamp = 0; // 1 + the order of the file it was last met in
        std::uint32_t name = 0, position = 0;
    };

    std::string m_scratch;
    std::vector<Draft> m_drafts;
    std::vector<std::pair<std::size_t, LeftOutFile>> m_leftOut;
    TextPool m_pool;
    IdMap<Known> m_known;
    std::vector<std::uint8_t> m_groups;
    std::vector<long double> m_ratings;
};

std::optional<Season> loadSeason(const std::vector<std::string> &files, const SeasonLoadOptions &options)
{
    SeasonBuilder builder(options.scratchFolder);
    const int total = static_cast<int>(files.size());
    if (options.progress)
        options.progress(0, total);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (options.stop.stop_requested())
            return std::nullopt;
        builder.load(i, files[i]);
        if (options.progress)
            options.progress(static_cast<int>(i) + 1, total);
    }
    return builder.finish();
}

std::vector<std::string> seasonFiles(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        throw Error("Не удалось прочитать папку " + folder);
    const struct Closer {
        DIR *dir;
        ~Closer() { ::closedir(dir); }
    } closer{dir};
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 5)
            continue; // the shortest is "x.dat"
        std::string suffix = name.substr(name.size() - 4);
        for (char &c : suffix)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (suffix != ".dat" && suffix != ".zip")
            continue;
        struct stat st {};
        if (::stat((prefix + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (std::string &name : names)
        name = prefix + name;
    return names;
}

std::optional<int> Season::findPlayer(std::int32_t id) const
{
    if (const std::int32_t *p = m_data->playerOfId.find(id))
        return *p;
    return std::nullopt;
}

SeriesPoint Season::pointOf(int snapshot, std::size_t index) const
{
    const Data::Figures &f = m_data->figures[static_cast<std::size_t>(snapshot)];
    const Entry &e = f.entries[index];
    const std::int32_t id = m_players[static_cast<std::size_t>(e.player)].id;
    const auto kept = [&](unsigned slot) -> const std::string & { return f.texts.at(textKey(id, slot)); };
    const auto figure = [&](std::int32_t n, unsigned slot) {
        SeasonFigure out;
        if (n != kTextFigure) {
            out.text = numberText(n);
            out.number = n;
        } else {
            out.text = kept(slot);
            out.number = tryStrToInt(out.text);
        }
        return out;
    };
    SeriesPoint p;
    p.snapshot = snapshot;
    p.rating.text = e.rating != kTextFigure ? ratingText(e.rating) : kept(kRatingSlot);
    p.rating.number = tryStrToFloat(p.rating.text);
    p.value = figure(e.value, kValueSlot);
    p.salary = figure(e.salary, kSalarySlot);
    for (int k = 0; k < kSkillCount; ++k)
        p.skills[static_cast<std::size_t>(k)] =
            figure(e.skills[k] == kTextSkill ? kTextFigure : e.skills[k], kFirstSkillSlot + static_cast<unsigned>(k));
    return p;
}

std::optional<SeriesPoint> Season::pointAt(int player, int snapshot) const
{
    if (player < 0 || player >= static_cast<int>(m_players.size()) || snapshot < 0 ||
        snapshot >= static_cast<int>(m_snapshots.size()))
        return std::nullopt;
    const auto &entries = m_data->figures[static_cast<std::size_t>(snapshot)].entries;
    const auto it = std::lower_bound(entries.begin(), entries.end(), player,
                                     [](const Entry &e, int p) { return e.player < p; });
    if (it == entries.end() || it->player != player)
        return std::nullopt;
    return pointOf(snapshot, static_cast<std::size_t>(it - entries.begin()));
}

std::vector<SeriesPoint> Season::series(int player) const
{
    std::vector<SeriesPoint> points;
    if (player < 0 || player >= static_cast<int>(m_players.size()))
        return points;
    const SeasonPlayer &p = m_players[static_cast<std::size_t>(player)];
    points.reserve(static_cast<std::size_t>(p.snapshotCount));
    for (int s = p.firstSnapshot; s <= p.lastSnapshot; ++s)
        if (auto point = pointAt(player, s))
            points.push_back(std::move(*point));
    return points;
}

std::vector<SquadPoint> Season::squadSeries() const
{
    std::vector<SquadPoint> points;
    points.reserve(m_snapshots.size());
    for (std::size_t s = 0; s < m_snapshots.size(); ++s) {
        const SeasonSnapshot &snapshot = m_snapshots[s];
        points.push_back({static_cast<int>(s), snapshot.averageRating, snapshot.totalValue, snapshot.totalSalary,
                          snapshot.players});
    }
    return points;
}

int Season::rowCount(int snapshot) const
{
    if (snapshot < 0 || snapshot >= static_cast<int>(m_snapshots.size()))
        return 0;
    return static_cast<int>(m_data->figures[static_cast<std::size_t>(snapshot)].entries.size());
}

SeriesPoint Season::row(int snapshot, int k, int &player) const
{
    player = m_data->figures[static_cast<std::size_t>(snapshot)].entries[static_cast<std::size_t>(k)].player;
    return pointOf(snapshot, static_cast<std::size_t>(k));
}

std::string ratingGrowthText(const SeasonRating &older, const SeasonRating &newer)
{
    if (!older.number || !newer.number)
        return texts::kNotApplicable;
    return formatGrowth(static_cast<float>(*newer.number - *older.number));
}

std::optional<std::int64_t> figureChange(const SeasonFigure &older, const SeasonFigure &newer)
{
    if (!older.number || !newer.number)
        return std::nullopt;
    return std::int64_t{*newer.number} - *older.number;
}

std::string averageRatingText(const std::optional<float> &average)
{
    return average ? formatAverage(*average) : std::string(texts::kNotApplicable);
}

} // namespace squadlens
