#include "core/season.h"

#include "core/season_store.h"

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
#include "core/byte_scan.h"
#include "core/texts.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace squadlens {
namespace {

using season_store::Appearance;
using season_store::ChunkStore;
using season_store::Figures;
using season_store::kText;
using season_store::kTextSkill;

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

// A figure's text into `at` (room for 16 bytes): the rating's code as
// its file spelled it ("75,50"), a number as it is written; the end.
char *writeRating(char *at, std::int32_t code)
{
    const int decimals = code & 3;
    const std::int64_t hundredths = code >> 2;
    if (hundredths < 0)
        *at++ = '-';
    const std::uint64_t magnitude = static_cast<std::uint64_t>(hundredths < 0 ? -hundredths : hundredths);
    at = std::to_chars(at, at + 12, magnitude / 100).ptr;
    if (decimals > 0) {
        const auto fraction = static_cast<unsigned>(magnitude % 100);
        *at++ = ',';
        *at++ = static_cast<char>('0' + fraction / 10);
        if (decimals == 2)
            *at++ = static_cast<char>('0' + fraction % 10);
    }
    return at;
}

char *writeNumber(char *at, std::int32_t v)
{
    return std::to_chars(at, at + 12, v).ptr;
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

// A growing array that never moves what it holds: blocks of 256 items, so
// that a big one grows without a copy of itself at twice its size.
template <typename T>
class BlockArray {
public:
    std::size_t size() const { return m_size; }
    T &operator[](std::size_t i) { return m_blocks[i >> kBits][i & kMask]; }
    void push_back(const T &item)
    {
        if ((m_size & kMask) == 0)
            m_blocks.push_back(std::make_unique<T[]>(std::size_t{1} << kBits));
        (*this)[m_size++] = item;
    }

private:
    static constexpr int kBits = 8;
    static constexpr std::size_t kMask = (std::size_t{1} << kBits) - 1;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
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

// A file's player lines as read, until the season takes them.
struct DraftFigures {
    // The id and figures of each line with an id number, in file order: a
    // figure as its number when the number gives back the file's text
    // exactly; any other text (a skill of "07", a value of "1e6", an empty
    // field) is kept whole in `texts`, each as its length (a varint) and its
    // bytes, the lines' one after the other in slot order, and its slot
    // holds the marker. A skill takes a byte; one that is no number from 0
    // to 255 has its bit in `wide`, and its number (kTextSkill for a text)
    // is the line's next in `wideSkills`.
    struct Line {
        std::int32_t id;
        std::int32_t rating, value, salary;
        std::uint32_t wide;
        std::uint8_t skills[kSkillCount];
    };
    std::vector<Line> lines;
    std::vector<std::int16_t> wideSkills;
    std::string texts;
    // Each entry's name and position as the file spells them: their bytes
    // one after the other in `spelledText`, their lengths in `spelled`.
    std::string spelledText;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spelled;
};

// Buffers of figures taken, for the next files to be read into: a big
// squad's would otherwise cost fresh memory, and its page faults, for every
// file, and leave the memory of those before in pieces. The files being
// read take them on their own threads.
class FigurePool {
public:
    DraftFigures take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return {};
        DraftFigures f = std::move(m_free.back());
        m_free.pop_back();
        return f;
    }
    void giveBack(DraftFigures &&f)
    {
        f.lines.clear();
        f.wideSkills.clear();
        f.texts.clear();
        f.spelledText.clear();
        f.spelled.clear();
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(f));
    }

private:
    std::mutex m_mutex;
    std::vector<DraftFigures> m_free;
};

// A loaded file before the season is made of the set.
struct Draft {
    std::size_t order = 0; // place in the list given
    std::string path;
    FileIdentity file;
    std::string reason; // why it is left out, when it is
    SeasonSnapshot info;
    DraftFigures figures;

    // Once the season has taken it: the chains of its rows' players (the
    // first line of each id), in file order, each as the step from the one
    // before (putStep).
    std::string rows;
    int rowCount = 0;
};

// What reading a file needs for a moment, kept from one file to the next:
// a big squad's would otherwise cost fresh memory, and its page faults,
// for every file.
struct ReadScratch {
    static constexpr std::size_t kPiece = 1 << 20;
    std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kPiece); // of the file, as read
    std::string line; // the line before the one being read
    std::vector<std::uint8_t> groups;  // of each player line
    std::vector<long double> ratings; // of each player line, as the comparison reads it
};

