#include "report/report_data.h"

#include "core/cp1251.h"
#include "core/parallel.h"

namespace squadlens::report {

namespace {

// The first failing entry from `begin` to `end`, if one is.
std::optional<Error> firstSkillsError(const Comparison &c, int begin, int end)
{
    for (int k = begin; k < end; ++k)
        if (auto error = c.skillsError(k))
            return error;
    return std::nullopt;
}

} // namespace

std::string NotesColumn::cellText(const std::vector<std::string> &tags, std::string_view note)
{
    std::string text;
    for (const std::string &tag : tags) {
        if (!text.empty())
            text += ", ";
        text += tag;
    }
    if (!text.empty() && !note.empty())
        text += " — ";
    text += note;
    return text;
}

void NotesColumn::add(std::string_view club, std::string_view player, std::string text)
{
    std::string key(club);
    key += '\0';
    key += player;
    m_texts[std::move(key)] = std::move(text);
}

std::string_view NotesColumn::text(std::string_view club, std::string_view player) const
{
    if (m_texts.empty())
        return {};
    // The library's ids are UTF-8; the files' ids are digits, the same in
    // both, and any other byte is converted.
    std::string key = toUtf8(club);
    key += '\0';
    key += toUtf8(player);
    const auto it = m_texts.find(key);
    return it == m_texts.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view notesOfRow(const ReportData &data, int row)
{
    if (!data.notes || row < 0 || row >= static_cast<int>(data.c().rows().size()))
        return {};
    const Comparison &c = data.c();
    const PairRow &r = c.rows()[static_cast<std::size_t>(row)];
    const Squad &squad = r.status == Status::Newcomer ? c.newSquad() : c.oldSquad();
    const std::int32_t player = r.status == Status::Newcomer ? r.newPlayer : r.oldPlayer;
    return data.notes->text(squad.teamId(), squad.player(player).id());
}

std::optional<Error> firstSkillsError(const Comparison &c)
{
    // A big squad's entries are checked in two halves side by side; the
    // first half's error, when it has one, comes first.
    return overRows(
        c.chooser().size(),
        [&](std::size_t begin, std::size_t end) {
            return firstSkillsError(c, static_cast<int>(begin), static_cast<int>(end));
        },
        [](std::optional<Error> &early, std::optional<Error> &&late) {
            if (!early)
                early = std::move(late);
        });
}

} // namespace squadlens::report
