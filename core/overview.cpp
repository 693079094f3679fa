/*
 * Builds the overview table of one comparison between an old and a new squad, with the summary
 * strip above it and the name and id search over it. OverviewReader turns each pairing row of the
 * Comparison into figures: status, line, rating growth, value and salary changes, and the skill
 * changes of the pair whose skills are shown. factsOf derives the row's direction, whether it
 * changed and its largest change, and Tally and LineMeans fold these into a SquadSummary.
 * Overview's constructor reads every row once, possibly in two halves, into per-row arrays; cell
 * text, paint, sort keys and name ranks are then served from those arrays. OverviewSearch folds
 * its text once into Windows-1251 and matches it byte by byte against folded ids and names.
 */
#include "core/overview.h"

#include "core/language.h"

#include "core/cp1251.h"
#include "core/numbers.h"
#include "core/parallel.h"
#include "core/texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace squadlens {
namespace {

// A quiet NaN stands for "no key". rowBefore and sortedRows put rows with this key after all keyed
// rows, in either direction.
constexpr double kNoKey = std::numeric_limits<double>::quiet_NaN();

// A row's position as the pairing table shows it (the old file's for a
// paired row).
std::string_view positionText(const Comparison &c, const PairRow &row)
{
    // Only a newcomer is looked up in the new squad. Leavers and paired rows are both read from
    // the old squad.
    return (row.status == Status::Newcomer ? c.newSquad().player(row.newPlayer) : c.oldSquad().player(row.oldPlayer))
        .position();
}

// What a row's figures say for the filters and the strip.
struct RowFacts {
    // Set only for paired rows. It holds the direction of the growth as the rating page writes it,
    // so a growth that rounds to nothing counts as None.
    ChangeDirection rating = ChangeDirection::None;
    // Any shown change: the rating's direction, a nonzero value or salary change, or any nonzero
    // skill change.
    bool changed = false;
    // The largest magnitude among the rounded rating growth and the skill changes. Both are put on
    // one scale, for example growth 1.26 becomes 1.3 and a skill change of -4 becomes 4, so this
    // row gets 4.
    float largest = 0;
};

// Leavers and newcomers get the defaults: no direction, unchanged, largest 0.
RowFacts factsOf(const OverviewFigures &f)
{
    RowFacts facts;
    if (f.status != Status::Stayed)
        return facts;
    if (f.ratingGrowth) {
        // The growth as the rating page writes it.
        facts.rating = growthDirection(*f.ratingGrowth);
        // The growth is taken as its written text reads back, not as the raw float. For example,
        // 1.26 is written "1,3" and gives 1.3. A value with no reading, which is only a non-finite
        // one, gives 0.
        if (facts.rating != ChangeDirection::None)
            facts.largest = static_cast<float>(std::fabs(roundedGrowth(*f.ratingGrowth).value_or(0)));
    }
    // A missing value or salary change counts as no change, just as a zero one does.
    facts.changed = facts.rating != ChangeDirection::None || f.valueChange.value_or(0) != 0 ||
                    f.salaryChange.value_or(0) != 0;
    for (const auto &change : f.skillChanges) {
        // A skill with no whole progress, or with zero progress, neither marks the row as changed
        // nor enters the largest.
        if (!change || *change == 0)
            continue;
        facts.changed = true;
        facts.largest = std::max(facts.largest, static_cast<float>(std::llabs(*change)));
    }
    return facts;
}

// The strip's counts and skill points, row by row; whole numbers, so two
// tallies of two parts add up to the tally of the whole.
class Tally {
public:
    // Leavers and newcomers are counted and nothing more. Only paired rows add a rating direction
    // and skill points.
    void add(const OverviewFigures &f, const RowFacts &facts)
    {
        switch (f.status) {
        case Status::Leaver: ++m_s.leavers; return;
        case Status::Newcomer: ++m_s.newcomers; return;
        case Status::Stayed: break;
        }
        ++m_s.paired;
        switch (facts.rating) {
        case ChangeDirection::Rise: ++m_s.risen; break;
        case ChangeDirection::Fall: ++m_s.fallen; break;
        case ChangeDirection::None: ++m_s.unchanged; break;
        }
        // Positive changes go to the gained points and all others to the lost points, so the lost
        // total is never above zero. For example, +3, -2 and +1 give 4 gained and -2 lost.
        for (const auto &change : f.skillChanges)
            if (change)
                (*change > 0 ? m_s.skillPointsGained : m_s.skillPointsLost) += *change;
    }
    // Adds another part's tally.
    void add(const SquadSummary &other)
    {
        m_s.paired += other.paired;
        m_s.risen += other.risen;
        m_s.fallen += other.fallen;
        m_s.unchanged += other.unchanged;
        m_s.leavers += other.leavers;
        m_s.newcomers += other.newcomers;
        m_s.skillPointsGained += other.skillPointsGained;
        m_s.skillPointsLost += other.skillPointsLost;
    }
    const SquadSummary &result() const { return m_s; }

private:
    SquadSummary m_s;
};

// The lines' mean rating growths, summed in the pairing's order (so the
// same however the rows were read).
class LineMeans {
public:
    // Rows whose line is Unknown are dropped before indexing, since Unknown has no slot in the
    // arrays.
    void add(LineGroup group, float growth)
    {
        if (group == LineGroup::Unknown)
            return;
        const auto g = static_cast<std::size_t>(group);
        m_sums[g] += growth;
        ++m_counts[g];
    }
    // Each mean is written into the summary only for a line with at least one growth; a line
    // without one keeps what the summary already holds. For example, defender growths 1.5 and 2.5
    // give 2.0.
    void into(SquadSummary &s) const
    {
        for (std::size_t g = 0; g < m_counts.size(); ++g)
            if (m_counts[g] > 0)
                s.lineRatingChange[g] = static_cast<float>(m_sums[g] / m_counts[g]);
    }

private:
    // Summed in long double, so adding single-precision growths loses less before the one
    // division.
    std::array<long double, kLineGroups> m_sums{};
    std::array<std::int64_t, kLineGroups> m_counts{};
};

// "+" before a rise, nothing before zero; `minus` before a fall.
std::string signedNumber(std::int64_t v, std::string_view minus)
{
    // Zero carries no sign. Otherwise the sign text comes first, for example -5 with kUtf8Minus
    // gives "−5" and 12 gives "+12".
    if (v == 0)
        return "0";
    std::string text(v > 0 ? "+" : minus);
    // The magnitude of the smallest int64 does not fit in an int64.
    const std::uint64_t magnitude = v > 0 ? static_cast<std::uint64_t>(v) : 0 - static_cast<std::uint64_t>(v);
    return text + std::to_string(magnitude);
}

// The Unicode minus sign (U+2212) as UTF-8, used in place of the ASCII hyphen in the strip's
// texts.
constexpr std::string_view kUtf8Minus = "\u2212";

// Each Windows-1251 byte, folded for a search: small letters for capitals,
// е for ё and Ё.
const std::array<char, 256> &searchFold()
{
    // Each byte is mapped to Unicode, its letter is folded there, and the folded code point is
    // mapped back to the first byte that decodes to it. A byte whose folded form has no byte keeps
    // its own value. The table is built on first use; C++ static initialisation runs it once, even
    // when called from several threads.
    static const std::array<char, 256> table = [] {
        std::array<char32_t, 256> unicode{};
        for (int b = 0; b < 256; ++b)
            unicode[static_cast<std::size_t>(b)] = cp1251ToUnicode(static_cast<unsigned char>(b));
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            char32_t u = unicode[static_cast<std::size_t>(b)];
            // Latin capitals, the basic Cyrillic capitals (U+0410–U+042F) and the U+0400–U+040F
            // capitals each move to their small forms.
            if (u >= U'A' && u <= U'Z')
                u += 0x20;
            else if (u >= 0x410 && u <= 0x42F)
                u += 0x20;
            else if (u >= 0x400 && u <= 0x40F)
                u += 0x50;
            if (u == 0x451)
                u = 0x435; // ё as е
            int folded = b;
            for (int c = 0; c < 256; ++c)
                if (unicode[static_cast<std::size_t>(c)] == u) {
                    folded = c;
                    break;
                }
            t[static_cast<std::size_t>(b)] = static_cast<char>(folded);
        }
        return t;
    }();
    return table;
}

