#include "report/run_report.h"

#include "core/analysis.h"
#include "core/archiver.h"
#include "core/error.h"
#include "core/language.h"
#include "core/season.h"
#include "report/cell_text.h"
#include "report/output.h"
#include "report/writers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace squadlens::report {
namespace {

constexpr const char *kUsage =
    "Usage: squadlens-report [--format text|tsv|html] [--lang ru|en] [-o FILE] OLD NEW\n"
    "  or:  squadlens-report --format csv [--table NAME] [--lang ru|en] [-o FILE] OLD NEW\n"
    "  or:  squadlens-report --format tsv --table overview [--lang ru|en] [-o FILE] OLD NEW\n"
    "  or:  squadlens-report --history [--format text|tsv|csv|html] [--lang ru|en] [-o FILE] DIR|FILE...\n"
    "Compares two team files (.dat, or .zip holding one) of one squad: OLD at the start\n"
    "of the period, NEW at its end. With --history, writes the history of a season:\n"
    "every team file of each DIR and each FILE, ordered by date.\n"
    "  --format FORMAT  text (default), tsv, csv or html; with --history, text lists\n"
    "                   the squad's figures by date, tsv and csv give one row per\n"
    "                   player per date, html draws charts\n"
    "  --table NAME     the table written as csv: rating (default), value, salary, pairing\n"
    "                   or overview; with tsv only overview, which writes the overview alone\n"
    "  --lang LANGUAGE  the report's and the messages' own texts in Russian (ru, the\n"
    "                   default) or English (en); the files' texts stay as they are\n"
    "  -o FILE          write the report to FILE instead of standard output\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the version and exit\n"
    "Exit status: 0 done, 1 a file rejected or the comparison failed (with --history:\n"
    "fewer than two snapshots loaded), 2 wrong usage.\n";

// The same in Russian, for the default language; the manual page is made
// from the English one (`--lang en --help`).
constexpr const char *kUsageRussian =
    "Использование: squadlens-report [--format text|tsv|html] [--lang ru|en] [-o ФАЙЛ] OLD NEW\n"
    "  или: squadlens-report --format csv [--table ИМЯ] [--lang ru|en] [-o ФАЙЛ] OLD NEW\n"
    "  или: squadlens-report --format tsv --table overview [--lang ru|en] [-o ФАЙЛ] OLD NEW\n"
    "  или: squadlens-report --history [--format text|tsv|csv|html] [--lang ru|en] [-o ФАЙЛ] ПАПКА|ФАЙЛ...\n"
    "Сравнивает два файла команды одного клуба (.dat или .zip с ним внутри): OLD на\n"
    "начало периода, NEW на его конец. С --history пишет историю сезона: каждый файл\n"
    "команды каждой ПАПКИ и каждый ФАЙЛ, по порядку дат.\n"
    "  --format ФОРМАТ  text (по умолчанию), tsv, csv или html; с --history text\n"
    "                   перечисляет показатели команды по датам, tsv и csv дают\n"
    "                   строку на игрока на каждую дату, html рисует графики\n"
    "  --table ИМЯ      таблица для csv: rating (по умолчанию), value, salary, pairing\n"
    "                   или overview; с tsv только overview, и тогда она одна\n"
    "  --lang ЯЗЫК      собственные тексты отчёта и сообщений по-русски (ru, по\n"
    "                   умолчанию) или по-английски (en); тексты файлов не меняются\n"
    "  -o ФАЙЛ          записать отчёт в ФАЙЛ, а не в стандартный вывод\n"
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

// The scratch folder of the run in progress, for removeScratchFolder(), which
// the signal thread may call at any time, even while the process exits: a
// plain array, which no destructor at exit takes away, under a mutex with no
// destructor to run.
std::mutex g_scratchMutex;
char g_scratchPath[PATH_MAX] = {};

// A private folder for unpacked archives, gone with everything in it when the
// tool ends, so that runs side by side never share or leave files. Each
// archive is unpacked into a run folder of its own inside it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
        pattern += "/squadlens-report-XXXXXX";
        const std::lock_guard lock(g_scratchMutex);
        if (pattern.size() < sizeof g_scratchPath && ::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
            std::memcpy(g_scratchPath, pattern.c_str(), pattern.size() + 1);
        }
    }
    ~ScratchFolder()
    {
        const std::lock_guard lock(g_scratchMutex);
        if (!m_path.empty())
            removeTree(m_path);
        g_scratchPath[0] = '\0';
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Empty when it could not be made: the handlers' default folder is used.
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

enum class Format { Text, Tsv, Csv, Html };

// Wrong usage: a text of the language table and its argument, put into the
// run's language only once the whole command line is read, so that a --lang
// after the fault still counts.
struct UsageError {
    std::string_view russian;
    std::string argument;
    std::string text() const { return say(russian, {argument}); }
};

struct Options {
    Format format = Format::Text;
    std::optional<CsvTable> table;
    Language language = Language::Russian;
    std::optional<std::string> output;
    std::vector<std::string> files;
    bool help = false;
    bool version = false;
    bool history = false;
    // The first fault of the command line; it wins over --help.
    std::optional<UsageError> wrongUsage;
};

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
    throw UsageError{"неизвестный формат «%1»", name};
}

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
    std::optional<UsageError> fault;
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
            if (arg.size() > name.size() + 1 && arg.compare(0, name.size() + 1, name + "=") == 0)
                return arg.substr(name.size() + 1);
            return std::nullopt;
        };

        // After a fault the rest is still read, for its --lang.
        try {
            if (operandsOnly || arg == "-" || arg.empty() || arg[0] != '-') {
                options.files.push_back(arg);
            } else if (arg == "--") {
                operandsOnly = true;
            } else if (arg == "-h" || arg == "--help") {
                options.help = true;
            } else if (arg == "--version") {
                options.version = true;
            } else if (arg == "--history") {
                options.history = true;
            } else if (auto format = valueOf("--format")) {
                options.format = formatNamed(*format);
            } else if (auto table = valueOf("--table")) {
                options.table = tableNamed(*table);
            } else if (auto lang = valueOf("--lang")) {
                if (*lang == "ru")
                    options.language = Language::Russian;
                else if (*lang == "en")
                    options.language = Language::English;
                else
                    throw UsageError{"неизвестный язык «%1»", *lang};
            } else if (auto output = valueOf("-o")) {
                options.output = *output;
            } else if (auto longOutput = valueOf("--output")) {
                options.output = *longOutput;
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
    if (options.help || options.version)
        return std::nullopt;
    if (options.output && options.output->empty())
        return UsageError{"пустое имя файла отчёта", {}};
    if (options.history) {
        if (options.files.empty())
            return UsageError{"для --history нужна папка или файлы команды", {}};
        for (const std::string &file : options.files)
            if (file.empty())
                return UsageError{"пустое имя файла команды", {}};
        if (options.table)
            return UsageError{"--table не сочетается с --history", {}};
        return std::nullopt;
    }
    if (options.files.size() != 2)
        return UsageError{"нужны два файла команды, OLD и NEW", {}};
    if (options.files[0].empty() || options.files[1].empty())
        return UsageError{"пустое имя файла команды", {}};
    if (options.table && options.format != Format::Csv) {
        if (options.format != Format::Tsv)
            return UsageError{"--table сочетается только с --format csv или tsv", {}};
        if (*options.table != CsvTable::Overview)
            return UsageError{"--format tsv принимает только --table overview", {}};
    }
    return std::nullopt;
}

Options parseArgs(const std::vector<std::string> &args)
{
    Options options;
    options.wrongUsage = readArgs(args, options);
    if (!options.wrongUsage)
        options.wrongUsage = wrongCombination(options);
    return options;
}

void writeReport(const ReportData &data, const Options &options, std::ostream &out)
{
    switch (options.format) {
    case Format::Text: writeText(data, out); break;
    case Format::Tsv:
        if (options.table == CsvTable::Overview)
            writeOverviewTsv(data, out);
        else
            writeTsv(data, out);
        break;
    case Format::Csv: writeCsv(data, options.table.value_or(CsvTable::Rating), out); break;
    case Format::Html: writeHtml(data, out); break;
    }
}

void writeHistory(const Season &season, const Options &options, std::ostream &out)
{
    switch (options.format) {
    case Format::Text: writeHistoryText(season, out); break;
    case Format::Tsv: writeHistoryTsv(season, out); break;
    case Format::Csv: writeHistoryCsv(season, out); break;
    case Format::Html: writeHistoryHtml(season, out); break;
    }
}

// Whether -o names one of the files the report is made of (whatever the
// names: the same device and inode): said on `err`, and nothing is read.
bool outputIsAnInput(const Options &options, const std::vector<std::string> &inputs, std::ostream &err)
{
    if (!options.output)
        return false;
    const auto input = inputNamedBy(*options.output, inputs);
    if (input)
        err << "squadlens-report: " << visibleText(say("-o указывает на входной файл %1", {*input})) << '\n';
    return input.has_value();
}

// Writes a report to standard output or to the -o file, every write
// checked; the exit status.
template <typename Write>
int writeChecked(const Options &options, std::ostream &out, std::ostream &err, Write write)
{
    try {
        if (!options.output) {
            write(out);
            out.flush();
            if (!out)
                throw OutputError(std::string(say("Ошибка записи в стандартный вывод")));
            return kExitOk;
        }
        // Into a temporary file beside the target, renamed over it once
        // complete: a failed run leaves the target as it was.
        OutputFile file(*options.output);
        write(file.stream());
        // A test hook: with SQUADLENS_REPORT_PAUSE_BEFORE_RENAME set (not
        // empty), the run stops for good once the whole report is in its
        // temporary file, after the line "squadlens-report: paused before
        // renaming <temporary file>" on `err`, so that
        // tests/report/report_signals_test.cpp can signal it while that file
        // is there. Only a signal ends the tool then.
        if (const char *pause = std::getenv("SQUADLENS_REPORT_PAUSE_BEFORE_RENAME"); pause != nullptr && *pause != '\0') {
            file.stream().flush();
            err << "squadlens-report: paused before renaming " << file.temporaryPath() << std::endl;
            for (;;)
                ::pause();
        }
        file.commit();
    } catch (const OutputError &e) {
        err << visibleText(topLevelErrorText(e.what())) << '\n';
        return kExitFailed;
    } catch (const std::bad_alloc &) {
        err << topLevelErrorText(say("Недостаточно памяти, чтобы записать отчёт")) << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// The files of the operands: each folder's team files, each other operand
// as it is (one that cannot be read is left out of the season with its
// reason, as a bad file of a folder is).
std::vector<std::string> historyFiles(const std::vector<std::string> &operands)
{
    std::vector<std::string> files;
    for (const std::string &operand : operands) {
        struct stat st {};
        if (::stat(operand.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            const auto inFolder = seasonFiles(operand);
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(operand);
        }
    }
    return files;
}

int runHistory(const Options &options, std::ostream &out, std::ostream &err)
{
    std::optional<Season> season;
    {
        std::optional<ScratchFolder> scratch;
        try {
            const std::vector<std::string> files = historyFiles(options.files);
            if (outputIsAnInput(options, files, err))
                return kExitUsage;
            if (std::any_of(files.begin(), files.end(), [](const std::string &f) { return isArchiveName(f); }))
                scratch.emplace();
            SeasonLoadOptions load;
            if (scratch)
                load.scratchFolder = scratch->path();
            season = loadSeason(files, load);
        } catch (const std::exception &e) {
            err << "squadlens-report: " << visibleText(topLevelErrorText(exceptionText(e))) << '\n';
            return kExitFailed;
        }
        // Nothing unpacked is needed any more: the folder goes before the
        // report is written.
    }
    const std::size_t loaded = season->snapshots().size();
    if (loaded < 2) {
        err << "squadlens-report: "
            << say(loaded == 1 ? "для истории нужны два снимка одного клуба, а загружен только один"
                               : "для истории нужны два снимка одного клуба, а не загружено ни одного")
            << '\n';
        for (const LeftOutFile &f : season->leftOut())
            err << visibleText(f.path) << ": " << visibleText(f.reason) << '\n';
        return kExitFailed;
    }
    return writeChecked(options, out, err, [&](std::ostream &to) { writeHistory(*season, options, to); });
}

} // namespace

std::string topLevelErrorText(std::string_view text)
{
    return withFullStop(text);
}

std::optional<ReportData> compareFiles(const std::string &oldPath, const std::string &newPath,
                                       const std::string &scratchFolder, std::ostream &err)
{
    // Every message the window would show in a box, and its error report,
    // goes to `err`; control characters of a file's text as their pictures.
    // A message keeps its own line ends; an error is its text and its place
    // on lines of their own, so that a line end in a file's name shows as a
    // picture and never starts a line of its own.
    const auto say = [&err](const std::string &text) { err << visibleText(text, true) << '\n'; };
    const auto sayError = [&err](const Error &error) {
        err << visibleText(withFullStop(error.what())) << '\n';
        if (!error.place().empty())
            err << visibleText(error.place()) << '\n';
    };
    try {
        Analysis analysis;
        if (!scratchFolder.empty())
            analysis.setScratchFolder(scratchFolder);
        // A test hook: with SQUADLENS_REPORT_PAUSE_AFTER_UNPACK set (not
        // empty), the run stops for good as soon as an archive is unpacked,
        // after the line "squadlens-report: paused after unpacking <file>" on
        // `err`, so that tests/report/report_signals_test.cpp can kill the tool
        // while the unpacked file is there. Only a signal ends the tool then.
        if (const char *pause = std::getenv("SQUADLENS_REPORT_PAUSE_AFTER_UNPACK"); pause != nullptr && *pause != '\0')
            analysis.setUnpackedHook([&err](const std::string &unpacked) {
                err << "squadlens-report: paused after unpacking " << unpacked << std::endl;
                for (;;)
                    ::pause();
            });
        // Both files are read at once, then taken in order as the window's
        // buttons would take them.
        const auto [older, newer] = analysis.chooseBoth(oldPath, newPath);
        ChoiceOutcome outcome;
        for (const ChoiceOutcome *choice : {&older, &newer}) {
            outcome = *choice;
            bool rejected = false;
            for (const Message &m : outcome.messages) {
                say(m.text);
                rejected = rejected || m.error;
            }
            if (outcome.error) {
                sayError(*outcome.error);
                return std::nullopt;
            }
            if (rejected)
                return std::nullopt;
        }
        if (!outcome.comparisonStarted || !analysis.comparison()) {
            err << "squadlens-report: " << squadlens::say("сравнение не выполнено") << '\n';
            return std::nullopt;
        }
        const Comparison &c = *analysis.comparison();
        // Every skills table is checked before a byte is written, so a run
        // that fails writes nothing.
        if (auto failure = firstSkillsError(c)) {
            sayError(*failure);
            return std::nullopt;
        }
        return ReportData{analysis.comparison(), analysis.headerDates(), analysis.teamLabel(Side::Old).caption,
                          analysis.teamLabel(Side::New).caption};
    } catch (const std::exception &e) {
        // Anything else (out of memory, say) is reported the same way, as
        // the window would.
        err << visibleText(topLevelErrorText(exceptionText(e))) << '\n';
        return std::nullopt;
    }
}

void removeScratchFolder()
{
    const std::lock_guard lock(g_scratchMutex);
    if (g_scratchPath[0] != '\0')
        removeTree(g_scratchPath);
    g_scratchPath[0] = '\0';
}

int runReport(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const Options options = parseArgs(args);
    // The language asked for, for this run: the program's own texts follow
    // it, the messages of wrong usage too.
    struct LanguageForRun {
        Language previous = language();
        explicit LanguageForRun(Language l) { setLanguage(l); }
        ~LanguageForRun() { setLanguage(previous); }
    } languageForRun(options.language);
    if (options.wrongUsage) {
        err << "squadlens-report: " << visibleText(options.wrongUsage->text()) << '\n' << usage();
        return kExitUsage;
    }
    if (options.help || options.version) {
        // To standard output whatever -o says, checked as a report is, while
        // the run's language holds for its message.
        return writeChecked(Options{}, out, err, [&](std::ostream &to) { to << (options.help ? usage() : kVersion); });
    }

    if (options.history)
        return runHistory(options, out, err);

    const std::string &oldPath = options.files[0];
    const std::string &newPath = options.files[1];
    if (outputIsAnInput(options, options.files, err))
        return kExitUsage;
    std::optional<ScratchFolder> scratch;
    if (isArchiveName(oldPath) || isArchiveName(newPath))
        scratch.emplace();

    const auto data = compareFiles(oldPath, newPath, scratch ? scratch->path() : std::string(), err);
    // Nothing unpacked is needed any more: the folder goes before the report
    // is written, so that even a reader who stops reading (SIGPIPE) finds
    // nothing left behind.
    scratch.reset();
    if (!data)
        return kExitFailed;
    return writeChecked(options, out, err, [&](std::ostream &to) { writeReport(*data, options, to); });
}

} // namespace squadlens::report
