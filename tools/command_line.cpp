/*
 * Turns the report tool's command line into one run. parseArgs reads every argument into Options
 * through readArgs, and only when that finds no fault does wrongCombination check how the options
 * fit together. run then sets the asked language for the run's length, and does one of these:
 * prints a usage fault with the usage text, writes help or the version, exports or imports notes,
 * or passes the request to report::runReport. A fault travels as a UsageError that holds the
 * Russian text of the language table and its argument; it is put into the run's language only when
 * printed, so a --lang given after a bad option still counts.
 */
#include "tools/command_line.h"

#include "core/language.h"
#include "report/cell_text.h"
#include "report/run_report.h"
#include "report/writers.h"
#include "tools/notes_command.h"

#include <optional>
#include <string>
#include <string_view>

namespace squadlens::cli {
namespace {

using report::CsvTable;
using report::Format;
using report::Request;
using report::kExitUsage;

// The English usage, chosen by usage() only when the run's language is English; an option read by
// readArgs or checked by wrongCombination needs its line here and in kUsageRussian as well.
constexpr const char *kUsage =
    "Usage: squadlens-report [--format text|tsv|html|bbcode|markdown] [--lang ru|en] [-o FILE] OLD NEW\n"
    "  or:  squadlens-report --format csv [--table NAME] [--lang ru|en] [-o FILE] OLD NEW\n"
    "  or:  squadlens-report --format tsv --table overview [--lang ru|en] [-o FILE] OLD NEW\n"
    "  or:  squadlens-report --history [--table progress] [--club ID] [--format text|tsv|csv|html] [--lang ru|en]\n"
    "                        [-o FILE] DIR|FILE...\n"
    "  or:  squadlens-report --notes --format html | --table overview [...] OLD NEW\n"
    "  or:  squadlens-report --export-notes FILE.csv | --import-notes FILE.csv\n"
    "Compares two team files (.dat, or .zip holding one) of one squad: OLD at the start\n"
    "of the period, NEW at its end. With --history, writes the history of a season:\n"
    "every team file of each DIR and each FILE, ordered by date.\n"
    "  --format FORMAT  text (default), tsv, csv or html; with --history, text lists\n"
    "                   the squad's figures by date, tsv and csv give one row per\n"
    "                   player per date, html draws charts; bbcode or markdown write\n"
    "                   the text report's tables as a forum post or a chat message\n"
    "  --table NAME     the table written as csv: rating (default), value, salary, pairing\n"
    "                   or overview; with tsv only overview, which writes the overview alone;\n"
    "                   with --history only progress: every player of the season ranked by\n"
    "                   the skill points he gained, with his rating change and his points\n"
    "                   per week, in any of the history's formats\n"
    "  --club ID        with --history: the season of the club with this id, when the\n"
    "                   files are of several (default: the club most files are of)\n"
    "  --lang LANGUAGE  the report's and the messages' own texts in Russian (ru, the\n"
    "                   default) or English (en); the files' texts stay as they are\n"
    "  -o FILE          write the report to FILE instead of standard output\n"
    "  --notes          a column of each player's tags and note from the library in\n"
    "                   the html report's rating table or in the overview (--table\n"
    "                   overview); a library that cannot be read leaves it empty\n"
    "  --export-notes FILE  write the notes and tags of the library\n"
    "                   (~/.local/share/squadlens/library.sqlite) to FILE as CSV\n"
    "  --import-notes FILE  merge such a file into the library: what is missing is\n"
    "                   added, nothing is deleted, a note that differs is kept\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "Exit status: 0 done, 1 a file rejected or the comparison failed (with --history:\n"
    "fewer than two snapshots loaded), 2 wrong usage.\n";

// The same in Russian, for the default language; the manual page is made
// from the English one (`--lang en --help`).
constexpr const char *kUsageRussian =
    "Использование: squadlens-report [--format text|tsv|html|bbcode|markdown] [--lang ru|en] [-o ФАЙЛ] OLD NEW\n"
    "  или: squadlens-report --format csv [--table ИМЯ] [--lang ru|en] [-o ФАЙЛ] OLD NEW\n"
    "  или: squadlens-report --format tsv --table overview [--lang ru|en] [-o ФАЙЛ] OLD NEW\n"
    "  или: squadlens-report --history [--table progress] [--club ID] [--format text|tsv|csv|html] [--lang ru|en]\n"
    "                        [-o ФАЙЛ] ПАПКА|ФАЙЛ...\n"
    "  или: squadlens-report --notes --format html | --table overview [...] OLD NEW\n"
    "  или: squadlens-report --export-notes ФАЙЛ.csv | --import-notes ФАЙЛ.csv\n"
    "Сравнивает два файла команды одного клуба (.dat или .zip с ним внутри): OLD на\n"
    "начало периода, NEW на его конец. С --history пишет историю сезона: каждый файл\n"
    "команды каждой ПАПКИ и каждый ФАЙЛ, по порядку дат.\n"
    "  --format ФОРМАТ  text (по умолчанию), tsv, csv или html; с --history text\n"
    "                   перечисляет показатели команды по датам, tsv и csv дают\n"
    "                   строку на игрока на каждую дату, html рисует графики;\n"
    "                   bbcode или markdown пишут таблицы текстового отчёта\n"
    "                   сообщением для форума или чата\n"
    "  --table ИМЯ      таблица для csv: rating (по умолчанию), value, salary, pairing\n"
    "                   или overview; с tsv только overview, и тогда она одна;\n"
    "                   с --history только progress: все игроки сезона по числу\n"
    "                   набранных очков скиллов, с изменением РУ и очками в неделю,\n"
    "                   в любом из форматов истории\n"
    "  --club ID        с --history: сезон клуба с этим номером, когда файлы\n"
    "                   нескольких клубов (по умолчанию клуб большинства файлов)\n"
    "  --lang ЯЗЫК      собственные тексты отчёта и сообщений по-русски (ru, по\n"
    "                   умолчанию) или по-английски (en); тексты файлов не меняются\n"
    "  -o ФАЙЛ          записать отчёт в ФАЙЛ, а не в стандартный вывод\n"
    "  --notes          столбец меток и заметки каждого игрока из библиотеки в\n"
    "                   таблице РУ отчёта html или в обзоре (--table overview);\n"
    "                   если библиотеку не прочитать, он пуст\n"
    "  --export-notes ФАЙЛ  записать заметки и метки библиотеки\n"
    "                   (~/.local/share/squadlens/library.sqlite) в ФАЙЛ как CSV\n"
    "  --import-notes ФАЙЛ  добавить такой файл в библиотеку: недостающее\n"
    "                   добавляется, ничего не удаляется, иная заметка остаётся своя\n"
    "  -h, --help       показать эту справку и выйти\n"
    "      --version    показать версию и выйти\n"
    "Код выхода: 0 готово, 1 файл отклонён или сравнение не удалось (с --history:\n"
    "загружено меньше двух снимков), 2 неверный вызов.\n";

// The usage in the language of the run.
const char *usage() { return language() == Language::Russian ? kUsageRussian : kUsage; }

// SQUADLENS_VERSION is the project's version, defined by the top CMakeLists.txt.
constexpr const char *kVersion =
    "squadlens-report (Vantor Squadlens) " SQUADLENS_VERSION "\n"
    "Copyright (C) 2026 Squadlens developers\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Wrong usage: a text of the language table and its argument, put into the
// run's language only once the whole command line is read, so that a --lang
// after the fault still counts.
struct UsageError {
    // A format text with %1 for the argument; say() turns it into the current language, so text()
    // must be called after LanguageForRun has set the run's language.
    std::string_view russian;
    std::string argument;
    std::string text() const { return say(russian, {argument}); }
};

// The command line as read: the report it asks for and how to run it.
struct Options {
    // The report asked for: files, format, table, progress, club, output and history, passed to
    // runReport as they are, with readNotes added by run only for --notes.
    Request request;
    // Russian unless --lang en is read; a later --lang replaces an earlier one.
    Language language = Language::Russian;
    bool help = false;
    bool version = false;
    // The notes column of a comparison's report.
    bool notes = false;
    // The library's notes written to, or merged from, a CSV file.
    std::optional<std::string> exportNotes, importNotes;
    // The first fault of the command line; it wins over --help.
    std::optional<UsageError> wrongUsage;
};

// Exact, case-sensitive match: "HTML" throws a UsageError, which the loop of readArgs catches and
// keeps only if it is the first fault.
Format formatNamed(const std::string &name)
{
    if (name == "text")
        return Format::Text;
    if (name == "tsv")
        return Format::Tsv;
    if (name == "csv")
        return Format::Csv;
    if (name == "html")
        return Format::Html;
    if (name == "bbcode")
        return Format::BBCode;
    if (name == "markdown")
        return Format::Markdown;
    throw UsageError{"неизвестный формат «%1»", name};
}

// "progress" never reaches here, since readArgs handles it first; any other unknown name throws.
CsvTable tableNamed(const std::string &name)
{
    if (name == "rating")
        return CsvTable::Rating;
    if (name == "value")
        return CsvTable::Value;
    if (name == "salary")
        return CsvTable::Salary;
    if (name == "pairing")
        return CsvTable::Pairing;
    if (name == "overview")
        return CsvTable::Overview;
    throw UsageError{"неизвестная таблица «%1»", name};
}

// The options and operands as given, or the first fault among them.
std::optional<UsageError> readArgs(const std::vector<std::string> &args, Options &options)
{
    // Only the first fault is kept; later ones are caught and dropped.
    std::optional<UsageError> fault;
    // Set by "--": every later argument is a file, even "--help" or "-o".
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // "--name value" or "--name=value"; a later option wins.
        const auto valueOf = [&](const std::string &name) -> std::optional<std::string> {
            if (arg == name) {
                if (i + 1 >= args.size())
                    throw UsageError{"параметру %1 нужно значение", name};
                return args[++i];
            }
            // Comparing name plus "=" keeps "--formatx" from matching "--format"; "-ofile" is not
            // read as "-o" with a value.
            if (arg.size() > name.size() + 1 && arg.compare(0, name.size() + 1, name + "=") == 0)
                return arg.substr(name.size() + 1);
            return std::nullopt;
        };

        // After a fault the rest is still read, for its --lang.
        try {
            // A lone "-" and an empty argument are operands; an empty file name is rejected later
            // by wrongCombination.
            if (operandsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
                options.request.files.push_back(arg);
            } else if (arg == "--") {
                operandsOnly = true;
            } else if (arg == "-h" || arg == "--help") {
                options.help = true;
            } else if (arg == "--version") {
                options.version = true;
            } else if (arg == "--notes") {
                options.notes = true;
            } else if (arg == "--history") {
                options.request.history = true;
            } else if (auto format = valueOf("--format")) {
                options.request.format = formatNamed(*format);
            } else if (auto table = valueOf("--table")) {
                // The season's ranking is a table of a history only.
                options.request.progress = *table == "progress";
                // A later --table wins over an earlier one: "--table value --table progress"
                // leaves table empty and progress set, and the reverse order clears progress.
                options.request.table.reset();
                if (!options.request.progress)
                    options.request.table = tableNamed(*table);
            } else if (auto club = valueOf("--club")) {
                options.request.club = *club;
            } else if (auto lang = valueOf("--lang")) {
                if (*lang == "ru")
                    options.language = Language::Russian;
                else if (*lang == "en")
                    options.language = Language::English;
                else
                    throw UsageError{"неизвестный язык «%1»", *lang};
            } else if (auto exported = valueOf("--export-notes")) {
                options.exportNotes = *exported;
            } else if (auto imported = valueOf("--import-notes")) {
                options.importNotes = *imported;
            } else if (auto output = valueOf("-o")) {
                options.request.output = *output;
            } else if (auto longOutput = valueOf("--output")) {
                options.request.output = *longOutput;
            } else {
                throw UsageError{"неизвестный параметр «%1»", arg};
            }
        } catch (const UsageError &e) {
            if (!fault)
                fault = e;
        }
    }
    return fault;
}

// What does not go together, or is missing, in options read without a fault.
std::optional<UsageError> wrongCombination(const Options &options)
{
    // Help and version skip every check here; a fault found by readArgs still wins over them, as
    // parseArgs calls this only when readArgs found none.
    if (options.help || options.version)
        return std::nullopt;
    if (options.request.output && options.request.output->empty())
        return UsageError{"пустое имя файла отчёта", {}};
    // The notes commands stand alone: only one of them, with no files, --history, -o or --club;
    // the checks run in this order, so an empty notes file name is reported before a wrong
    // combination.
    if (options.exportNotes || options.importNotes) {
        if ((options.exportNotes && options.exportNotes->empty()) || (options.importNotes && options.importNotes->empty()))
            return UsageError{"пустое имя файла заметок", {}};
        if ((options.exportNotes && options.importNotes) || !options.request.files.empty() ||
            options.request.history || options.request.output || options.request.club)
            return UsageError{"--export-notes и --import-notes пишутся одни", {}};
        return std::nullopt;
    }
    // Example: "--notes --format csv --table overview" passes, because the table is the overview;
    // "--notes --format tsv" with no table fails.
    if (options.notes && (options.request.history || options.exportNotes || options.importNotes ||
                          (options.request.format != Format::Html && options.request.table != CsvTable::Overview)))
        return UsageError{"--notes сочетается только со сравнением в --format html или с --table overview", {}};
    if (options.request.club && !options.request.history)
        return UsageError{"--club сочетается только с --history", {}};
    if (options.request.club && options.request.club->empty())
        return UsageError{"пустой номер клуба", {}};
    // A history accepts any number of files or folders but at least one; its table must be empty,
    // since --table progress clears it, and only text, tsv, csv or html are left.
    if (options.request.history) {
        if (options.request.files.empty())
            return UsageError{"для --history нужна папка или файлы команды", {}};
        for (const std::string &file : options.request.files)
            if (file.empty())
                return UsageError{"пустое имя файла команды", {}};
        if (options.request.table)
            return UsageError{"с --history --table принимает только progress", {}};
        if (options.request.format == Format::BBCode || options.request.format == Format::Markdown)
            return UsageError{"--format bbcode и markdown не сочетаются с --history", {}};
        return std::nullopt;
    }
    // Reached only without --history, so the season ranking has nothing to rank.
    if (options.request.progress)
        return UsageError{"--table progress сочетается только с --history", {}};
    // A comparison needs exactly OLD and NEW, in that order.
    if (options.request.files.size() != 2)
        return UsageError{"нужны два файла команды, OLD и NEW", {}};
    if (options.request.files[0].empty() || options.request.files[1].empty())
        return UsageError{"пустое имя файла команды", {}};
    // csv takes any table; tsv takes only the overview; any other format with --table is rejected.
    // Example: "--format html --table rating" gives the first message.
    if (options.request.table && options.request.format != Format::Csv) {
        if (options.request.format != Format::Tsv)
            return UsageError{"--table сочетается только с --format csv или tsv", {}};
        if (*options.request.table != CsvTable::Overview)
            return UsageError{"--format tsv принимает только --table overview", {}};
    }
    return std::nullopt;
}

// Checking the combination only after a clean read means the message shown is always of the first
// fault on the line.
Options parseArgs(const std::vector<std::string> &args)
{
    Options options;
    options.wrongUsage = readArgs(args, options);
    if (!options.wrongUsage)
        options.wrongUsage = wrongCombination(options);
    return options;
}

} // namespace

// Writes the report, help, version or notes result to out and faults to err, and returns the exit
// status that the branch taken returns.
int run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const Options options = parseArgs(args);
    // The language asked for, for this run: the program's own texts follow
    // it, the messages of wrong usage too.
    struct LanguageForRun {
        // Default member initialisers run before the constructor body, so previous holds the
        // language before setLanguage changes it; the destructor restores it on every return and
        // on an exception.
        Language previous = language();
        explicit LanguageForRun(Language l) { setLanguage(l); }
        ~LanguageForRun() { setLanguage(previous); }
    } languageForRun(options.language);
    if (options.wrongUsage) {
        // The fault goes out in the run's language, followed by the whole usage in that language;
        // the exit status is kExitUsage.
        err << "squadlens-report: " << report::visibleText(options.wrongUsage->text()) << '\n' << usage();
        return kExitUsage;
    }
    // Help and version ignore every other option here, since wrongCombination skipped its checks
    // for them.
    if (options.help || options.version) {
        // To standard output whatever -o says, checked as a report is, while
        // the run's language holds for its message.
        return report::writeChecked(std::nullopt, out, err,
                                    [&](std::ostream &to) { to << (options.help ? usage() : kVersion); });
    }
    // An export and an import never come together, as wrongCombination rejects that.
    if (options.exportNotes)
        return exportNotes(*options.exportNotes, out, err);
    if (options.importNotes)
        return importNotes(*options.importNotes, out, err);
    report::Request request = options.request;
    // The notes column is read only when asked for; otherwise readNotes stays as options.request
    // had it.
    if (options.notes)
        request.readNotes = readNotesColumn;
    return report::runReport(request, out, err);
}

} // namespace squadlens::cli