// The weight of each byte in the order of names: other characters by their
// byte, then the Latin letters, then the Cyrillic alphabet with Ё after Е;
// capitals and small letters alike.
const std::array<std::uint16_t, 256> &nameWeights()
{
    // Other bytes keep their value, which is below 0x100, so they sort before every letter. Latin
    // letters take 0x100 plus their alphabet index and Cyrillic letters take 0x200 upward, case
    // alike.
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            std::uint16_t w = static_cast<std::uint16_t>(b);
            if (b >= 'A' && b <= 'Z')
                w = static_cast<std::uint16_t>(0x100 + (b - 'A'));
            else if (b >= 'a' && b <= 'z')
                w = static_cast<std::uint16_t>(0x100 + (b - 'a'));
            else if (b >= 0xC0) {
                // The letter index is shared by both cases. Indices from 6 upward move up by one,
                // leaving 0x206 free for Ё. So index 5 gets 0x205, Ё gets 0x206 and index 6 gets
                // 0x207.
                const int letter = (b - 0xC0) % 32; // А..Я and а..я
                w = static_cast<std::uint16_t>(0x200 + (letter < 6 ? letter : letter + 1));
            } else if (b == 0xA8 || b == 0xB8) {
                w = 0x200 + 6; // Ё, ё
            }
            t[static_cast<std::size_t>(b)] = w;
        }
        return t;
    }();
    return table;
}

