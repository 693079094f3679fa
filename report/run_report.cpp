#include "report/run_report.h"

#include "core/analysis.h"
#include "core/archiver.h"
#include "core/cp1251.h"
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

void writeReport(const ReportData &data, const Request &request, std::ostream &out)
{
    switch (request.format) {
    case Format::Text: writeText(data, out); break;
    case Format::Tsv:
        if (request.table == CsvTable::Overview)
            writeOverviewTsv(data, out);
        else
            writeTsv(data, out);
        break;
    case Format::Csv: writeCsv(data, request.table.value_or(CsvTable::Rating), out); break;
    case Format::Html: writeHtml(data, out); break;
    case Format::BBCode: writeForum(data, Markup::BBCode, out); break;
    case Format::Markdown: writeForum(data, Markup::Markdown, out); break;
    }
}

void writeHistory(const Season &season, const Request &request, std::ostream &out)
{
    if (request.progress) {
        switch (request.format) {
        case Format::Tsv: writeProgressTsv(season, out); break;
        case Format::Csv: writeProgressCsv(season, out); break;
        case Format::Html: writeProgressHtml(season, out); break;
        // The command line asks for the ranking in none of the forum markups.
        case Format::Text:
        case Format::BBCode:
        case Format::Markdown: writeProgressText(season, out); break;
        }
        return;
    }
    switch (request.format) {
    case Format::Text: writeHistoryText(season, out); break;
    case Format::Tsv: writeHistoryTsv(season, out); break;
    case Format::Csv: writeHistoryCsv(season, out); break;
    case Format::Html: writeHistoryHtml(season, out); break;
    // The command line asks for a history in none of these.
    case Format::BBCode:
    case Format::Markdown: writeHistoryText(season, out); break;
    }
}

// Whether -o names one of the files the report is made of (whatever the
// names: the same device and inode): said on `err`, and nothing is read.
bool outputIsAnInput(const Request &request, const std::vector<std::string> &inputs, std::ostream &err)
{
    if (!request.output)
        return false;
    const auto input = inputNamedBy(*request.output, inputs);
    if (input)
        err << "squadlens-report: " << visibleText(say("-o указывает на входной файл %1", {*input})) << '\n';
    return input.has_value();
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

// The clubs of a season's files, for a message (UTF-8): each as
// «name» (id), files: n, the default first.
std::string clubList(const Season &season)
{
    if (season.clubs().empty())
        return std::string(say("ни одного"));
    std::string list;
    for (const SeasonClub &c : season.clubs()) {
        if (!list.empty())
            list += "; ";
        list += say("«%1» (%2), файлов: %3", {toUtf8(c.name), toUtf8(c.id), std::to_string(c.files)});
    }
    return list;
}

int runHistory(const Request &request, std::ostream &out, std::ostream &err)
{
    std::optional<Season> season;
    {
        std::optional<ScratchFolder> scratch;
        try {
            const std::vector<std::string> files = historyFiles(request.files);
            if (outputIsAnInput(request, files, err))
                return kExitUsage;
            if (std::any_of(files.begin(), files.end(), [](const std::string &f) { return isArchiveName(f); }))
                scratch.emplace();
            SeasonLoadOptions load;
            if (scratch)
                load.scratchFolder = scratch->path();
            if (request.club)
                load.club = toCp1251(*request.club);
            season = loadSeason(files, load);
        } catch (const std::exception &e) {
            err << "squadlens-report: " << visibleText(topLevelErrorText(exceptionText(e))) << '\n';
            return kExitFailed;
        }
        // Nothing unpacked is needed any more: the folder goes before the
        // report is written.
    }
    if (request.club && std::none_of(season->clubs().begin(), season->clubs().end(),
                                     [&](const SeasonClub &c) { return c.id == toCp1251(*request.club); })) {
        err << "squadlens-report: " << visibleText(say("в файлах нет клуба %1; найдены: %2", {*request.club, clubList(*season)}))
            << '\n';
        return kExitFailed;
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
    return writeChecked(request.output, out, err, [&](std::ostream &to) { writeHistory(*season, request, to); });
}

} // namespace

std::string topLevelErrorText(std::string_view text)
{
    return withFullStop(text);
}

int writeChecked(const std::optional<std::string> &output, std::ostream &out, std::ostream &err,
                 const std::function<void(std::ostream &)> &write)
{
    try {
        if (!output) {
            write(out);
            out.flush();
            if (!out)
                throw OutputError(std::string(say("Ошибка записи в стандартный вывод")));
            return kExitOk;
        }
        // Into a temporary file beside the target, renamed over it once
        // complete: a failed run leaves the target as it was.
        OutputFile file(*output);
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
        return ReportData{analysis.comparison(), analysis.headerDates(), teamCaption(c.oldSquad()),
                          teamCaption(c.newSquad())};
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

int runReport(const Request &request, std::ostream &out, std::ostream &err)
{
    if (request.history)
        return runHistory(request, out, err);

    const std::string &oldPath = request.files[0];
    const std::string &newPath = request.files[1];
    if (outputIsAnInput(request, request.files, err))
        return kExitUsage;
    std::optional<ScratchFolder> scratch;
    if (isArchiveName(oldPath) || isArchiveName(newPath))
        scratch.emplace();

    auto data = compareFiles(oldPath, newPath, scratch ? scratch->path() : std::string(), err);
    // Nothing unpacked is needed any more: the folder goes before the report
    // is written, so that even a reader who stops reading (SIGPIPE) finds
    // nothing left behind.
    scratch.reset();
    if (!data)
        return kExitFailed;
    if (request.readNotes)
        data->notes = request.readNotes(err);
    return writeChecked(request.output, out, err, [&](std::ostream &to) { writeReport(*data, request, to); });
}

} // namespace squadlens::report
