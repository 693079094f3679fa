#pragma once
// The overview for machines (csv and tsv with --table overview): the rows
// and columns of the window's overview in the pairing's order, every figure
// a plain number in a column of its own.
//
// Columns: ID, Игрок, Поз., Статус (0 leaver, 1 in both files, 2 newcomer,
// as in the pairing table), РУ (the new rating; a leaver's old one) and
// "РУ +/-" (its growth as the rating table rounds it), "Стоимость +/-" and
// "ЗП +/-" (the exact changes), then for each skill its value (the new one;
// a leaver's old one) and "<skill> +/-", its change. A cell of a change the
// row has not (a leaver, a newcomer, a skill that is no integer) is empty.

#include "core/overview.h"

#include <array>
#include <string>
#include <string_view>

namespace squadlens::report {

inline constexpr int kOverviewPlainColumns = 8 + 2 * kSkillCount;

// The header row (UTF-8).
const std::array<std::string, kOverviewPlainColumns> &overviewPlainHeader();

// One row's cells (Windows-1251); the views live until `out` or `figures`
// is used again.
struct OverviewPlainRow {
    std::string_view cell[kOverviewPlainColumns];
    std::string scratch[3 + kSkillCount]; // the changes' texts
};
void overviewPlainRow(const OverviewReader &reader, int row, OverviewFigures &figures, OverviewPlainRow &out);

} // namespace squadlens::report