// <0, 0, >0 as a comes before, with or after b in the order of names.
int compareNames(std::string_view a, std::string_view b)
{
    const auto &w = nameWeights();
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int wa = w[static_cast<unsigned char>(a[i])], wb = w[static_cast<unsigned char>(b[i])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// `needle` must already be folded, as OverviewSearch stores it; only the hay is folded here, byte
// by byte, at every start position.
bool containsFolded(std::string_view hay, std::string_view needle)
{
    if (needle.size() > hay.size())
        return false;
    const auto &fold = searchFold();
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        std::size_t j = 0;
        while (j < needle.size() && fold[static_cast<unsigned char>(hay[i + j])] == needle[j])
            ++j;
        if (j == needle.size())
            return true;
    }
    return false;
}

// Appends v in plain decimal, with "-" for negatives and no grouping. Twenty-four characters hold
// any int64.
std::string_view appendNumber(std::string &out, std::int64_t v)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), v).ptr;
    out.append(digits, end);
    return out;
}

} // namespace

// Maps positionGroup's letter to a line. Any other letter gives Unknown, which the line means
// skip.
LineGroup lineGroupOf(std::string_view position)
{
    switch (positionGroup(position)) {
    case 'K': return LineGroup::Goalkeepers;
    case 'D': return LineGroup::Defenders;
    case 'M': return LineGroup::Midfielders;
    case 'W': return LineGroup::Forwards;
    default: return LineGroup::Unknown;
    }
}

// Both languages' headers are converted to Windows-1251 once, and the current language() picks a
// set on each call, so a language switch needs no rebuild. The returned view points into the
// static table. A column out of range gives an empty view.
std::string_view overviewHeader(int col)
{
    // Both languages' headers, made once each.
    using Headers = std::array<std::string, kOverviewColumns>;
    static const std::array<Headers, 2> kHeaders = [] {
        std::array<Headers, 2> h;
        for (const Language l : {Language::Russian, Language::English}) {
            Headers &headers = h[l == Language::Russian ? 0 : 1];
            const char *front[] = {"Игрок", "Поз.", "РУ", "Стоимость", "ЗП"};
            for (int c = 0; c < kOverviewFirstSkillColumn; ++c)
                headers[static_cast<std::size_t>(c)] = toCp1251(say(l, front[c]));
            for (int k = 0; k < kSkillCount; ++k)
                headers[static_cast<std::size_t>(kOverviewFirstSkillColumn + k)] = toCp1251(say(l, skillNameUtf8(k)));
        }
        return h;
    }();
    if (col < 0 || col >= kOverviewColumns)
        return {};
    return kHeaders[language() == Language::Russian ? 0 : 1][static_cast<std::size_t>(col)];
}

// ---- OverviewReader ----

