#include "core/season.h"

#include "core/language.h"

#include "core/archiver.h"
#include "core/comparison.h"
#include "core/load_squad.h"
#include "core/cp1251.h"
#include "core/error.h"
#include "core/huge_pages.h"
#include "core/keyed_hash.h"
#include "core/numbers.h"
#include "core/parallel.h"
#include "core/texts.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstring>
#include <map>
#include <tuple>

namespace squadlens {
namespace {

// A player's figures at one date, in 64 bytes. A figure is kept as its
// number when the number gives back the file's text exactly; any other
// text (a skill of "07", a value of "1e6", an empty field) is kept whole
// among the snapshot's FigureTexts and its slot holds the marker.
struct Entry {
    std::int32_t player; // the id while a file is read; the index into players() once the season is made
    std::int32_t rating; // hundredths * 4 + decimals shown (0, 1 or 2)
    std::int32_t value, salary;
    std::int16_t skills[kSkillCount];
};
static_assert(sizeof(Entry) == 64, "a player's figures at one date take one cache line");

constexpr std::int32_t kTextFigure = INT32_MIN;
constexpr std::int16_t kTextSkill = INT16_MIN;

// The figures of a snapshot that are kept as texts. An entry's lie one
// after another in its slots' order (rating, value, salary, skills), each
// as its length, seven bits a byte from the lowest, then its bytes; only
// entries with such a figure have a start. A text under 128 bytes takes one
// byte more than itself, where the file spends a separator on it, so a
// season of files whose figures are all texts holds hardly more than the
// files do, however many of its texts differ.
class FigureTexts {
public:
    // The texts appended from now on are entry `entry`'s.
    void begin(std::uint32_t entry) { m_starts.push_back({entry, static_cast<std::uint32_t>(m_bytes.size())}); }
    void append(std::string_view text)
    {
        for (std::size_t n = text.size();; n >>= 7) {
            m_bytes += static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
            if (n <= 0x7F)
                break;
        }
        m_bytes.append(text);
    }

    // Reads an entry's texts in order, one for each of its figures kept as text.
    class Reader {
    public:
        std::string_view next()
        {
            std::size_t n = 0;
            for (int shift = 0;; shift += 7) {
                const auto byte = static_cast<unsigned char>(*m_at++);
                n |= static_cast<std::size_t>(byte & 0x7F) << shift;
                if (byte < 0x80)
                    break;
            }
            const std::string_view text(m_at, n);
            m_at += n;
            return text;
        }

    private:
        friend class FigureTexts;
        explicit Reader(const char *at) : m_at(at) {}
        const char *m_at;
    };
    // Entry `entry`'s texts; it must have some.
    Reader of(std::uint32_t entry) const
    {
        const auto it = std::lower_bound(m_starts.begin(), m_starts.end(), entry,
                                         [](const Start &s, std::uint32_t e) { return s.entry < e; });
        return Reader(m_bytes.data() + it->offset);
    }

