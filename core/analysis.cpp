#include "core/analysis.h"

#include "core/archiver.h"
#include "core/cp1251.h"
#include "core/language.h"
#include "core/parallel.h"
#include "core/texts.h"

#include <algorithm>
#include <vector>

namespace squadlens {
namespace {

// Byte offsets of the characters of a UTF-8 text, and its end.
std::vector<std::size_t> charStarts(const std::string &s)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

// `count` characters from character `from` (both counted from 0).
std::string charSubstr(const std::string &s, const std::vector<std::size_t> &starts, std::size_t from,
                       std::size_t count)
{
    const std::size_t length = starts.size() - 1;
    if (from >= length)
        return {};
    const std::size_t to = std::min(length, from + count);
    return s.substr(starts[from], starts[to] - starts[from]);
}

LabelState promptOf(Side side)
{
    return {std::string(say(side == Side::Old ? texts::kOldPrompt : texts::kNewPrompt)), clMaroon};
}

// The team file an archive is expected to hold at its root: X.dat for X.zip,
// the name after the last "/" (the last character not counted) less its
// last four characters.
std::string expectedTeamFile(const std::string &archive)
{
    const auto starts = charStarts(archive);
    const std::size_t length = starts.size() - 1;
    const std::size_t lastChar = starts[length - 1];
    const std::size_t slash = lastChar == 0 ? std::string::npos : archive.rfind('/', lastChar - 1);
    const std::size_t b =
        slash == std::string::npos
            ? 0
            : static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), slash) - starts.begin());
    const std::size_t count = length >= b + 4 ? length - b - 4 : 0;
    return charSubstr(archive, starts, b, count) + ".dat";
}

} // namespace

Analysis::Loaded Analysis::readChosen(const std::string &name) const
{
    if (!isArchiveName(name))
        return {name, readTeamFile(name)};

    const std::string &scratch = m_scratch; // beforeReading() made sure of it
    // That entry alone is unpacked, into a folder of this load's own, which
    // is gone once its lines are read, or as soon as the step fails.
    ZipArchiver zip;
    zip.FileName = name;
    zip.OpenArchive();
    RunFolder folder(scratch);
    zip.BaseDir = folder.path();
    zip.TempDir = folder.path();
    const std::string unpacked = folder.path() + "/" + zip.ExtractEntry(expectedTeamFile(name));
    zip.CloseArchive();
    if (m_unpackedHook)
        m_unpackedHook(unpacked);
    return {unpacked, readTeamFile(unpacked)};
}

namespace {

// Reads a date of a loaded file; its failure names the file and line 2.
int dateOf(const Squad &squad)
{
    try {
        return dateKey(squad.dateText());
    } catch (const Error &e) {
        throw e.at(placeInFile(squad.source(), 2, {}, say("дата")));
    }
}

} // namespace

std::string shortenPath(const std::string &path)
{
    const auto starts = charStarts(path);
    const std::size_t length = starts.size() - 1;
    if (length <= 44)
        return path;
    const bool drive = length > 1 && path[starts[1]] == ':';
    return charSubstr(path, starts, 0, 1) + (drive ? ":\\..." : "...") + charSubstr(path, starts, length - 35, 35);
}

bool isArchiveName(const std::string &name)
{
    return name.size() >= 3 && foldLetterCase(name.substr(name.size() - 3)) == "zip";
}

Analysis::Analysis()
{
    unload(Side::Old);
    unload(Side::New);
}

const std::string &Analysis::scratchFolder()
{
    if (m_scratch.empty())
        m_scratch = squadlens::scratchFolder();
    return m_scratch;
}

std::string_view Analysis::teamId(Side side) const
{
    const auto &squad = at(side).squad;
    return squad ? squad->teamId() : std::string_view();
}

std::string_view Analysis::teamName(Side side) const
{
    const auto &squad = at(side).squad;
    return squad ? squad->teamName() : std::string_view();
}

void Analysis::unload(Side side)
{
    SideState &s = at(side);
    s.path.clear();
    s.squad.reset();
    s.pathLabel = promptOf(side);
    s.teamLabel = {std::string(say(texts::kNotChosen)), clMaroon};
    (side == Side::Old ? m_dates.oldDate : m_dates.newDate).clear();
    m_comparison.reset();
}

Analysis::Prepared Analysis::prepare(const std::string &name) const
{
    Prepared p;
    try {
        Loaded loaded = readChosen(name);
        p.path = std::move(loaded.path);
        if (isTeamFile(loaded.lines)) {
            // The squad takes the lines before anything shares them, so its
            // decimal step changes them in place instead of copying them.
            p.squad = std::make_shared<const Squad>(std::move(loaded.lines), name);
            p.lines = p.squad->lines(); // the decimal step shows in the source view too
        } else {
            p.lines = std::move(loaded.lines);
        }
    } catch (const Error &e) {
        p.error = e;
    }
    return p;
}

ChoiceOutcome Analysis::choose(Side side, const std::optional<std::string> &chosen)
{
    if (!chosen || chosen->empty()) {
        at(side).dialogTag = 0;
        return {};
    }
    beforeReading(*chosen);
    return apply(side, *chosen, prepare(*chosen));
}