OverviewReader::OverviewReader(const Comparison &c) : m_c(c), m_rows(c.summaryRowsDone())
{
    // For each old player, the index of his first chooser entry, or -1 if he has none. Later
    // entries for the same player are ignored.
    m_entryOf.assign(static_cast<std::size_t>(std::max(c.oldSquad().playerCount(), 0)), -1);
    const auto &chooser = c.chooser();
    for (std::size_t k = 0; k < chooser.size(); ++k) {
        auto &entry = m_entryOf[static_cast<std::size_t>(chooser[k].oldPlayer)];
        if (entry < 0)
            entry = static_cast<std::int32_t>(k);
    }
}

// Leavers show only their old player and newcomers only their new one. A paired player with no
// chooser entry gets just his old player, which leaves his skill changes empty in readFigures.
Comparison::SkillPlayers OverviewReader::skillPlayers(int row) const
{
    const PairRow &r = m_c.rows()[static_cast<std::size_t>(row)];
    switch (r.status) {
    case Status::Leaver: return {r.oldPlayer, -1};
    case Status::Newcomer: return {-1, r.newPlayer};
    case Status::Stayed: break;
    }
    const std::int32_t entry = m_entryOf[static_cast<std::size_t>(r.oldPlayer)];
    return entry >= 0 ? m_c.skillPlayers(entry) : Comparison::SkillPlayers{r.oldPlayer, -1};
}

// `out` is reused from row to row by its callers. Every optional and array is therefore reset
// here, so a leaver read after a paired row keeps none of its figures.
void OverviewReader::readFigures(int row, OverviewFigures &out) const
{
    const auto index = static_cast<std::size_t>(row);
    const PairRow &r = m_c.rows()[index];
    out.status = r.status;
    out.positionOrder = r.group;
    // The eight codes' lines are known; any other code's is its text's.
    static constexpr LineGroup kLines[] = {LineGroup::Goalkeepers, LineGroup::Defenders,   LineGroup::Defenders,
                                           LineGroup::Defenders,   LineGroup::Midfielders, LineGroup::Midfielders,
                                           LineGroup::Midfielders, LineGroup::Forwards};
    // Codes 0 to 7 index the table. Any larger code takes its line from the position text.
    out.line = r.group < std::size(kLines) ? kLines[r.group] : lineGroupOf(positionText(m_c, r));
    out.ratingGrowth.reset();
    out.valueChange.reset();
    out.salaryChange.reset();
    if (r.status == Status::Stayed) {
        const RowFigures f = m_c.figuresInOrder(index);
        out.ratingGrowth = f.ratingGrowth;
        out.valueChange = f.valueChange;
        out.salaryChange = f.salaryChange;
    }
    const Comparison::SkillPlayers players = skillPlayers(row);
    out.skillsOld = players.oldPlayer;
    out.skillsNew = players.newPlayer;
    // Skill changes are given only to paired rows whose new and old skill players both exist.
    out.skillChanges.fill(std::nullopt);
    if (r.status != Status::Stayed || players.newPlayer < 0 || players.oldPlayer < 0)
        return;
    std::int64_t progress[kSkillCount];
    // Each set bit of the returned mask marks a skill whose progress in `progress` is whole. For
    // example, a mask of 0b101 fills skills 0 and 2 and leaves skill 1 empty.
    const std::uint32_t whole = m_c.skillProgress(players.oldPlayer, players.newPlayer, progress);
    for (std::size_t k = 0; k < kSkillCount; ++k)
        if (whole >> k & 1)
            out.skillChanges[k] = progress[k];
}

// Adds the texts to readFigures' figures. The rating shown is the old one for a leaver and the new
// one otherwise. Skills come from the new player when there is one, else from the old player; with
// neither, they are blank.
void OverviewReader::read(int row, OverviewFigures &out) const
{
    readFigures(row, out);
    const PairRow &r = m_c.rows()[static_cast<std::size_t>(row)];
    const PairTexts t = m_c.texts(static_cast<std::size_t>(row));
    out.id = t.id;
    out.name = t.name;
    out.position = t.position;
    out.rating = r.status == Status::Leaver ? t.oldRating : t.newRating;
    const bool newShown = out.skillsNew >= 0;
    const int shownPlayer = newShown ? out.skillsNew : out.skillsOld;
    if (shownPlayer < 0)
        out.skills.fill({});
    else
        (newShown ? m_c.newSquad() : m_c.oldSquad()).fields(shownPlayer, kFirstSkillColumn, out.skills);
}

