#include "core/analysis.h"

#include "core/archiver.h"
#include "core/utf8_chars.h"
#include "core/cp1251.h"
#include "core/language.h"
#include "core/parallel.h"
#include "core/texts.h"

#include <algorithm>
#include <vector>

namespace squadlens {
namespace {

} // namespace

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

std::string teamCaption(const Squad &squad)
{
    return toUtf8(squad.teamName()) + std::string(say(texts::kTeamLabelJoin)) + toUtf8(squad.dateText());
}

std::string shortenPath(const std::string &path)
{
    const auto starts = charStarts(path);
    const std::size_t length = starts.size() - 1;
    if (length <= 44)
        return path;
    const bool drive = length > 1 && path[starts[1]] == ':';
    return charSubstr(path, starts, 0, 1) + (drive ? ":\\..." : "...") + charSubstr(path, starts, length - 35, 35);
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
    (side == Side::Old ? m_dates.oldDate : m_dates.newDate).clear();
    m_comparison.reset();
}

SquadFile Analysis::prepare(const std::string &name) const
{
    // beforeReading() made the scratch folder an archive needs.
    return loadSquad(name, m_scratch, m_unpackedHook);
}

ChoiceOutcome Analysis::choose(Side side, const std::optional<std::string> &chosen)
{
    if (!chosen || chosen->empty()) {
        at(side).archiveChosen = false;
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
    SquadFile older, newer;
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

ChoiceOutcome Analysis::apply(Side side, const std::string &name, SquadFile p)
{
    ChoiceOutcome outcome;
    SideState &s = at(side);
    s.archiveChosen = isArchiveName(name);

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