std::pair<ChoiceOutcome, ChoiceOutcome> Analysis::chooseBoth(const std::string &oldFile, const std::string &newFile)
{
    // Both files are read and cut side by side; what each choice then does
    // follows in order, as if chosen one after the other: the end file is
    // not taken when the start file was refused.
    beforeReading(oldFile);
    beforeReading(newFile);
    Prepared older, newer;
    bothSides(
        true, [&] { older = prepare(oldFile); }, [&] { newer = prepare(newFile); });
    // Kept, the end side would be compared with the start file on its own.
    unload(Side::Old);
    unload(Side::New);
    std::pair<ChoiceOutcome, ChoiceOutcome> outcomes;
    outcomes.first = apply(Side::Old, oldFile, std::move(older));
    const auto kind = outcomes.first.kind;
    if (kind == ChoiceOutcome::Kind::Loaded)
        outcomes.second = apply(Side::New, newFile, std::move(newer));
    return outcomes;
}

void Analysis::beforeReading(const std::string &name)
{
    if (!isArchiveName(name))
        return;
    // Made and swept here, on the caller's thread, before any reading.
    const std::string &scratch = scratchFolder();
    if (!m_swept) {
        removeStaleRunFolders(scratch);
        m_swept = true;
    }
}

ChoiceOutcome Analysis::apply(Side side, const std::string &name, Prepared p)
{
    ChoiceOutcome outcome;
    SideState &s = at(side);
    s.dialogTag = isArchiveName(name) ? 1 : 0;

    if (p.error) {
        unload(side);
        outcome.kind = ChoiceOutcome::Kind::Failed;
        outcome.error = std::move(p.error);
        return outcome;
    }
    s.lines = std::move(p.lines);
    if (!p.squad) {
        unload(side);
        outcome.kind = ChoiceOutcome::Kind::NotTeamFile;
        outcome.messages.push_back({std::string(say(texts::kNotTeamFile)), true});
        return outcome;
    }

    const Squad &squad = *p.squad;
    s.squad = std::move(p.squad);
    s.path = std::move(p.path);
    s.pathLabel = {shortenPath(name), clGreen};
    s.teamLabel = {toUtf8(squad.teamName()) + std::string(say(texts::kTeamLabelJoin)) + toUtf8(squad.dateText()),
                   clGreen};
    (side == Side::Old ? m_dates.oldDate : m_dates.newDate) = std::string(squad.dateText());

    if (!m_old.squad || !m_new.squad) {
        // A comparison still on the pages stopped at the other side's file
        // and was made from the file this one replaces: it goes too.
        m_comparison.reset();
        outcome.kind = ChoiceOutcome::Kind::Loaded;
        return outcome;
    }
    return pairChecked(side, std::move(outcome));
}

ChoiceOutcome Analysis::pairChecked(Side side, ChoiceOutcome outcome)
{
    outcome.teamsDiffer = m_old.squad->teamId() != m_new.squad->teamId();
    if (outcome.teamsDiffer) {
        outcome.messages.push_back({std::string(say(texts::kDifferentTeams)), false});
        return runComparison(std::move(outcome));
    }

    // The end file's date is read first.
    int keys[2] = {0, 0};
    for (const Side s : {Side::New, Side::Old}) {
        try {
            keys[s == Side::New ? 1 : 0] = dateOf(*at(s).squad);
        } catch (const Error &e) {
            unload(s);
            outcome.kind = ChoiceOutcome::Kind::Failed;
            outcome.error = e;
            return outcome;
        }
    }
    if (keys[1] - keys[0] >= 0)
        return runComparison(std::move(outcome));

    // Wrong order: both sides start again; the pages keep their headers,
    // with the two files' dates, and lose their rows.
    const HeaderDates rejected{std::string(m_old.squad->dateText()), std::string(m_new.squad->dateText())};
    unload(Side::Old);
    unload(Side::New);
    m_dates = rejected;
    outcome.kind = ChoiceOutcome::Kind::WrongOrder;
    outcome.messages.push_back({std::string(say(side == Side::Old ? texts::kOldTooNew : texts::kNewTooOld)), true});
    return outcome;
}

ChoiceOutcome Analysis::runComparison(ChoiceOutcome outcome)
{
    outcome.kind = ChoiceOutcome::Kind::Compared;
    outcome.comparisonStarted = true;
    auto comparison = compare(m_old.squad, m_new.squad);
    if (const auto &stop = comparison->stoppedBy()) {
        // No figure of a pair cut short is shown: the pages are left as
        // with the other file alone, and the file at fault shows as not
        // loaded, so choosing it again tries it again.
        outcome.error = stop->error;
        unload(stop->newFile ? Side::New : Side::Old);
        return outcome;
    }
    m_comparison = std::move(comparison);
    m_dates = datesOf(*m_comparison);
    return outcome;
}

ChoiceOutcome Analysis::compareLoaded()
{
    if (!m_old.squad || !m_new.squad)
        return {};
    ChoiceOutcome outcome;
    outcome.teamsDiffer = m_old.squad->teamId() != m_new.squad->teamId();
    return runComparison(std::move(outcome));
}

} // namespace squadlens