// ---- the strip ----

SquadSummary summarize(const Comparison &c)
{
    const OverviewReader reader(c);
    // The rows' tally, and each paired player's rating growth with his
    // line, kept for the line means: they are summed in the rows' order,
    // those of a big squad's second half after the first's.
    struct Part {
        Tally tally;
        std::vector<std::pair<LineGroup, float>> growths;
    };
    // Each range of rows is read into its own Part. Joining adds the tallies and appends the
    // second part's growths after the first's, which keeps the rows' order.
    const Part whole = overRows(
        static_cast<std::size_t>(reader.rowCount()),
        [&](std::size_t begin, std::size_t end) {
            Part part;
            OverviewFigures f;
            for (std::size_t row = begin; row < end; ++row) {
                reader.readFigures(static_cast<int>(row), f);
                part.tally.add(f, factsOf(f));
                // Only rows that have a growth, which means paired rows, feed the line means, with
                // the raw growth and not the rounded one.
                if (f.ratingGrowth)
                    part.growths.emplace_back(f.line, *f.ratingGrowth);
            }
            return part;
        },
        [](Part &first, Part &&second) {
            first.tally.add(second.tally.result());
            first.growths.insert(first.growths.end(), second.growths.begin(), second.growths.end());
        });
    LineMeans lines;
    for (const auto &[group, growth] : whole.growths)
        lines.add(group, growth);
    SquadSummary s = whole.tally.result();
    lines.into(s);
    return s;
}

// An empty change gives the not-applicable text. Otherwise the average format is used, with its
// hyphen replaced by kUtf8Minus. For example, 1.234 is written "1,23", reads back as 1.23 and gets
// "+1,23". A value of -0.001 rounds to "0,00", which has no sign at all.
std::string lineChangeText(std::optional<float> change)
{
    if (!change)
        return texts::kNotApplicable;
    const std::string cp1251 = formatAverage(*change);
    std::string text = toUtf8(cp1251);
    if (!text.empty() && text[0] == '-')
        return std::string(kUtf8Minus) + text.substr(1);
    // "+" where the text is above zero ("0,00" has none); INF and a grouped
    // text have no value as a text but are above it.
    const auto shown = roundedAverage(*change);
    if (shown ? *shown > 0 : *change > 0)
        return "+" + text;
    return text;
}

// The texts are filled into their templates through say(). Lines follow LineGroup order, and a
// line with no mean shows the not-applicable text. Lost skill points are never positive, so they
// show with the minus sign or as "0".
SummaryStrip summaryStrip(const SquadSummary &s)
{
    SummaryStrip strip;
    strip.squad = say("Игроков: %1 · выросли %2, упали %3, без изменений %4 · ушли %5, пришли %6",
                      {std::to_string(s.paired), std::to_string(s.risen), std::to_string(s.fallen),
                       std::to_string(s.unchanged), std::to_string(s.leavers), std::to_string(s.newcomers)});
    strip.skills = say("Скиллы: %1 / %2", {signedNumber(s.skillPointsGained, kUtf8Minus),
                                          signedNumber(s.skillPointsLost, kUtf8Minus)});
    static constexpr const char *kLines[kLineGroups] = {"GK", "защ.", "полуз.", "нап."};
    strip.lines = say("РУ по линиям: ");
    for (std::size_t g = 0; g < s.lineRatingChange.size(); ++g) {
        if (g > 0)
            strip.lines += ", ";
        strip.lines += say(kLines[g]);
        strip.lines += ' ';
        strip.lines += lineChangeText(s.lineRatingChange[g]);
    }
    return strip;
}

// Joins the three parts with " · ".
std::string SummaryStrip::oneLine() const
{
    return squad + " · " + skills + " · " + lines;
}

// ---- Overview ----