    // Keeps the texts of the entries `keep` says to keep, numbered anew in
    // order from 0; the entries are numbered as they were.
    template <typename Keep>
    void keepOnly(Keep keep)
    {
        std::size_t kept = 0, to = 0;
        for (std::size_t k = 0; k < m_starts.size(); ++k) {
            const std::optional<std::uint32_t> entry = keep(m_starts[k].entry);
            if (!entry)
                continue;
            const std::size_t from = m_starts[k].offset;
            const std::size_t end = k + 1 < m_starts.size() ? m_starts[k + 1].offset : m_bytes.size();
            // Moved down in place: `to` never passes `from`.
            std::memmove(m_bytes.data() + to, m_bytes.data() + from, end - from);
            m_starts[kept++] = {*entry, static_cast<std::uint32_t>(to)};
            to += end - from;
        }
        m_starts.resize(kept);
        m_bytes.resize(to);
        m_bytes.shrink_to_fit();
        m_starts.shrink_to_fit();
    }

private:
    struct Start {
        std::uint32_t entry;  // index into the snapshot's entries
        std::uint32_t offset; // into m_bytes
    };
    static_assert(kMaxTeamFileSize * 2 < UINT32_MAX, "a snapshot's texts are no bigger than its file");
    std::string m_bytes;
    std::vector<Start> m_starts;
};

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
    if (code.size() == 2)
        for (int g = 0; g < 8; ++g)
            if (order[static_cast<std::size_t>(g)][0] == code[0] && order[static_cast<std::size_t>(g)][1] == code[1])
                return g;
    return 8;
}

// plainDecimal, inlined: a player line holds 27 figures, and a season of
// big squads millions of lines.
inline bool plainNumber(std::string_view t, std::int32_t &out)
{
    const char *p = t.data();
    const char *const end = p + t.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    const auto digits = static_cast<std::size_t>(end - p);
    if (digits == 0 || digits > 10 || (*p == '0' && (digits > 1 || negative)))
        return false;
    std::int64_t v = 0;
    for (; p != end; ++p) {
        const auto d = static_cast<unsigned>(*p - '0');
        if (d > 9)
            return false;
        v = v * 10 + d;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

std::string lastComponent(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// When a file was modified last, and which file it is: a file given twice
// (by two names, or in a folder and on its own) is the same file.
struct FileIdentity {
    std::int64_t modified = 0; // nanoseconds
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    bool sameFile(const FileIdentity &other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

FileIdentity identityOf(const std::string &path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_dev, st.st_ino,
            true};
}

// A map from id numbers to small records, on the core's keyed table.
template <typename Value>
class IdMap {
public:
    // The record of `id`, made as `fresh` when new; `added` tells which.
    Value &find(std::int32_t id, const Value &fresh, bool &added)
    {
        if ((m_count + 1) * 2 > m_slots.size())
            grow();
        const std::size_t i = slotOf(id);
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
    // A hint that `id` is looked up soon.
    void prefetch(std::int32_t id) const { m_slots.prefetch(static_cast<std::uint32_t>(id)); }

private:
    struct Slot {
        std::int32_t id = 0;
        bool used = false;
        Value value{};
    };
    std::size_t slotOf(std::int32_t id) const
    {
        return m_slots.find(static_cast<std::uint32_t>(id), [id](const Slot &s) { return !s.used || s.id == id; });
    }
    void grow()
    {
        for (const Slot &s : m_slots.reset(std::max<std::size_t>(m_count * 2, 8), Slot{}))
            if (s.used)
                m_slots[slotOf(s.id)] = s;
    }

    KeyedSlots<Slot> m_slots;
    std::size_t m_count = 0;
};

// Names and position codes, each text kept once.
class TextPool {
public:
    std::uint32_t intern(std::string_view text)
    {
        if ((m_texts.size() + 1) * 2 > m_slots.size())
            grow();
        const std::size_t i = slotOf(text);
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
        return m_slots.find(textNumber(hashText(text, runHashKey())),
                            [&](std::uint32_t ref) { return ref == 0 || m_texts[ref - 1] == text; });
    }
    void grow()
    {
        m_slots.reset(std::max<std::size_t>(m_texts.size() * 2, 32), 0);
        for (std::size_t k = 0; k < m_texts.size(); ++k)
            m_slots[slotOf(m_texts[k])] = static_cast<std::uint32_t>(k + 1);
    }

    std::vector<std::string> m_texts;
    KeyedSlots<std::uint32_t> m_slots; // reference + 1; 0: empty
};

// A loaded file before the season is made of the set.
struct Draft {
    std::size_t order = 0; // place in the list given
    std::string path;
    FileIdentity file;
    std::string reason; // why it is left out, when it is
    SeasonSnapshot info;
    std::vector<Entry> entries; // file order, `player` holding the id
    std::vector<std::uint32_t> names, positions; // pool references, one per entry
    FigureTexts texts;

    // While the file is read: the squad, and each entry's name and
    // position as it spells them.
    std::shared_ptr<const Squad> squad;
    std::vector<std::pair<std::string_view, std::string_view>> spelled;
};

// What reading a file needs for a moment, kept from one file to the next:
// a big squad's would otherwise cost fresh memory, and its page faults,
// for every file.
struct ReadScratch {
    std::vector<std::uint8_t> groups;  // of each line
    std::vector<long double> ratings; // of each line, as the comparison reads it
    std::vector<std::pair<std::string_view, std::string_view>> spelled;
};


// A file's totals while its lines are read.
struct FileSums {
    bool ratingsRead = true, valuesRead = true, salariesRead = true;
    std::int64_t value = 0, salary = 0;
    std::vector<std::uint8_t> &groups;
    std::vector<long double> &ratings;
    // The first rating whose number is too great for the sums' single
    // precision (or no finite number at all), if any.
    std::optional<std::string_view> hugeRating;
};

// One player line (its fields `fields`) into the draft.
void addLine(Draft &d, int line, const std::string_view *fields, std::optional<std::int32_t> id, FileSums &sums)
{
    const std::string_view *front = fields, *figures = fields + kValueColumn;
    const std::string_view ratingText = figures[kRatingColumn - kValueColumn];
    const std::string_view valueText = figures[0], salaryText = figures[kSalaryColumn - kValueColumn];

    // The totals, as the comparison reads the figures. A rating kept as its
    // hundredths is read from them: the one correctly rounded division
    // tryStrToFloat makes of its digits gives the same value as
    // hundredths / 100. The same for money spelled as a plain number.
    sums.groups[static_cast<std::size_t>(line)] = static_cast<std::uint8_t>(groupOf(front[kPositionColumn]));
    const auto code = ratingCode(ratingText);
    const auto rating =
        code ? std::optional<long double>(static_cast<long double>(*code >> 2) / 100) : tryStrToFloat(ratingText);
    sums.ratingsRead = sums.ratingsRead && rating;
    if (rating && !std::isfinite(static_cast<float>(*rating)) && !sums.hugeRating)
        sums.hugeRating = ratingText;
    sums.ratings[static_cast<std::size_t>(line)] = rating.value_or(0);
    std::int32_t value = 0, salary = 0;
    const bool plainValue = plainNumber(valueText, value), plainSalary = plainNumber(salaryText, salary);
    const auto v = plainValue ? std::optional(value) : tryStrToInt(valueText);
    const auto s = plainSalary ? std::optional(salary) : tryStrToInt(salaryText);
    sums.valuesRead = sums.valuesRead && v;
    sums.salariesRead = sums.salariesRead && s;
    sums.value += v.value_or(0);
    sums.salary += s.value_or(0);

    if (!id) {
        ++d.info.untrackedPlayers;
        return;
    }
    d.spelled.emplace_back(front[kNameColumn], front[kPositionColumn]);

    Entry e;
    e.player = *id;
    bool anyText = false;
    const auto keep = [&](std::string_view text) {
        if (!anyText)
            d.texts.begin(static_cast<std::uint32_t>(d.entries.size()));
        anyText = true;
        d.texts.append(text);
    };
    e.rating = code ? *code : kTextFigure;
    if (!code)
        keep(ratingText);
    const auto money = [&](bool plain, std::int32_t n, std::string_view text) {
        if (plain && n != kTextFigure)
            return n;
        keep(text);
        return kTextFigure;
    };
    e.value = money(plainValue, value, valueText);
    e.salary = money(plainSalary, salary, salaryText);
    for (int k = 0; k < kSkillCount; ++k) {
        const std::string_view text = figures[kFirstSkillColumn - kValueColumn + k];
        std::int32_t n = 0;
        if (plainNumber(text, n) && n > kTextSkill && n <= INT16_MAX) {
            e.skills[k] = static_cast<std::int16_t>(n);
        } else {
            e.skills[k] = kTextSkill;
            keep(text);
        }
    }
    d.entries.push_back(e);
}

void readFigures(Draft &d, ReadScratch &scratch)
{
    const Squad &squad = *d.squad;
    const int rows = squad.playerCount();
    d.info.players = rows;
    d.entries.reserve(static_cast<std::size_t>(rows));
    // The figures go to fresh memory: on huge pages a big squad's take few
    // faults.
    adviseHugePages(d.entries.data(), d.entries.capacity() * sizeof(Entry));
    d.spelled = std::move(scratch.spelled);
    d.spelled.clear();
    d.spelled.reserve(static_cast<std::size_t>(rows));
    scratch.groups.resize(static_cast<std::size_t>(rows));
    scratch.ratings.resize(static_cast<std::size_t>(rows));
    FileSums sums{true, true, true, 0, 0, scratch.groups, scratch.ratings, std::nullopt};

    std::string_view fields[kPlayerColumns];
    for (int r = 0; r < rows; ++r) {
        squad.fields(r, 0, fields);
        addLine(d, r, fields, tryStrToInt(fields[kIdColumn]), sums);
    }

    // Ratings are summed group by group, in file order within a group, as
    // the pairing lists the start file's players.
    SeasonSnapshot &info = d.info;
    if (sums.ratingsRead && rows > 0) {
        for (std::uint8_t g = 0; g < 9; ++g)
            for (int r = 0; r < rows; ++r)
                if (sums.groups[static_cast<std::size_t>(r)] == g) {
                    info.ratingSum = static_cast<float>(static_cast<long double>(info.ratingSum) +
                                                        sums.ratings[static_cast<std::size_t>(r)]);
                    info.ratingCount = static_cast<float>(static_cast<long double>(info.ratingCount) + 1);
                }
        info.averageRating =
            static_cast<float>(static_cast<long double>(info.ratingSum) / static_cast<long double>(info.ratingCount));
    }
    // A season's charts and tables hold only finite numbers: a file whose
    // rating or rating sum is none is left out (its comparison shows INF).
    if (sums.hugeRating)
        d.reason = say("Рейтинг «%1» слишком велик", {quoteField(*sums.hugeRating)});
    else if (!std::isfinite(info.ratingSum))
        d.reason = say("Сумма рейтингов слишком велика");
    if (sums.valuesRead)
        info.totalValue = sums.value;
    if (sums.salariesRead)
        info.totalSalary = sums.salary;
}

// Reads a file as the window reads a side of a comparison, then its date
// and every player line's figures: the totals over all lines, an entry for
// each line with an id number (those that repeat an id are dropped when the
// season takes the draft). Touches nothing shared but its scratch, so two
// files are read at once.
Draft readFile(std::size_t order, const std::string &path, const std::string &scratch, ReadScratch &buffers)
{
    Draft d;
    d.order = order;
    d.path = path;
    if (path.empty()) {
        d.reason = say("Не удаётся открыть файл %1", {path});
        return d;
    }
    {
        // The file's lines go as soon as its numbers are read: only the
        // squad is kept.
        SquadFile file;
        if (isArchiveName(path) && scratch.empty()) {
            // An archive with no scratch folder to unpack it in: this file
            // cannot be read, the others can.
            try {
                file = loadSquad(path, squadlens::scratchFolder());
            } catch (const Error &e) {
                file.error = e;
            }
        } else {
            file = loadSquad(path, scratch);
        }
        if (file.error) {
            d.reason = file.error->what();
            if (!file.error->place().empty())
                d.reason += " (" + file.error->place() + ")";
            return d;
        }
        if (!file.squad) {
            d.reason = say(texts::kNotTeamFile);
            return d;
        }
        d.squad = std::move(file.squad);
    }
    d.file = identityOf(path);
    d.info.path = path;
    d.info.fileName = lastComponent(path);
    d.info.date = std::string(d.squad->dateText());
    try {
        d.info.dateKey = dateKey(d.info.date);
    } catch (const Error &) {
        d.reason = say("Неверная дата «%1»", {quoteField(d.info.date)});
        d.squad.reset();
        return d;
    }
    d.info.teamId = std::string(d.squad->teamId());
    d.info.teamName = std::string(d.squad->teamName());
    readFigures(d, buffers);
    return d;
}

// Where a player's figures are: the snapshot and the entry in it.
struct Appearance {
    std::int32_t snapshot, entry;
};

} // namespace

struct Season::Data {
    struct Figures {
        std::vector<Entry> entries; // file order, `player` an index into players()
        FigureTexts texts;
    };
    std::vector<Figures> figures; // one per snapshot
    IdMap<std::int32_t> playerOfId;
    // Player p's appearances, in date order, are appearances[first[p]] up
    // to appearances[first[p + 1]].
    std::vector<std::size_t> first;
    std::vector<Appearance> appearances;
};

Season::Season() : m_data(std::make_unique<Data>()) {}
Season::~Season() = default;
Season::Season(Season &&) noexcept = default;
Season &Season::operator=(Season &&) noexcept = default;

// Takes the files read into drafts, then makes the season of them.
struct SeasonBuilder {
    // A file read: the first line of each id keeps its entry, and the
    // names and positions are kept once each; the file's lines go. Its
    // spelled names are handed back for the next file, in `spelled`.
    void take(Draft &&d, std::vector<std::pair<std::string_view, std::string_view>> &spelled)
    {
        if (!d.reason.empty()) {
            m_leftOut.push_back({d.order, LeftOutFile{d.path, lastComponent(d.path), std::move(d.reason)}});
            return;
        }
        const std::uint32_t stamp = static_cast<std::uint32_t>(d.order) + 1;
        d.names.reserve(d.entries.size());
        d.positions.reserve(d.entries.size());
        std::size_t kept = 0;
        // Where each entry goes: -1 when it repeats an id and is dropped.
        std::vector<std::int32_t> &movedTo = m_movedTo;
        movedTo.assign(d.entries.size(), -1);
        for (std::size_t e = 0; e < d.entries.size(); ++e) {
            if (e + 16 < d.entries.size())
                m_known.prefetch(d.entries[e + 16].player);
            bool added = false;
            Known &known = m_known.find(d.entries[e].player, Known{}, added);
            if (known.stamp == stamp) {
                ++d.info.repeatedIds;
                continue;
            }
            known.stamp = stamp;
            // A player mostly keeps his name and position from one week to
            // the next: the texts met last for his id are tried first.
            const auto &[name, position] = d.spelled[e];
            if (added || m_pool.text(known.name) != name)
                known.name = m_pool.intern(name);
            if (added || m_pool.text(known.position) != position)
                known.position = m_pool.intern(position);
            d.names.push_back(known.name);
            d.positions.push_back(known.position);
            movedTo[e] = static_cast<std::int32_t>(kept);
            d.entries[kept++] = d.entries[e];
        }
        d.entries.resize(kept);
        d.texts.keepOnly([&](std::uint32_t e) -> std::optional<std::uint32_t> {
            if (movedTo[e] < 0)
                return std::nullopt;
            return static_cast<std::uint32_t>(movedTo[e]);
        });
        spelled = std::move(d.spelled);
        d.squad.reset();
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
                if (e + 16 < d->entries.size())
                    data.playerOfId.prefetch(d->entries[e + 16].player);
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

        // Each player's appearances side by side, in date order.
        data.first.assign(season.m_players.size() + 1, 0);
        for (std::size_t p = 0; p < season.m_players.size(); ++p)
            data.first[p + 1] = data.first[p] + static_cast<std::size_t>(season.m_players[p].snapshotCount);
        data.appearances.resize(data.first.back());
        std::vector<std::size_t> next(data.first.begin(), data.first.end() - 1);
        for (std::size_t s = 0; s < data.figures.size(); ++s) {
            const auto &entries = data.figures[s].entries;
            for (std::size_t e = 0; e < entries.size(); ++e)
                data.appearances[next[static_cast<std::size_t>(entries[e].player)]++] = {
                    static_cast<std::int32_t>(s), static_cast<std::int32_t>(e)};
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
            return std::tie(a->info.dateKey, a->file.modified, a->order) <
                   std::tie(b->info.dateKey, b->file.modified, b->order);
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
                                                        say("Файл другого клуба: «%1» (%2)",
                                                            {toUtf8(d->info.teamName), toUtf8(d->info.teamId)})}});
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
            std::string reason = d->file.sameFile(newest->file)
                                     ? say("Тот же файл, что и %1", {newest->info.fileName})
                                     : say("Снимок той же даты %1, что и %2, изменённый позже",
                                           {toUtf8(d->info.date), newest->info.fileName});
            m_leftOut.push_back({d->order, LeftOutFile{d->info.path, d->info.fileName, std::move(reason)}});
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

    struct Known {
        std::uint32_t stamp = 0;               // 1 + the order of the file it was last met in
        std::uint32_t name = 0, position = 0; // pool references of the texts met last
    };

    std::vector<Draft> m_drafts;
    std::vector<std::int32_t> m_movedTo; // take()'s, kept from one file to the next
    std::vector<std::pair<std::size_t, LeftOutFile>> m_leftOut;
    TextPool m_pool;
    IdMap<Known> m_known;
};

namespace {

// Reading a file beside other work pays only for big squads (the
// comparison's rule: some tens of thousands of players).
bool bigFiles(const std::string &a, const std::string &b)
{
    constexpr std::int64_t kBigFile = static_cast<std::int64_t>(kParallelSize) * 100;
    struct stat st {};
    std::int64_t bytes = 0;
    for (const std::string *path : {&a, &b})
        if (::stat(path->c_str(), &st) == 0)
            bytes += st.st_size;
    return bytes >= kBigFile;
}

} // namespace

std::optional<Season> loadSeason(const std::vector<std::string> &files, const SeasonLoadOptions &options)
{
    SeasonBuilder builder;
    const std::size_t total = files.size();
    const auto progress = [&](std::size_t done) {
        if (options.progress)
            options.progress(static_cast<int>(done), static_cast<int>(total));
    };
    progress(0);
    // The window's default scratch folder is found (and made) once, here,
    // not by each reading thread.
    // When none can be made, each archive is left out with the reason its
    // own reading gives.
    std::string scratchFolder = options.scratchFolder;
    if (scratchFolder.empty() && std::any_of(files.begin(), files.end(), isArchiveName)) {
        try {
            scratchFolder = squadlens::scratchFolder();
        } catch (const Error &) {
        }
    }
    // Run folders that ended runs left behind go before any is made.
    if (!scratchFolder.empty() && std::any_of(files.begin(), files.end(), isArchiveName))
        removeStaleRunFolders(scratchFolder);
    // Two files at a time, each read on a thread of its own as the
    // comparison reads its two, while the two before them are taken here,
    // in the order the files were given. Each side reads with two sets of
    // buffers in turn: one for the files being read, one for those waiting
    // to be taken.
    ReadScratch scratch[2][2];
    Draft waiting[2];
    std::size_t waitingCount = 0;
    for (std::size_t i = 0; i < total || waitingCount > 0; i += 2) {
        const std::size_t reading = i < total ? std::min<std::size_t>(2, total - i) : 0;
        if (options.stop.stop_requested())
            return std::nullopt;
        const std::size_t set = (i / 2) % 2;
        Draft first, second;
        const bool parallel = reading > 0 && reading + waitingCount > 1 &&
                              bigFiles(files[i], reading > 1 ? files[i + 1] : files[i]);
        bothSides(
            parallel,
            [&] {
                if (reading > 0)
                    first = readFile(i, files[i], scratchFolder, scratch[set][0]);
            },
            [&] {
                for (std::size_t k = 0; k < waitingCount; ++k) {
                    builder.take(std::move(waiting[k]), scratch[1 - set][k].spelled);
                    progress(i - waitingCount + k + 1);
                }
                if (reading > 1 && !options.stop.stop_requested())
                    second = readFile(i + 1, files[i + 1], scratchFolder, scratch[set][1]);
            });
        waitingCount = reading;
        waiting[0] = std::move(first);
        waiting[1] = std::move(second);
    }
    return builder.finish();
}

std::vector<std::string> seasonFiles(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        throw Error(say("Не удалось прочитать папку %1", {folder}));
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
    // The texts are read in the slots' order, only when a figure is one.
    std::optional<FigureTexts::Reader> texts;
    const auto kept = [&] {
        if (!texts)
            texts = f.texts.of(static_cast<std::uint32_t>(index));
        return std::string(texts->next());
    };
    const auto figure = [&](std::int32_t n) {
        SeasonFigure out;
        if (n != kTextFigure) {
            out.text = numberText(n);
            out.number = n;
        } else {
            out.text = kept();
            out.number = tryStrToInt(out.text);
        }
        return out;
    };
    SeriesPoint p;
    p.snapshot = snapshot;
    p.rating.text = e.rating != kTextFigure ? ratingText(e.rating) : kept();
    p.rating.number = tryStrToFloat(p.rating.text);
    p.value = figure(e.value);
    p.salary = figure(e.salary);
    for (int k = 0; k < kSkillCount; ++k)
        p.skills[static_cast<std::size_t>(k)] = figure(e.skills[k] == kTextSkill ? kTextFigure : e.skills[k]);
    return p;
}

std::optional<SeriesPoint> Season::pointAt(int player, int snapshot) const
{
    if (player < 0 || player >= static_cast<int>(m_players.size()))
        return std::nullopt;
    const auto begin = m_data->appearances.begin() + static_cast<std::ptrdiff_t>(m_data->first[static_cast<std::size_t>(player)]);
    const auto end = m_data->appearances.begin() + static_cast<std::ptrdiff_t>(m_data->first[static_cast<std::size_t>(player) + 1]);
    const auto it =
        std::lower_bound(begin, end, snapshot, [](const Appearance &a, int s) { return a.snapshot < s; });
    if (it == end || it->snapshot != snapshot)
        return std::nullopt;
    return pointOf(snapshot, static_cast<std::size_t>(it->entry));
}

std::vector<SeriesPoint> Season::series(int player) const
{
    std::vector<SeriesPoint> points;
    if (player < 0 || player >= static_cast<int>(m_players.size()))
        return points;
    const std::size_t from = m_data->first[static_cast<std::size_t>(player)];
    const std::size_t to = m_data->first[static_cast<std::size_t>(player) + 1];
    points.reserve(to - from);
    for (std::size_t k = from; k < to; ++k) {
        const Appearance &a = m_data->appearances[k];
        points.push_back(pointOf(a.snapshot, static_cast<std::size_t>(a.entry)));
    }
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
    // Each rating of a season fits single precision, but a change between
    // two of the greatest may not.
    const float growth = static_cast<float>(*newer.number - *older.number);
    if (!std::isfinite(growth))
        return texts::kNotApplicable;
    return formatGrowth(growth);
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
