/*
 * Turns one pairing row of the overview into flat cells for the csv and tsv writers, and supplies
 * the matching header. overviewPlainRow first reads the row's figures into `f`, then points each
 * cell at a field of `f` or at a scratch string in `out` that holds a change's text. Both `f` and
 * `out` must therefore outlive the cells. The scratch slots are fixed: 0 for the rating growth, 1
 * for value, 2 for salary, and 3+k for skill k.
 */
#include "report/overview_table.h"

#include "core/language.h"

#include "core/cp1251.h"
#include "core/numbers.h"

#include <charconv>

namespace squadlens::report {
namespace {

// Writes v's decimal digits into scratch and returns a view of them; 24 chars hold any int64,
// whose longest text, the minimum with its sign, is 20.
std::string_view numberText(std::int64_t v, std::string &scratch)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), v).ptr;
    scratch.assign(digits, end);
    return scratch;
}

// A row with no change (a leaver, say) gets an empty view, so its cell is blank.
std::string_view changeText(const std::optional<std::int64_t> &change, std::string &scratch)
{
    return change ? numberText(*change, scratch) : std::string_view();
}

} // namespace

const std::array<std::string, kOverviewPlainColumns> &overviewPlainHeader()
{
    // Both languages' headers, made once each.
    using Header = std::array<std::string, kOverviewPlainColumns>;
    // Built once on the first call; both languages are kept, so a later language switch picks the
    // other array without rebuilding.
    static const std::array<Header, 2> headers = [] {
        std::array<Header, 2> both;
        for (const Language l : {Language::Russian, Language::English}) {
            Header &h = both[l == Language::Russian ? 0 : 1];
            const auto t = [l](const char *russian) { return std::string(say(l, russian)); };
            h[0] = "ID";
            h[1] = t("Игрок");
            h[2] = t("Поз.");
            h[3] = t("Статус");
            h[4] = t("РУ");
            h[5] = t("РУ") + " +/-";
            h[6] = t("Стоимость") + " +/-";
            h[7] = t("ЗП") + " +/-";
            for (int k = 0; k < kSkillCount; ++k) {
                // Skill k takes columns 8+2k and 9+2k: skill 0 fills columns 8 and 9, the second
                // being its name plus " +/-".
                h[8 + 2 * static_cast<std::size_t>(k)] = std::string(say(l, skillNameUtf8(k)));
                h[9 + 2 * static_cast<std::size_t>(k)] = h[8 + 2 * static_cast<std::size_t>(k)] + " +/-";
            }
        }
        return both;
    }();
    return headers[language() == Language::Russian ? 0 : 1];
}

void overviewPlainRow(const OverviewReader &reader, int row, OverviewFigures &f, OverviewPlainRow &out)
{
    reader.read(row, f);
    out.cell[0] = f.id;
    out.cell[1] = f.name;
    out.cell[2] = f.position;
    out.cell[3] = statusText(f.status);
    out.cell[4] = f.rating;
    if (f.ratingGrowth) {
        out.scratch[0] = formatGrowth(*f.ratingGrowth);
        out.cell[5] = out.scratch[0];
    } else {
        out.cell[5] = {};
    }
    out.cell[6] = changeText(f.valueChange, out.scratch[1]);
    out.cell[7] = changeText(f.salaryChange, out.scratch[2]);
    for (std::size_t k = 0; k < kSkillCount; ++k) {
        out.cell[8 + 2 * k] = f.skills[k];
        out.cell[9 + 2 * k] = changeText(f.skillChanges[k], out.scratch[3 + k]);
    }
}

} // namespace squadlens::report
