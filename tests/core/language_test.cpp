/*
 * Checks that error texts take the language in force when each error is made, Russian or English,
 * for integer, float and date conversions and for files that cannot be opened. InLanguage sets a
 * language for one scope, and errorOf turns a thrown Error into its text. exceptionText must give
 * an out-of-memory text for allocation failures and pass any other exception's own text through. A
 * bad figure met during a comparison must report its text, a full stop and a place line in either
 * language.
 */
#include "core/language.h"

#include "core/analysis.h"
#include "core/error.h"
#include "core/numbers.h"
#include "core/team_file.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

using namespace squadlens;
using namespace squadlens::test;

namespace {

// The language of one test, and Russian again after it.
class InLanguage {
public:
    explicit InLanguage(Language l) { setLanguage(l); }
    // Restores Russian rather than the language before it, because the other tests here expect
    // Russian texts.
    ~InLanguage() { setLanguage(Language::Russian); }
    // No copies, so exactly one object restores the language.
    InLanguage(const InLanguage &) = delete;
    InLanguage &operator=(const InLanguage &) = delete;
};

// Only Error is caught; "(no error)" makes an action that threw nothing fail the comparison with a
// readable value.
std::string errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.what();
    }
    return "(no error)";
}

// The expected texts are functions of the folder because the file paths are known only once the
// folder exists.
struct ErrorCase {
    std::string name;
    std::function<void(const TestFolder &)> action;
    std::function<std::string(const TestFolder &)> russian, english;
};

const ErrorCase kErrorCases[] = {
    {"Integer", [](const TestFolder &) { strToInt("12a"); },
     [](const TestFolder &) { return "«12a» не является целым числом"; },
     [](const TestFolder &) { return "'12a' is not a valid integer value"; }},
    {"EmptyInteger", [](const TestFolder &) { strToInt(""); },
     [](const TestFolder &) { return "«» не является целым числом"; },
     [](const TestFolder &) { return "'' is not a valid integer value"; }},
    // The file's text is quoted as it stands, never read as a pattern.
    {"IntegerLikeAPattern", [](const TestFolder &) { strToInt("%1 %2"); },
     [](const TestFolder &) { return "«%1 %2» не является целым числом"; },
     [](const TestFolder &) { return "'%1 %2' is not a valid integer value"; }},
    // Windows-1251 bytes are shown as their letters.
    {"Float", [](const TestFolder &) { strToFloat("\xEF\xFF\xF2\xFC"); },
     [](const TestFolder &) { return "«пять» не является числом"; },
     [](const TestFolder &) { return "'пять' is not a valid floating point value"; }},
    {"Date", [](const TestFolder &) { dateKey("31.02.2026"); },
     [](const TestFolder &) { return "«31.02.2026» не является датой"; },
     [](const TestFolder &) { return "'31.02.2026' is not a valid date and time"; }},
    {"MissingFile", [](const TestFolder &f) { readTeamFile((f.path / "missing.dat").string()); },
     [](const TestFolder &f) { return "Не удаётся открыть файл " + (f.path / "missing.dat").string(); },
     [](const TestFolder &f) { return "Cannot open file " + (f.path / "missing.dat").string(); }},
    {"Folder", [](const TestFolder &f) { readTeamFile(f.path.string()); },
     [](const TestFolder &f) { return "Не удаётся открыть файл " + f.path.string(); },
     [](const TestFolder &f) { return "Cannot open file " + f.path.string(); }},
};

// Each action runs once in a Russian scope and once in an English one, so its text must be built
// when it is thrown, not fixed beforehand.
TEST(ErrorTexts, FollowTheLanguageSetWhenTheyAreMade)
{
    const TestFolder folder("squadlens-language");
    for (const ErrorCase &c : kErrorCases) {
        SCOPED_TRACE(c.name);
        {
            const InLanguage russian(Language::Russian);
            EXPECT_EQ(errorOf([&] { c.action(folder); }), c.russian(folder));
        }
        {
            const InLanguage english(Language::English);
            EXPECT_EQ(errorOf([&] { c.action(folder); }), c.english(folder));
        }
    }
}

// Both allocation failures, std::bad_alloc and std::bad_array_new_length, give the out-of-memory
// text; Error and std::out_of_range keep their own what().
TEST(ErrorTexts, AFailedAllocationIsOutOfMemoryAndOtherExceptionsKeepTheirText)
{
    {
        const InLanguage russian(Language::Russian);
        EXPECT_EQ(exceptionText(std::bad_alloc()), "Недостаточно памяти");
        EXPECT_EQ(exceptionText(Error("«x» не является числом")), "«x» не является числом");
        EXPECT_EQ(exceptionText(std::out_of_range("vector::_M_range_check")), "vector::_M_range_check");
    }
    const InLanguage english(Language::English);
    EXPECT_EQ(exceptionText(std::bad_array_new_length()), "Out of memory");
}

// The whole report of a bad figure: its first line in the language, the
// full stop after it, then the place line.
TEST(ErrorTexts, AReportedFigureKeepsItsFullStopAndPlaceLineInEitherLanguage)
{
    const TestFolder folder("squadlens-language");
    PlayerLine bad{"1", "Аким", "GK"};
    bad.rating = "6x";
    const std::string path = folder.write("old.dat", teamFile("7", "Клуб", "01.07.2025", {bad}));
    const PlayerLine good{"1", "Аким", "GK"};
    const std::string newPath = folder.write("new.dat", teamFile("7", "Клуб", "01.07.2026", {good}));
    // A fresh Analysis for each call, so the error is made inside the language scope that checks
    // it; the start file's bad rating surfaces only as the outcome of choosing the end file.
    const auto reportOfPair = [&] {
        Analysis a;
        a.setScratchFolder((folder.path / "scratch").string());
        a.choose(Side::Old, path);
        const ChoiceOutcome outcome = a.choose(Side::New, newPath);
        return outcome.error ? reportText(*outcome.error) : std::string("(no error)");
    };
    {
        const InLanguage russian(Language::Russian);
        EXPECT_EQ(reportOfPair(), "«6x» не является числом.\nФайл: " + path + ", строка 4, игрок 1, поле «РУ»");
    }
    {
        const InLanguage english(Language::English);
        EXPECT_EQ(reportOfPair(),
                  "'6x' is not a valid floating point value.\nFile: " + path + ", line 4, player 1, field \"Rating\"");
    }
}

} // namespace
