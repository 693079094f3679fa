#pragma once
// The result tables' columns by name; each converts to its index.

namespace squadlens {

// The rating, value and salary tables.
struct SummaryColumn {
    enum : int { Player, Position, OldFigure, NewFigure, Change };
};
// The skills table.
struct SkillsColumn {
    enum : int { Skill, OldValue, NewValue, Progress };
};
// The pairing table of the source-data window.
struct PairingColumn {
    enum : int { Id, Name, Position, OldRating, NewRating, OldValue, NewValue, OldSalary, NewSalary, StatusCode };
};

} // namespace squadlens
