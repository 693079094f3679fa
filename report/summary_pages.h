#pragma once
// The three summary pages as the text-like reports write them, one after
// the other: their captions in the report's language and the window's
// alignment of their columns (name left, position centred, figures and
// change right).

#include "core/cell_texts.h"
#include "core/language.h"
#include "core/paint_rules.h"

#include <array>
#include <string_view>
#include <vector>

namespace squadlens::report {

struct SummaryPage {
    std::string_view caption;
    SummaryTable table;
};

inline std::array<SummaryPage, 3> summaryPages()
{
    return {{{say("РУ"), SummaryTable::Rating},
             {say("Стоимость"), SummaryTable::Value},
             {say("Зарплаты"), SummaryTable::Salary}}};
}

inline std::vector<Align> summaryAligns()
{
    std::vector<Align> aligns;
    for (int col = 0; col < kSummaryColumns; ++col)
        aligns.push_back(summaryDrawCell(SummaryTable::Rating, col, 1, "", ChangeDirection::None).align);
    return aligns;
}

} // namespace squadlens::report
