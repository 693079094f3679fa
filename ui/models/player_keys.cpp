/*
 * Turns a player of the comparison shown into his library key, the UTF-8 ids of his club and of
 * himself, from a chooser entry, an overview row or a pairing row. Overview and pairing rows take
 * the newer squad's club unless the row is a leaver's.
 */
#include "ui/models/player_keys.h"

#include "core/cp1251.h"

namespace squadlens::ui {

std::optional<store::PlayerKey> chooserKey(const Comparison &c, int entry)
{
    if (entry < 0 || static_cast<std::size_t>(entry) >= c.chooser().size())
        return std::nullopt;
    const ChooserEntry &e = c.chooser()[static_cast<std::size_t>(entry)];
    // An entry with a newer player (index 0 or more) is keyed by the newer squad; otherwise by the
    // older squad's player.
    const bool inNew = e.newPlayer >= 0;
    const Squad &squad = inNew ? c.newSquad() : c.oldSquad();
    const std::string_view id = inNew ? c.newSquad().player(e.newPlayer).id() : c.oldSquad().player(e.oldPlayer).id();
    return store::PlayerKey{toUtf8(squad.teamId()), toUtf8(id)};
}

store::PlayerKey overviewKey(const Overview &overview, int row)
{
    const Comparison &c = overview.comparison();
    const Squad &squad = overview.row(row).status == Status::Leaver ? c.oldSquad() : c.newSquad();
    return store::PlayerKey{toUtf8(squad.teamId()), toUtf8(overview.id(row))};
}

store::PlayerKey pairingKey(const Comparison &c, int row)
{
    const PairRow &pair = c.rows()[static_cast<std::size_t>(row)];
    const Squad &squad = pair.status == Status::Leaver ? c.oldSquad() : c.newSquad();
    return store::PlayerKey{toUtf8(squad.teamId()), toUtf8(c.texts(static_cast<std::size_t>(row)).id)};
}

} // namespace squadlens::ui