Overview::Overview(std::shared_ptr<const Comparison> comparison) : m_c(std::move(comparison)), m_reader(*m_c)
{
    // All arrays are sized before the rows are read, so each half writes only its own indices and
    // nothing reallocates underneath it.
    const auto size = static_cast<std::size_t>(m_reader.rowCount());
    m_rows.resize(size);
    m_ratingKeys.resize(size);
    m_valueKeys.resize(size);
    m_salaryKeys.resize(size);
    m_skillKeys.resize(size * kSkillCount);
    // A big squad is read in two halves side by side; each writes its own
    // rows of the arrays.
    m_summary = overRows(
        size, [this](std::size_t begin, std::size_t end) { return fill(begin, end); },
        [](SquadSummary &first, SquadSummary &&second) {
            Tally tally;
            tally.add(first);
            tally.add(second);
            first = tally.result();
        });
    // The line means are added after both halves, in row order, from the paired rows' stored
    // rating keys.
    LineMeans lines;
    for (std::size_t i = 0; i < size; ++i)
        if (m_rows[i].status == Status::Stayed)
            lines.add(m_rows[i].group, m_ratingKeys[i]);
    lines.into(m_summary);
}

// Fills rows begin to end of every array and returns the tally of just that range.
SquadSummary Overview::fill(std::size_t begin, std::size_t end)
{
    const std::size_t size = m_rows.size();
    Tally tally;
    OverviewFigures f;
    for (std::size_t i = begin; i < end; ++i) {
        m_reader.readFigures(static_cast<int>(i), f);
        const RowFacts facts = factsOf(f);
        OverviewRow &row = m_rows[i];
        row.skillsOld = f.skillsOld;
        row.skillsNew = f.skillsNew;
        row.status = f.status;
        row.group = f.line;
        row.positionOrder = f.positionOrder;
        row.ratingDirection = facts.rating;
        row.changed = facts.changed;
        row.largestChange = facts.largest;
        tally.add(f, facts);

        // Missing figures become sentinels: NaN for the rating, kNoMoney for value and salary, and
        // kNoSkill for a skill.
        m_ratingKeys[i] = f.ratingGrowth ? *f.ratingGrowth : std::numeric_limits<float>::quiet_NaN();
        m_valueKeys[i] = f.valueChange.value_or(kNoMoney);
        m_salaryKeys[i] = f.salaryChange.value_or(kNoMoney);
        for (std::size_t k = 0; k < f.skillChanges.size(); ++k) {
            // The skill change is clamped into the 32-bit range, leaving out its lowest value. For
            // example, a change of 5e9 is stored as 2147483647. The cell text re-reads the exact
            // change, so only sorting and direction see the clamped value.
            std::int32_t key = kNoSkill;
            if (const auto &change = f.skillChanges[k])
                key = static_cast<std::int32_t>(
                    std::clamp<std::int64_t>(*change, INT32_MIN + 1, std::numeric_limits<std::int32_t>::max()));
            // Skill keys are stored skill by skill: all rows of one skill lie together. For
            // example, with 30 rows, skill 2 of row 5 is at 65.
            m_skillKeys[k * size + i] = key;
        }
    }
    return tally.result();
}

// A newcomer's id and name come from the new squad; all other rows' come from the old squad.
std::string_view Overview::id(int row) const
{
    const PairRow &r = m_c->rows()[static_cast<std::size_t>(row)];
    return r.status == Status::Newcomer ? m_c->newSquad().player(r.newPlayer).id()
                                        : m_c->oldSquad().player(r.oldPlayer).id();
}

std::string_view Overview::name(int row) const
{
    const PairRow &r = m_c->rows()[static_cast<std::size_t>(row)];
    return r.status == Status::Newcomer ? m_c->newSquad().player(r.newPlayer).name()
                                        : m_c->oldSquad().player(r.oldPlayer).name();
}

