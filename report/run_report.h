#pragma once
// A report from its files to where it goes: the loading of the two files
// through the window's own path handlers (or of a season's files), the
// checked writing to a stream or to a file, and the exit status of the run.
// What asks for the report (the command line of squadlens-report, a test)
// sets the language of the run first.

#include "report/report_data.h"
#include "report/writers.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace squadlens::report {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // a file rejected, the comparison failed or did not run
inline constexpr int kExitUsage = 2;  // wrong usage, or the output file is one of the inputs

enum class Format { Text, Tsv, Csv, Html, BBCode, Markdown };

// One report: what to write, of which files, and where.
struct Request {
    Format format = Format::Text;
    // Csv: the table written (rating when none). Tsv: only Overview, which
    // writes the overview alone.
    std::optional<CsvTable> table;
    // The file the report goes to; none: the stream given to runReport.
    std::optional<std::string> output;
    // OLD and NEW; for a history, folders and team files in any number.
    std::vector<std::string> files;
    bool history = false;
    // With history: the season's ranking of its players' progress in place
    // of the history itself.
    bool progress = false;
    // With history: the id of the club the season is of (UTF-8, as typed);
    // none: the club most files are of.
    std::optional<std::string> club;
    // With a comparison: the notes column (report_data.h), read once the
    // comparison is made, by whoever has the user's library (the tool);
    // messages to the stream given. None: no column.
    std::function<std::shared_ptr<const NotesColumn>(std::ostream &err)> readNotes = {};
};

// The window's top-level error report shows an error's text with a full stop
// appended unless it ends in "." or in a byte that sorts before "." (a blank,
// "!", ",", "-" ...). A text without any character stays empty.
std::string topLevelErrorText(std::string_view text);

// Loads OLD, then NEW, as the "..." buttons would (archives included, unpacked
// into `scratchFolder`, or the default folder when it is empty), and collects
// the report. Every message box text and error goes to `err` as the window
// would show it, one after another, each followed by a line end. Nothing is
// collected when a file is rejected (a message box with the error icon), an
// error ends the work, or the comparison did not run.
std::optional<ReportData> compareFiles(const std::string &oldPath, const std::string &newPath,
                                       const std::string &scratchFolder, std::ostream &err);

// Removes the scratch folder of the run in progress, with everything in it,
// if there is one: for the thread that takes SIGTERM, SIGINT and SIGHUP,
// just before the signal ends the tool. Safe from any thread at any time.
void removeScratchFolder();

// Writes with `write` to `out`, or to the file `output` names, every write
// checked: a failure is said on `err`. Returns kExitOk or kExitFailed.
int writeChecked(const std::optional<std::string> &output, std::ostream &out, std::ostream &err,
                 const std::function<void(std::ostream &)> &write);

// The whole report of `request`, whose files are all named: the pair
// compared, or the season loaded, and written. Messages go to `err`.
// Returns the exit status.
int runReport(const Request &request, std::ostream &out, std::ostream &err);

} // namespace squadlens::report