// A file's totals while its lines are read.
struct FileSums {
    bool ratingsRead = true, valuesRead = true, salariesRead = true;
    std::int64_t value = 0, salary = 0;
    std::vector<std::uint8_t> &groups;
    std::vector<long double> &ratings;
    // The first rating whose number is too great for the sums' single
    // precision (or no finite number at all), if any.
    std::optional<std::string> hugeRating;
};

// One player line (its fields `fields`) into the draft.
void addLine(Draft &d, const std::string_view *fields, std::optional<std::int32_t> id, FileSums &sums)
{
    const std::string_view *front = fields, *figures = fields + kValueColumn;
    const std::string_view ratingText = figures[kRatingColumn - kValueColumn];
    const std::string_view valueText = figures[0], salaryText = figures[kSalaryColumn - kValueColumn];

    // The totals, as the comparison reads the figures. A rating kept as its
    // hundredths is read from them: the one correctly rounded division
    // tryStrToFloat makes of its digits gives the same value as
    // hundredths / 100. The same for money spelled as a plain number.
    sums.groups.push_back(static_cast<std::uint8_t>(groupOf(front[kPositionColumn])));
    const auto code = ratingCode(ratingText);
    const auto rating =
        code ? std::optional<long double>(static_cast<long double>(*code >> 2) / 100) : tryStrToFloat(ratingText);
    sums.ratingsRead = sums.ratingsRead && rating;
    if (rating && !std::isfinite(static_cast<float>(*rating)) && !sums.hugeRating)
        sums.hugeRating = std::string(ratingText);
    sums.ratings.push_back(rating.value_or(0));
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
    d.figures.spelledText.append(front[kNameColumn]);
    d.figures.spelledText.append(front[kPositionColumn]);
    d.figures.spelled.emplace_back(static_cast<std::uint32_t>(front[kNameColumn].size()),
                           static_cast<std::uint32_t>(front[kPositionColumn].size()));

    DraftFigures::Line &line = d.figures.lines.emplace_back();
    line.id = *id;
    DraftFigures::Line &f = line;
    const auto keep = [&](std::string_view text) {
        for (std::size_t n = text.size();; n >>= 7) {
            d.figures.texts += static_cast<char>((n & 0x7F) | (n > 0x7F ? 0x80 : 0));
            if (n <= 0x7F)
                break;
        }
        d.figures.texts += text;
        return kText;
    };
    f.rating = code ? *code : keep(ratingText);
    const auto money = [&](bool plain, std::int32_t n, std::string_view text) {
        return plain && n != kText ? n : keep(text);
    };
    f.value = money(plainValue, value, valueText);
    f.salary = money(plainSalary, salary, salaryText);
    f.wide = 0;
    for (int k = 0; k < kSkillCount; ++k) {
        const std::string_view text = figures[kFirstSkillColumn - kValueColumn + k];
        std::int32_t n = 0;
        if (plainNumber(text, n) && n > kTextSkill && n <= INT16_MAX) {
            if (n >= 0 && n <= 255) {
                f.skills[k] = static_cast<std::uint8_t>(n);
                continue;
            }
            d.figures.wideSkills.push_back(static_cast<std::int16_t>(n));
        } else {
            keep(text);
            d.figures.wideSkills.push_back(kTextSkill);
        }
        f.skills[k] = 0;
        f.wide |= 1u << k;
    }
}

// The fields of a player line as cutPlayerLine cuts them: every "/" but one
// at its very start closes a field, the text after the last "/" is
// dropped, fields past the 45th are not kept, the rest are empty.
void cutFields(std::string_view line, std::string_view (&fields)[kPlayerColumns])
{
    int col = 0;
    std::size_t start = 0;
    forEachByteOf(line, '/', '/', [&](std::size_t i) {
        fields[col] = line.substr(start, i - start);
        start = i + 1;
        if (i != 0)
            ++col;
        return col < kPlayerColumns;
    });
    for (; col < kPlayerColumns; ++col)
        fields[col] = {};
}

