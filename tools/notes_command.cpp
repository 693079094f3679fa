/*
 * Runs the notes commands against the library at store::Library::defaultPath(). Export reads every
 * note and writes it as CSV through report::writeChecked. Import reads a bounded file whole,
 * parses it, reports the rows it skipped, merges the rest and prints the merge's counts. Import
 * parses the file before it opens the library, so a file that cannot be read or parsed fails with
 * the library untouched. readNotesColumn fills a report's notes column.
 */
#include "tools/notes_command.h"

#include "core/error.h"
#include "core/language.h"
#include "report/cell_text.h"
#include "report/run_report.h"
#include "store/library.h"
#include "store/notes_csv.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace squadlens::cli {
namespace {

// A notes file bigger than this is no notes file.
constexpr std::streamoff kMaxNotesFile = 256LL * 1024 * 1024;

// Messages pass through visibleText, so control bytes in a path or in a library's reason are shown
// as symbols and never reach the terminal as controls.
void complain(std::ostream &err, const std::string &text)
{
    err << "squadlens-report: " << report::visibleText(text) << '\n';
}

// Gives nullptr, after saying why on err, when the library does not reach State::Ready; callers
// turn that into kExitFailed.
std::unique_ptr<store::Library> openLibrary(std::ostream &err)
{
    auto library = std::make_unique<store::Library>(store::Library::defaultPath());
    if (library->open() != store::Library::State::Ready) {
        complain(err, library->reason());
        return nullptr;
    }
    return library;
}

} // namespace

std::shared_ptr<const report::NotesColumn> readNotesColumn(std::ostream &err)
{
    auto column = std::make_shared<report::NotesColumn>();
    const std::string path = store::Library::defaultPath();
    struct stat st {};
    // Only a path that does not exist skips the library silently; any other stat failure goes on
    // to open(), and a failed open is reported.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
        return column;
    store::Library library(path);
    if (library.open() != store::Library::State::Ready) {
        complain(err, squadlens::say("Заметки не показаны: %1", {library.reason()}));
        return column;
    }
    for (const store::PlayerNote &n : library.allNotes())
        column->add(n.key.club, n.key.player, report::NotesColumn::cellText(n.tags, n.note));
    return column;
}

int exportNotes(const std::string &file, std::ostream &out, std::ostream &err)
{
    auto library = openLibrary(err);
    if (!library)
        return report::kExitFailed;
    const auto notes = library->allNotes();
    // A file name of "-" sends the CSV to out instead of to a file.
    return report::writeChecked(file == "-" ? std::nullopt : std::optional<std::string>(file), out, err,
                                [&](std::ostream &to) { store::writeNotesCsv(notes, to); });
}

int importNotes(const std::string &file, std::ostream &out, std::ostream &err)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        complain(err, squadlens::say("Не удаётся открыть файл %1", {file}));
        return report::kExitFailed;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 when it fails, which the size < 0 test catches along with files over
    // kMaxNotesFile.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || size > kMaxNotesFile) {
        complain(err, squadlens::say("Ошибка чтения файла %1", {file}));
        return report::kExitFailed;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) {
        complain(err, squadlens::say("Ошибка чтения файла %1", {file}));
        return report::kExitFailed;
    }
    store::NotesCsv csv;
    try {
        csv = store::readNotesCsv(text);
    } catch (const Error &e) {
        complain(err, e.what());
        return report::kExitFailed;
    }
    // Rows the parser skipped are only reported; the other rows are still merged, and the skipped
    // ones are counted at the end.
    for (const auto &problem : csv.problems)
        complain(err, squadlens::say("%1: пропущена %2", {file, problem}));
    auto library = openLibrary(err);
    if (!library)
        return report::kExitFailed;
    store::Library::MergeResult result;
    try {
        result = library->merge(csv.notes);
    } catch (const Error &e) {
        complain(err, e.what());
        return report::kExitFailed;
    }
    out << squadlens::say("Добавлено: игроков %1, заметок %2, меток %3. Без изменений: %4. "
                          "Пропущено заметок, отличных от заметок библиотеки: %5. Пропущено строк файла: %6.",
                          {std::to_string(result.playersAdded), std::to_string(result.notesAdded),
                           std::to_string(result.tagsAdded), std::to_string(result.unchanged),
                           std::to_string(result.notesSkipped), std::to_string(csv.problems.size())})
        << '\n';
    // A failed write of the account itself makes the run a failure.
    return out ? report::kExitOk : report::kExitFailed;
}

} // namespace squadlens::cli
