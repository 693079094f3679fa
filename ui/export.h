#pragma once
// The comparison shown, saved as a report or printed from the window,
// through the report tool's own writers.

#include "core/analysis.h"
#include "core/season.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemModel;
class QPrinter;
class QWidget;

namespace squadlens::ui {

// The formats "Сохранить отчёт…" offers, in the order of the dialog's
// filters: the whole report, each table of the pages (the skills table of
// the player chosen), or the whole report as text.
enum class ReportFormat { Html, CsvRating, CsvValue, CsvSalary, CsvPairing, CsvOverview, CsvSkills, Text };
QStringList reportFilters();
std::optional<ReportFormat> formatOfFilter(const QString &filter);

// The formats a season is saved in from the History page, as
// `squadlens-report --history` writes them.
enum class SeasonFormat { Html, Csv, Tsv };
QStringList seasonFilters();
std::optional<SeasonFormat> seasonFormatOfFilter(const QString &filter);

// The extension of a filter's files: "html" of "Страница HTML (*.html)".
QString filterExtension(const QString &filter);
// `file` with the filter's extension added when its name has none.
QString withFilterExtension(const QString &file, const QString &filter);
// A file name (without extension) of the club and the dates, with every
// character a file system refuses made "_".
QString reportFileName(const QString &club, const QString &firstDate, const QString &lastDate);

// What the save dialog gives: the file and the filter chosen.
struct SaveChoice {
    QString file;
    QString filter;
};
// `suggested`: the folder and name the dialog starts with.
using SaveFileFunction =
    std::function<std::optional<SaveChoice>(QWidget *parent, const QStringList &filters, const QString &suggested)>;
// Asks the printer's settings; false when cancelled.
using PrintDialogFunction = std::function<bool(QWidget *parent, QPrinter &printer)>;

// The dialogs, replaceable so that tests can answer them.
SaveFileFunction setSaveFileFunction(SaveFileFunction function);
PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function);
// The dialog's choice, its file with the chosen filter's extension when
// the name given has none.
std::optional<SaveChoice> askSaveFile(QWidget *parent, const QStringList &filters, const QString &suggested);
bool askPrinter(QWidget *parent, QPrinter &printer);

// Why the comparison shown cannot be written, or nothing when it can.
std::optional<QString> cannotReport(const Analysis &analysis);

// Writes the comparison shown to `file` in `format`, whole or not at all (a
// failed write leaves an earlier file as it was). Throws squadlens::Error or
// the report's output error with the text to show.
// `entry`: the chooser entry whose skills table CsvSkills writes.
void saveReport(const Analysis &analysis, ReportFormat format, int entry, const QString &file);
// The season, whole or not at all, as saveReport writes.
void saveSeason(const Season &season, SeasonFormat format, const QString &file);


// The window's page as a standalone page: the rating, value or salary
// table, or the skills table of chooser entry `entry`.
enum class PrintedPage { Rating, Value, Salary, Skills };
QString pageHtml(const Analysis &analysis, PrintedPage page, int entry);
// Prints it on `printer` (a PDF file, when the user chose so).
void printPage(const Analysis &analysis, PrintedPage page, int entry, QPrinter &printer);

// A page's own table (the "Сравнение игроков" page), saved as it is shown:
// its header row and every row. A cell's text is its Qt::EditRole when the
// model gives one (a whole text the view shows shortened), else its shown
// text; so is a header's.
enum class TableFormat { Html, Csv };
QStringList tableFilters();
std::optional<TableFormat> tableFormatOfFilter(const QString &filter);
// RFC 4180 CSV, UTF-8, CR LF after every record, texts defused as the
// report's CSV defuses them.
std::string tableCsv(const QAbstractItemModel &model);
// One standalone UTF-8 page with no scripts or outside files: `title` over
// the table, each cell in the colours the model gives it (as the light
// scheme shows them), bold where its font is.
std::string tableHtml(const QAbstractItemModel &model, const QString &title);
// Writes the table to `file` in `format`, whole or not at all, never over
// one of `inputs`.
void saveTable(const QAbstractItemModel &model, TableFormat format, const QString &title, const QString &file,
               const std::vector<std::string> &inputs);
void printTable(const QAbstractItemModel &model, const QString &title, QPrinter &printer);

} // namespace squadlens::ui