// Reads file `path` line by line as a squad of it holds its lines
// (core/team_file.h): its date and club, and each player line's figures
// into the draft, the decimal step made; the totals over all lines into
// `sums`. Only a piece of the file is held at a time. False when its lines
// are no team file (isTeamFile).
bool readLines(Draft &d, const std::string &path, ReadScratch &scratch, FileSums &sums)
{
    TeamFileReader file(path);
    // Some 330 bytes a line: room for the entries without regrowing.
    const auto expected = static_cast<std::size_t>(file.sizeTold() / 256);
    if (d.figures.lines.capacity() < expected) {
        d.figures.lines.reserve(expected);
        // The figures go to fresh memory: on huge pages a big squad's take
        // few faults.
        adviseHugePages(d.figures.lines.data(), d.figures.lines.capacity() * sizeof(DraftFigures::Line));
    }
    d.figures.spelled.reserve(expected);

    std::size_t lines = 0;
    bool firstLine = false;
    std::string &before = scratch.line; // a player's line once the next comes
    std::string_view fields[kPlayerColumns];
    TeamIdentity team;
    const auto line = [&](std::string_view text) {
        if (lines >= 4) {
            for (char *p = before.data(), *end = p + before.size();
                 (p = static_cast<char *>(std::memchr(p, '.', static_cast<std::size_t>(end - p)))) != nullptr;)
                *p++ = ',';
            cutFields(before, fields);
            addLine(d, fields, tryStrToInt(fields[kIdColumn]), sums);
            ++d.info.players;
        }
        if (lines == 0)
            firstLine = text == "1/";
        else if (lines == 1)
            d.info.date = std::string(dateTextOfLine(text));
        else if (lines == 2)
            team = teamOfLine(text);
        before.assign(text);
        ++lines;
    };
    LineSplitter splitter;
    while (const std::size_t got = file.read(scratch.piece.get(), ReadScratch::kPiece))
        splitter.feed(std::string_view(scratch.piece.get(), got), line);
    splitter.finish(line);
    d.info.teamId = std::move(team.id);
    d.info.teamName = std::move(team.name);
    return lines >= 3 && firstLine && before == "/***/";
}