// The returned view may point into `scratch`, into a squad or into a static text. It stays valid
// only while `scratch` is left unchanged. An out-of-range cell gives an empty view.
std::string_view Overview::cellText(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= kOverviewColumns || row < 0 || row >= rowCount())
        return {};
    const auto ui = static_cast<std::size_t>(row);
    const PairRow &pair = m_c->rows()[ui];
    const OverviewRow &r = m_rows[ui];
    switch (col) {
    case kOverviewNameColumn: return name(row);
    case kOverviewPositionColumn: return positionText(*m_c, pair);
    case kOverviewRatingColumn: {
        // The new rating; a leaver's old one.
        scratch.assign(pair.status == Status::Leaver ? m_c->oldSquad().player(pair.oldPlayer).rating()
                                                     : m_c->newSquad().player(pair.newPlayer).rating());
        if (pair.status != Status::Stayed) {
            scratch += ' ';
            scratch += pair.status == Status::Leaver ? texts::leaver() : texts::newcomer();
        } else if (r.ratingDirection != ChangeDirection::None) {
            // A fall needs no sign of its own here, since formatGrowth already writes "-". For
            // example, rating "75" with growth 1.26 shows "75 +1,3".
            scratch += r.ratingDirection == ChangeDirection::Rise ? " +" : " ";
            scratch += formatGrowth(m_ratingKeys[ui]);
        }
        return scratch;
    }
    case kOverviewValueColumn:
    case kOverviewSalaryColumn: {
        const std::int64_t change = (col == kOverviewValueColumn ? m_valueKeys : m_salaryKeys)[ui];
        if (change == kNoMoney)
            return texts::kNotApplicable;
        std::string digits;
        // Money is grouped by AddDots, which keeps a leading "-". A rise gets "+" in front, so
        // 1234567 shows "+1.234.567".
        appendNumber(digits, change);
        AddDots(digits, scratch);
        if (change > 0)
            scratch.insert(scratch.begin(), '+');
        return scratch;
    }
    default: break;
    }
    // A skill: the value shown, and its change exact however far it goes.
    const int k = col - kOverviewFirstSkillColumn;
    const bool newShown = r.skillsNew >= 0;
    const int shownPlayer = newShown ? r.skillsNew : r.skillsOld;
    if (shownPlayer < 0)
        return {};
    const std::string_view value = (newShown ? m_c->newSquad() : m_c->oldSquad()).player(shownPlayer).skill(k);
    // A skill with no change, or a zero change, shows its bare value.
    if (skillKey(k, row) == kNoSkill || skillKey(k, row) == 0)
        return value;
    // The exact change is fetched again rather than read from the clamped key, so "17 +2" shows
    // the true amount however large it is.
    const std::int64_t change = m_c->skillProgress(r.skillsOld, r.skillsNew, k).value_or(0);
    scratch.assign(value);
    scratch += change > 0 ? " +" : " ";
    appendNumber(scratch, change);
    return scratch;
}

// Directions come from the stored figures: the rating's rounded direction, or the sign of the
// money or skill change. Names and positions, cells out of range and missing figures give None.
ChangeDirection Overview::direction(int col, int row) const
{
    if (col < 0 || col >= kOverviewColumns || row < 0 || row >= rowCount())
        return ChangeDirection::None;
    const auto ui = static_cast<std::size_t>(row);
    switch (col) {
    case kOverviewNameColumn:
    case kOverviewPositionColumn: return ChangeDirection::None;
    case kOverviewRatingColumn: return m_rows[ui].ratingDirection;
    case kOverviewValueColumn:
    case kOverviewSalaryColumn: {
        const std::int64_t change = (col == kOverviewValueColumn ? m_valueKeys : m_salaryKeys)[ui];
        return change == kNoMoney ? ChangeDirection::None : signOf(change);
    }
    default: {
        const std::int32_t change = skillKey(col - kOverviewFirstSkillColumn, row);
        return change == kNoSkill ? ChangeDirection::None : signOf(change);
    }
    }
}

CellPaint Overview::cellPaint(int col, int row) const
{
    CellPaint paint;
    if (col < 0 || col >= kOverviewColumns || row < 0 || row >= rowCount())
        return paint;
    paint.redraw = Redraw::Aligned;
    // The name is left-aligned, the position is centred and every figure is right-aligned. The
    // salary column tells changeBackground which column it is painting.
    paint.align = col == kOverviewNameColumn ? Align::Left : col == kOverviewPositionColumn ? Align::Center : Align::Right;
    paint.background = changeBackground(direction(col, row), col == kOverviewSalaryColumn);
    if (col == kOverviewRatingColumn) {
        const Status status = m_rows[static_cast<std::size_t>(row)].status;
        if (status == Status::Newcomer)
            paint.text = clGreen;
        else if (status == Status::Leaver)
            paint.text = clRed;
    }
    return paint;
}

