#pragma once
// The comparison shown, saved as a report or printed from the window,
// through the report tool's own writers.

#include "core/analysis.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace squadlens::ui {

// The formats "Сохранить отчёт…" offers, in the order of the dialog's
// filters.
enum class ReportFormat { Html, CsvRating, CsvValue, CsvSalary, CsvPairing, Text };
QStringList reportFilters();
std::optional<ReportFormat> formatOfFilter(const QString &filter);

// What the save dialog gives: the file and the filter chosen.
struct SaveChoice {
    QString file;
    QString filter;
};
using SaveFileFunction = std::function<std::optional<SaveChoice>(QWidget *parent, const QStringList &filters)>;
// Asks the printer's settings; false when cancelled.
using PrintDialogFunction = std::function<bool(QWidget *parent, QPrinter &printer)>;

// The dialogs, replaceable so that tests can answer them.
SaveFileFunction setSaveFileFunction(SaveFileFunction function);
PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function);
std::optional<SaveChoice> askSaveFile(QWidget *parent, const QStringList &filters);
bool askPrinter(QWidget *parent, QPrinter &printer);

// Why the comparison shown cannot be written, or nothing when it can.
std::optional<QString> cannotReport(const Analysis &analysis);

// Writes the comparison shown to `file` in `format`, whole or not at all (a
// failed write leaves an earlier file as it was). Throws squadlens::Error or
// the report's output error with the text to show.
void saveReport(const Analysis &analysis, ReportFormat format, const QString &file);

// The window's page as a standalone page: the rating, value or salary
// table, or the skills table of chooser entry `entry`.
enum class PrintedPage { Rating, Value, Salary, Skills };
QString pageHtml(const Analysis &analysis, PrintedPage page, int entry);
// Prints it on `printer` (a PDF file, when the user chose so).
void printPage(const Analysis &analysis, PrintedPage page, int entry, QPrinter &printer);

} // namespace squadlens::ui