// Reads a file as the window reads a side of a comparison, then its date
// and every player line's figures: the totals over all lines, an entry for
// each line with an id number (those that repeat an id are dropped when the
// season takes the draft). Touches nothing shared but its scratch, so two
// files are read at once.
Draft readFile(std::size_t order, const std::string &path, const std::string &scratch, ReadScratch &buffers,
               FigurePool &pool)
{
    Draft d;
    d.order = order;
    d.path = path;
    if (path.empty()) {
        d.reason = say("Не удаётся открыть файл %1", {path});
        return d;
    }
    d.figures = pool.take();
    buffers.groups.clear();
    buffers.ratings.clear();
    FileSums sums{true, true, true, 0, 0, buffers.groups, buffers.ratings, std::nullopt};
    bool teamFile = false;
    const auto dropFigures = [&] {
        pool.giveBack(std::move(d.figures));
    };
    try {
        const auto read = [&](const std::string &file) { teamFile = readLines(d, file, buffers, sums); };
        // An archive with no scratch folder to unpack it in: this file
        // cannot be read, the others can.
        withChosenFile(path, isArchiveName(path) && scratch.empty() ? squadlens::scratchFolder() : scratch, {}, read);
    } catch (const Error &e) {
        d.reason = e.what();
        if (!e.place().empty())
            d.reason += " (" + e.place() + ")";
        dropFigures();
        return d;
    }
    if (!teamFile) {
        d.reason = say(texts::kNotTeamFile);
        dropFigures();
        return d;
    }
    d.file = identityOf(path);
    d.info.path = path;
    d.info.fileName = lastComponent(path);
    try {
        d.info.dateKey = dateKey(d.info.date);
    } catch (const Error &) {
        d.reason = say("Неверная дата «%1»", {quoteField(d.info.date)});
        dropFigures();
        return d;
    }

    // Ratings are summed group by group, in file order within a group, as
    // the pairing lists the start file's players.
    SeasonSnapshot &info = d.info;
    const std::size_t rows = sums.groups.size();
    if (sums.ratingsRead && rows > 0) {
        for (std::uint8_t g = 0; g < 9; ++g)
            for (std::size_t r = 0; r < rows; ++r)
                if (sums.groups[r] == g) {
                    info.ratingSum = static_cast<float>(static_cast<long double>(info.ratingSum) + sums.ratings[r]);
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
    return d;
}

// The next of a draft's texts (DraftFigures::texts), from `at` on.
std::string_view nextText(const char *&at)
{
    std::size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            break;
    }
    const std::string_view text(at, n);
    at += n;
    return text;
}

// A snapshot's rows as steps: each row's number (its chain's or its
// player's) as the step from the row before, from 0, zigzag varints.
void putStep(std::string &out, std::int32_t step)
{
    auto v = (static_cast<std::uint32_t>(step) << 1) ^ static_cast<std::uint32_t>(step >> 31);
    while (v >= 0x80) {
        out += static_cast<char>(v | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

std::int32_t readStep(const char *&at)
{
    std::uint32_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(*at++);
        v |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if (b < 0x80)
            break;
    }
    return static_cast<std::int32_t>(v >> 1) ^ -static_cast<std::int32_t>(v & 1);
}

// A player's figures at one date as SeriesPoint gives them: each figure's
// text, and its number as the comparison reads it.
SeriesPoint pointOf(int snapshot, const Figures &f, const std::string_view (&texts)[season_store::kSlots])
{
    char buffer[16];
    const auto figure = [&](std::int32_t n, int slot) {
        SeasonFigure out;
        if (n != kText) {
            out.text.assign(buffer, writeNumber(buffer, n));
            out.number = n;
        } else {
            out.text = texts[slot];
            out.number = tryStrToInt(out.text);
        }
        return out;
    };
    SeriesPoint p;
    p.snapshot = snapshot;
    p.rating.text = f.rating != kText ? std::string(buffer, writeRating(buffer, f.rating)) : std::string(texts[0]);
    p.rating.number = tryStrToFloat(p.rating.text);
    p.value = figure(f.value, 1);
    p.salary = figure(f.salary, 2);
    for (int k = 0; k < kSkillCount; ++k)
        p.skills[static_cast<std::size_t>(k)] = figure(f.skills[k] == kTextSkill ? kText : f.skills[k], 3 + k);
    return p;
}

} // namespace

struct Season::Data {
    // Player p's appearances, in date order, are chains[p] of the store.
    ChunkStore store;
    std::vector<ChunkStore::Chain> chains;
    // The snapshot of each file an appearance names, -1 for a file the
    // season left out after it had taken it.
    std::vector<std::int32_t> snapshotOfFile;

    // Each snapshot's players in its file's order, as steps (putStep); for
    // every kMark-th row, where its step is and the player before it.
    static constexpr int kMark = 64;
    struct Rows {
        std::string steps;
        int count = 0;
        std::vector<std::pair<std::uint32_t, std::int32_t>> marks;
    };
    std::vector<Rows> rows;

    IdMap<std::int32_t> playerOfId;
};

Season::Season() : m_data(std::make_unique<Data>()) {}
Season::~Season() = default;
Season::Season(Season &&) noexcept = default;
Season &Season::operator=(Season &&) noexcept = default;

// Takes the files read into drafts, then makes the season of them: of the
// club asked for, or of the one most files are of.
struct SeasonBuilder {
    explicit SeasonBuilder(std::optional<std::string> club) : m_chosenClub(std::move(club)) {}

    // A file read: the first line of each id becomes the next appearance of
    // that id's chain, written as its change from the one before, and the
    // file keeps the order of its rows' chains; names and positions are
    // kept once each. The draft's buffers go back to `pool`.
    void take(Draft &&d, FigurePool &pool)
    {
        if (!d.reason.empty()) {
            m_leftOut.push_back({d.order, LeftOutFile{d.path, lastComponent(d.path), std::move(d.reason)}});
            pool.giveBack(std::move(d.figures));
            return;
        }
        const auto file = static_cast<std::int32_t>(m_drafts.size());
        // A step mostly takes a byte: room for all without regrowing.
        d.rows.reserve(d.figures.lines.size() + d.figures.lines.size() / 8 + 16);
        std::int32_t before = 0;
        std::string_view texts[season_store::kSlots];
        std::size_t spelledAt = 0;
        const auto &lines = d.figures.lines;
        const char *text = d.figures.texts.data(); // the next line's texts
        const std::int16_t *wide = d.figures.wideSkills.data(); // its skills that are no byte
        const bool anyTexts = !d.figures.texts.empty();
        for (std::size_t e = 0; e < lines.size(); ++e) {
            const std::string_view name = std::string_view(d.figures.spelledText).substr(spelledAt, d.figures.spelled[e].first);
            const std::string_view position =
                std::string_view(d.figures.spelledText).substr(spelledAt + d.figures.spelled[e].first, d.figures.spelled[e].second);
            spelledAt += d.figures.spelled[e].first + d.figures.spelled[e].second;
            if (e + 16 < lines.size())
                m_chainOfId.prefetch(lines[e + 16].id);
            const DraftFigures::Line &line = lines[e];
            Appearance next;
            Figures &f = next.figures;
            f.rating = line.rating;
            f.value = line.value;
            f.salary = line.salary;
            for (int k = 0; k < kSkillCount; ++k)
                f.skills[k] = (line.wide >> k & 1) ? *wide++ : static_cast<std::int16_t>(line.skills[k]);
            if (anyTexts) {
                int textCount = 0;
                for (int slot = 0; slot < season_store::kSlots; ++slot)
                    if (season_store::isText(f, slot))
                        texts[textCount++] = nextText(text);
            }
            bool added = false;
            const std::int32_t c = m_chainOfId.find(line.id, static_cast<std::int32_t>(m_chains.size()), added);
            if (added)
                m_chains.push_back(Chain{line.id, {}, {}});
            Chain &chain = m_chains[static_cast<std::size_t>(c)];
            if (chain.last.file == file) {
                ++d.info.repeatedIds;
                continue;
            }
            // A player mostly keeps his name and position from one week to
            // the next: the texts met last for his id are tried first.
            next.file = file;
            next.name = added || m_pool.text(chain.last.name) != name ? m_pool.intern(name) : chain.last.name;
            next.position =
                added || m_pool.text(chain.last.position) != position ? m_pool.intern(position) : chain.last.position;
            m_record.clear();
            season_store::encode(m_record, added ? nullptr : &chain.last, next, texts);
            m_store.append(chain.appearances, m_record);
            chain.last = next;
            putStep(d.rows, c - before);
            before = c;
            ++d.rowCount;
        }
        pool.giveBack(std::move(d.figures));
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

        // The chains name files in the order they were taken: when the
        // dates keep that order, a file left out is passed over as the
        // chains are read; otherwise each chain is written again in date
        // order, without them.
        Season::Data &data = *season.m_data;
        std::vector<std::int32_t> snapshotOfFile(m_drafts.size(), -1);
        bool inOrder = true;
        for (std::size_t s = 0; s < kept.size(); ++s) {
            const std::ptrdiff_t file = kept[s] - m_drafts.data();
            snapshotOfFile[static_cast<std::size_t>(file)] = static_cast<std::int32_t>(s);
            inOrder = inOrder && (s == 0 || file > kept[s - 1] - m_drafts.data());
        }
        if (!inOrder) {
            for (std::size_t c = 0; c < m_chains.size(); ++c)
                inDateOrder(m_chains[c].appearances, snapshotOfFile);
            snapshotOfFile.resize(kept.size());
            for (std::size_t s = 0; s < kept.size(); ++s)
                snapshotOfFile[s] = static_cast<std::int32_t>(s);
        }

        // When every file taken is a snapshot, in the order taken, each
        // chain's last appearance is its player's last date.
        const bool everyFileKept = inOrder && kept.size() == m_drafts.size();

        // Players in order of first appearance, date by date, each file's
        // rows in its order.
        std::vector<std::int32_t> playerOfChain(m_chains.size(), -1);
        season.m_players.reserve(m_chains.size());
        data.chains.reserve(m_chains.size());
        data.rows.resize(kept.size());
        for (std::size_t s = 0; s < kept.size(); ++s) {
            Draft &d = *kept[s];
            Season::Data::Rows &rows = data.rows[s];
            rows.count = d.rowCount;
            const char *at = d.rows.data();
            std::int32_t chain = 0, before = 0;
            for (int k = 0; k < d.rowCount; ++k) {
                chain += readStep(at);
                std::int32_t &p = playerOfChain[static_cast<std::size_t>(chain)];
                if (p < 0) {
                    p = static_cast<std::int32_t>(season.m_players.size());
                    const Chain &c = m_chains[static_cast<std::size_t>(chain)];
                    SeasonPlayer player;
                    player.id = c.id;
                    player.firstSnapshot = static_cast<int>(s);
                    if (everyFileKept)
                        lastDate(player, c.last, static_cast<int>(c.appearances.appearances), snapshotOfFile);
                    season.m_players.push_back(std::move(player));
                    data.chains.push_back(c.appearances);
                }
                if (k % Season::Data::kMark == 0)
                    rows.marks.emplace_back(static_cast<std::uint32_t>(rows.steps.size()), before);
                putStep(rows.steps, p - before);
                before = p;
            }
            rows.steps.shrink_to_fit();
            std::string().swap(d.rows);
            season.m_snapshots.push_back(std::move(d.info));
        }

        // The chains' ids are the players' now.
        m_chains = {};
        m_chainOfId = {};

        // Otherwise each player's dates, and his name and position at the
        // last, are read from his chain.
        data.store = std::move(m_store);
        std::string texts;
        std::string_view views[season_store::kSlots];
        for (std::size_t p = 0; p < season.m_players.size(); ++p) {
            SeasonPlayer &player = season.m_players[p];
            if (!everyFileKept) {
                ChunkStore::Reader reader(data.store, data.chains[p]);
                Appearance a, last;
                int count = 0;
                while (!reader.atEnd()) {
                    reader.next(a, texts, views);
                    if (snapshotOfFile[static_cast<std::size_t>(a.file)] < 0)
                        continue;
                    ++count;
                    last = a;
                }
                lastDate(player, last, count, snapshotOfFile);
            }
            bool added = false;
            data.playerOfId.find(player.id, static_cast<std::int32_t>(p), added);
        }
        data.snapshotOfFile = std::move(snapshotOfFile);

        if (!season.m_snapshots.empty()) {
            season.m_teamId = season.m_snapshots.back().teamId;
            season.m_teamName = season.m_snapshots.back().teamName;
        }
        season.m_clubs = std::move(m_clubs);
        return season;
    }

private:
    // A player's last date, his name and position there, and how many dates
    // he has.
    void lastDate(SeasonPlayer &player, const Appearance &last, int dates,
                  const std::vector<std::int32_t> &snapshotOfFile) const
    {
        player.lastSnapshot = snapshotOfFile[static_cast<std::size_t>(last.file)];
        player.snapshotCount = dates;
        player.name = m_pool.text(last.name);
        player.position = m_pool.text(last.position);
        player.group = groupOf(player.position);
    }

    // The chain's appearances in the files kept, in date order, each naming
    // its snapshot.
    void inDateOrder(ChunkStore::Chain &chain, const std::vector<std::int32_t> &snapshotOfFile)
    {
        struct Kept {
            Appearance a;
            std::vector<std::string> texts; // of its slots kept as texts
        };
        std::vector<Kept> kept;
        {
            ChunkStore::Reader reader(m_store, chain);
            Appearance a;
            std::string texts;
            std::string_view views[season_store::kSlots];
            while (!reader.atEnd()) {
                reader.next(a, texts, views);
                const std::int32_t s = snapshotOfFile[static_cast<std::size_t>(a.file)];
                if (s < 0)
                    continue;
                Kept k{a, {}};
                k.a.file = s;
                for (int slot = 0; slot < season_store::kSlots; ++slot)
                    if (season_store::isText(a.figures, slot))
                        k.texts.emplace_back(views[slot]);
                kept.push_back(std::move(k));
            }
        }
        std::stable_sort(kept.begin(), kept.end(), [](const Kept &x, const Kept &y) { return x.a.file < y.a.file; });
        m_store.release(chain);
        const Appearance *last = nullptr;
        std::string_view texts[season_store::kSlots];
        for (const Kept &k : kept) {
            for (std::size_t t = 0; t < k.texts.size(); ++t)
                texts[t] = k.texts[t];
            m_record.clear();
            season_store::encode(m_record, last, k.a, texts);
            m_store.append(chain, m_record);
            last = &k.a;
        }
    }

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

        // The club most files are of; of two as many, the one of the latest
        // date; unless one is asked for.
        std::map<std::string, std::pair<std::size_t, std::size_t>> clubs; // files, rank of the latest
        for (std::size_t rank = 0; rank < byDate.size(); ++rank) {
            auto &club = clubs[byDate[rank]->info.teamId];
            ++club.first;
            club.second = rank;
        }
        std::string club;
        std::pair<std::size_t, std::size_t> best{0, 0};
        for (const auto &[id, score] : clubs) {
            const Draft &latest = *byDate[score.second];
            m_clubs.push_back({id, latest.info.teamName, static_cast<int>(score.first), latest.info.dateKey});
            if (score > best) {
                best = score;
                club = id;
            }
        }
        // The default first: as many files, then a later date, as above.
        std::stable_sort(m_clubs.begin(), m_clubs.end(), [&](const SeasonClub &a, const SeasonClub &b) {
            return clubs[a.id] > clubs[b.id];
        });
        if (m_chosenClub)
            club = *m_chosenClub;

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

    static void freeFigures(Draft &d) { std::string().swap(d.rows); }

    // The appearances of one id, and the last of them, which the next is
    // written as a change from.
    struct Chain {
        std::int32_t id;
        Appearance last;
        ChunkStore::Chain appearances;
    };

    std::optional<std::string> m_chosenClub; // the club asked for, if any
    std::vector<SeasonClub> m_clubs; // every club of the drafts, the default first
    std::vector<Draft> m_drafts; // in the order taken: the files the chains name
    std::vector<std::pair<std::size_t, LeftOutFile>> m_leftOut;
    TextPool m_pool;
    IdMap<std::int32_t> m_chainOfId;
    BlockArray<Chain> m_chains;
    ChunkStore m_store;
    std::string m_record; // an appearance being written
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
    SeasonBuilder builder(options.club);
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
    // in the order the files were given. Each side reads with buffers of
    // its own.
    auto scratch = std::make_unique<ReadScratch[]>(2);
    auto pool = std::make_unique<FigurePool>();
    Draft waiting[2];
    std::size_t waitingCount = 0;
    for (std::size_t i = 0; i < total || waitingCount > 0; i += 2) {
        const std::size_t reading = i < total ? std::min<std::size_t>(2, total - i) : 0;
        if (options.stop.stop_requested())
            return std::nullopt;
        Draft first, second;
        const bool parallel = reading > 0 && reading + waitingCount > 1 &&
                              bigFiles(files[i], reading > 1 ? files[i + 1] : files[i]);
        bothSides(
            parallel,
            [&] {
                if (reading > 0)
                    first = readFile(i, files[i], scratchFolder, scratch[0], *pool);
            },
            [&] {
                for (std::size_t k = 0; k < waitingCount; ++k) {
                    builder.take(std::move(waiting[k]), *pool);
                    progress(i - waitingCount + k + 1);
                }
                if (reading > 1 && !options.stop.stop_requested())
                    second = readFile(i + 1, files[i + 1], scratchFolder, scratch[1], *pool);
            });
        waitingCount = reading;
        waiting[0] = std::move(first);
        waiting[1] = std::move(second);
    }
    // The reading's buffers go before the season is made.
    scratch.reset();
    pool.reset();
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

std::optional<SeriesPoint> Season::pointAt(int player, int snapshot) const
{
    if (player < 0 || player >= static_cast<int>(m_players.size()))
        return std::nullopt;
    const SeasonPlayer &p = m_players[static_cast<std::size_t>(player)];
    if (snapshot < p.firstSnapshot || snapshot > p.lastSnapshot)
        return std::nullopt;
    ChunkStore::Reader reader(m_data->store, m_data->chains[static_cast<std::size_t>(player)]);
    Appearance a;
    std::string texts;
    std::string_view views[season_store::kSlots];
    while (!reader.atEnd()) {
        reader.next(a, texts, views);
        const std::int32_t s = m_data->snapshotOfFile[static_cast<std::size_t>(a.file)];
        if (s == snapshot)
            return pointOf(s, a.figures, views);
        if (s > snapshot)
            break;
    }
    return std::nullopt;
}

std::vector<SeriesPoint> Season::series(int player) const
{
    std::vector<SeriesPoint> points;
    if (player < 0 || player >= static_cast<int>(m_players.size()))
        return points;
    points.reserve(static_cast<std::size_t>(m_players[static_cast<std::size_t>(player)].snapshotCount));
    ChunkStore::Reader reader(m_data->store, m_data->chains[static_cast<std::size_t>(player)]);
    Appearance a;
    std::string texts;
    std::string_view views[season_store::kSlots];
    while (!reader.atEnd()) {
        reader.next(a, texts, views);
        const std::int32_t s = m_data->snapshotOfFile[static_cast<std::size_t>(a.file)];
        if (s >= 0)
            points.push_back(pointOf(s, a.figures, views));
    }
    return points;
}

void Season::forEachPoint(int player, const std::function<void(const PointNumbers &)> &visit) const
{
    if (player < 0 || player >= static_cast<int>(m_players.size()))
        return;
    ChunkStore::Reader reader(m_data->store, m_data->chains[static_cast<std::size_t>(player)]);
    Appearance a;
    std::string texts;
    std::string_view views[season_store::kSlots];
    PointNumbers p;
    const auto whole = [&](std::int32_t n, int slot) {
        return n != kText ? std::optional<std::int32_t>(n) : tryStrToInt(views[slot]);
    };
    while (!reader.atEnd()) {
        reader.next(a, texts, views);
        const std::int32_t s = m_data->snapshotOfFile[static_cast<std::size_t>(a.file)];
        if (s < 0)
            continue;
        const Figures &f = a.figures;
        p.snapshot = s;
        // A rating kept as its hundredths reads as the one correctly
        // rounded division tryStrToFloat makes of its digits.
        p.rating = f.rating != kText ? std::optional<long double>(static_cast<long double>(f.rating >> 2) / 100)
                                     : tryStrToFloat(views[0]);
        p.value = whole(f.value, 1);
        p.salary = whole(f.salary, 2);
        for (int k = 0; k < kSkillCount; ++k)
            p.skills[static_cast<std::size_t>(k)] = whole(f.skills[k] == kTextSkill ? kText : f.skills[k], 3 + k);
        visit(p);
    }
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
    return m_data->rows[static_cast<std::size_t>(snapshot)].count;
}

SeriesPoint Season::row(int snapshot, int k, int &player) const
{
    const Data::Rows &rows = m_data->rows[static_cast<std::size_t>(snapshot)];
    const auto &[offset, before] = rows.marks[static_cast<std::size_t>(k / Data::kMark)];
    const char *at = rows.steps.data() + offset;
    player = before;
    for (int i = k / Data::kMark * Data::kMark; i <= k; ++i)
        player += readStep(at);
    return *pointAt(player, snapshot);
}

// Every player's place in his chain, each moved on to his next date when
// his next row comes.
struct SeasonRows::Walk {
    struct Cursor {
        ChunkStore::Reader reader;
        Appearance at;
    };
    std::vector<Cursor> cursors;
    std::string texts;
    std::string_view views[season_store::kSlots];
    const char *step = nullptr; // of the snapshot's next row
    int rowsLeft = 0;
    char buffer[season_store::kSlots * 16];
};

SeasonRows::SeasonRows(const Season &season) : m_season(season), m_walk(std::make_unique<Walk>())
{
    const Season::Data &data = *season.m_data;
    m_walk->cursors.reserve(data.chains.size());
    for (const ChunkStore::Chain &chain : data.chains)
        m_walk->cursors.push_back({ChunkStore::Reader(data.store, chain), Appearance{}});
    m_snapshot = -1;
}

SeasonRows::~SeasonRows() = default;

bool SeasonRows::next()
{
    const Season::Data &data = *m_season.m_data;
    Walk &w = *m_walk;
    while (w.rowsLeft == 0) {
        if (m_snapshot + 1 >= static_cast<int>(data.rows.size()))
            return false;
        ++m_snapshot;
        const Season::Data::Rows &rows = data.rows[static_cast<std::size_t>(m_snapshot)];
        w.step = rows.steps.data();
        w.rowsLeft = rows.count;
        m_player = 0;
    }
    --w.rowsLeft;
    m_player += readStep(w.step);
    Walk::Cursor &c = w.cursors[static_cast<std::size_t>(m_player)];
    do
        c.reader.next(c.at, w.texts, w.views);
    while (data.snapshotOfFile[static_cast<std::size_t>(c.at.file)] != m_snapshot);

    const Figures &f = c.at.figures;
    m_texts = 0;
    for (int slot = 0; slot < kFigures; ++slot)
        m_texts |= (season_store::isText(f, slot) ? 1u : 0u) << slot;
    char *at = w.buffer;
    const auto number = [&](int slot, char *end) {
        m_figures[slot] = std::string_view(at, static_cast<std::size_t>(end - at));
        at = end;
    };
    if (f.rating == kText)
        m_figures[0] = w.views[0];
    else
        number(0, writeRating(at, f.rating));
    if (f.value == kText)
        m_figures[1] = w.views[1];
    else
        number(1, writeNumber(at, f.value));
    if (f.salary == kText)
        m_figures[2] = w.views[2];
    else
        number(2, writeNumber(at, f.salary));
    for (int k = 0; k < kSkillCount; ++k) {
        if (f.skills[k] == kTextSkill)
            m_figures[3 + k] = w.views[3 + k];
        else
            number(3 + k, writeNumber(at, f.skills[k]));
    }
    return true;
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