const std::vector<std::uint32_t> &Overview::nameRanks() const
{
    // Ranks are computed once, on the first call. std::call_once makes concurrent first callers
    // wait, and every caller gets the same vector. Equal names are ordered by row index, so the
    // ranks are exactly 0 to n-1 with no repeats.
    std::call_once(m_namesRanked, [this] {
        const int n = rowCount();
        std::vector<std::string_view> names(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            names[static_cast<std::size_t>(i)] = name(i);
        std::vector<std::uint32_t> order(names.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&names](std::uint32_t a, std::uint32_t b) {
            const int c = compareNames(names[a], names[b]);
            return c != 0 ? c < 0 : a < b;
        });
        m_nameRanks.resize(order.size());
        for (std::size_t rank = 0; rank < order.size(); ++rank)
            m_nameRanks[order[rank]] = static_cast<std::uint32_t>(rank);
    });
    return m_nameRanks;
}

// Every column gives a double key. NaN means no key: a row without rating growth, a missing money
// or skill change, or a cell out of range.
double Overview::sortKey(int col, int row) const
{
    if (col < 0 || col >= kOverviewColumns || row < 0 || row >= rowCount())
        return kNoKey;
    const auto ui = static_cast<std::size_t>(row);
    switch (col) {
    case kOverviewNameColumn: return nameRanks()[ui];
    case kOverviewPositionColumn: return m_rows[ui].positionOrder;
    case kOverviewRatingColumn: return m_ratingKeys[ui];
    case kOverviewValueColumn:
    case kOverviewSalaryColumn: {
        const std::int64_t change = (col == kOverviewValueColumn ? m_valueKeys : m_salaryKeys)[ui];
        return change == kNoMoney ? kNoKey : static_cast<double>(change);
    }
    default: {
        const std::int32_t change = skillKey(col - kOverviewFirstSkillColumn, row);
        return change == kNoSkill ? kNoKey : change;
    }
    }
}

// A keyed row always comes before a keyless one, even when descending. Equal keys, or two missing
// ones, fall back to ascending row index. For example, keys a=NaN and b=3 give false, so b comes
// first.
bool Overview::rowBefore(int col, int a, int b, bool descending) const
{
    const double ka = sortKey(col, a), kb = sortKey(col, b);
    const bool noA = std::isnan(ka), noB = std::isnan(kb);
    if (noA != noB)
        return noB;
    if (!noA && ka != kb)
        return descending ? ka > kb : ka < kb;
    return a < b;
}

// Gives the same order as rowBefore, but computes each row's key only once. Keyless rows are
// appended at the end, in row order.
std::vector<std::int32_t> Overview::sortedRows(int col, bool descending) const
{
    struct Keyed {
        double key;
        std::int32_t row;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_rows.size());
    std::vector<std::int32_t> order;
    order.reserve(m_rows.size());
    std::vector<std::int32_t> without;
    for (int row = 0; row < rowCount(); ++row) {
        const double key = sortKey(col, row);
        if (std::isnan(key))
            without.push_back(row);
        else
            keyed.push_back({key, row});
    }
    // Equal keys keep the rows' order: a stable sort of rows taken in order.
    if (descending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &x, const Keyed &y) { return x.key > y.key; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &x, const Keyed &y) { return x.key < y.key; });
    for (const Keyed &k : keyed)
        order.push_back(k.row);
    order.insert(order.end(), without.begin(), without.end());
    return order;
}

// ---- OverviewSearch ----

OverviewSearch::OverviewSearch(std::string_view utf8Text)
{
    // Blanks are trimmed and the text is converted to Windows-1251 and folded once here, so
    // matching only has to fold the hay. A text that is empty after trimming matches every row.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!utf8Text.empty() && blank(utf8Text.front()))
        utf8Text.remove_prefix(1);
    while (!utf8Text.empty() && blank(utf8Text.back()))
        utf8Text.remove_suffix(1);
    const auto &fold = searchFold();
    for (const char c : toCp1251(utf8Text))
        m_needle += fold[static_cast<unsigned char>(c)];
}

bool OverviewSearch::matches(std::string_view id, std::string_view name) const
{
    // The name is tried before the id. Both are compared folded, so " smi " matches "Smith".
    return m_needle.empty() || containsFolded(name, m_needle) || containsFolded(id, m_needle);
}

bool OverviewSearch::matches(const Overview &overview, int row) const
{
    return m_needle.empty() || matches(overview.id(row), overview.name(row));
}

} // namespace squadlens
