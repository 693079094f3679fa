#include "ui/export.h"

#include "core/error.h"
#include "tools/report/output.h"
#include "tools/report/report_data.h"
#include "tools/report/writers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <sstream>

namespace squadlens::ui {
namespace {

SaveFileFunction &saveFunction()
{
    static SaveFileFunction f;
    return f;
}

PrintDialogFunction &printFunction()
{
    static PrintDialogFunction f;
    return f;
}

struct Filter {
    ReportFormat format;
    const char *text;
};
constexpr Filter kFilters[] = {
    {ReportFormat::Html, QT_TRANSLATE_NOOP("Export", "Страница HTML (*.html)")},
    {ReportFormat::CsvRating, QT_TRANSLATE_NOOP("Export", "Таблица CSV: РУ (*.csv)")},
    {ReportFormat::CsvValue, QT_TRANSLATE_NOOP("Export", "Таблица CSV: стоимость (*.csv)")},
    {ReportFormat::CsvSalary, QT_TRANSLATE_NOOP("Export", "Таблица CSV: зарплаты (*.csv)")},
    {ReportFormat::CsvPairing, QT_TRANSLATE_NOOP("Export", "Таблица CSV: пары игроков (*.csv)")},
    {ReportFormat::Text, QT_TRANSLATE_NOOP("Export", "Текст (*.txt)")},
};

report::ReportData reportData(const Analysis &analysis)
{
    return {analysis.comparison(), analysis.headerDates(), analysis.teamLabel(Side::Old).caption,
            analysis.teamLabel(Side::New).caption};
}

} // namespace

QStringList reportFilters()
{
    QStringList out;
    for (const Filter &f : kFilters)
        out << QCoreApplication::translate("Export", f.text);
    return out;
}

std::optional<ReportFormat> formatOfFilter(const QString &filter)
{
    for (const Filter &f : kFilters)
        if (filter == QCoreApplication::translate("Export", f.text))
            return f.format;
    return std::nullopt;
}

SaveFileFunction setSaveFileFunction(SaveFileFunction function)
{
    return std::exchange(saveFunction(), std::move(function));
}

PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function)
{
    return std::exchange(printFunction(), std::move(function));
}

std::optional<SaveChoice> askSaveFile(QWidget *parent, const QStringList &filters)
{
    if (saveFunction())
        return saveFunction()(parent, filters);
    QString filter = filters.front();
    const QString file = QFileDialog::getSaveFileName(parent, QString(), QString(), filters.join(QStringLiteral(";;")),
                                                      &filter);
    if (file.isEmpty())
        return std::nullopt;
    return SaveChoice{file, filter};
}

bool askPrinter(QWidget *parent, QPrinter &printer)
{
    if (printFunction())
        return printFunction()(parent, printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> cannotReport(const Analysis &analysis)
{
    const Comparison *c = analysis.comparison().get();
    if (c == nullptr)
        return QCoreApplication::translate("Export", "Нет сравнения: выберите файлы на начало и на конец периода");
    if (c->stoppedBy())
        return QCoreApplication::translate("Export", "Сравнение остановлено ошибкой: отчёт не составить");
    return std::nullopt;
}

void saveReport(const Analysis &analysis, ReportFormat format, const QString &file)
{
    const report::ReportData data = reportData(analysis);
    // A skills table that cannot be filled fails the whole report before a
    // byte is written, as in the report tool.
    if (format == ReportFormat::Html || format == ReportFormat::Text)
        if (auto failure = report::firstSkillsError(data.c()))
            throw *failure;
    // Never over one of the two files compared.
    report::OutputFile out(QFile::encodeName(file).toStdString(),
                           {data.c().oldSquad().source(), data.c().newSquad().source()});
    switch (format) {
    case ReportFormat::Html: report::writeHtml(data, out.stream()); break;
    case ReportFormat::Text: report::writeText(data, out.stream()); break;
    case ReportFormat::CsvRating: report::writeCsv(data, report::CsvTable::Rating, out.stream()); break;
    case ReportFormat::CsvValue: report::writeCsv(data, report::CsvTable::Value, out.stream()); break;
    case ReportFormat::CsvSalary: report::writeCsv(data, report::CsvTable::Salary, out.stream()); break;
    case ReportFormat::CsvPairing: report::writeCsv(data, report::CsvTable::Pairing, out.stream()); break;
    }
    out.commit();
}

QString pageHtml(const Analysis &analysis, PrintedPage page, int entry)
{
    const report::ReportData data = reportData(analysis);
    std::ostringstream html;
    const report::HtmlPage which = page == PrintedPage::Rating  ? report::HtmlPage::Rating
                                   : page == PrintedPage::Value ? report::HtmlPage::Value
                                   : page == PrintedPage::Salary ? report::HtmlPage::Salary
                                                                 : report::HtmlPage::Skills;
    report::writeHtmlPage(data, which, entry, html);
    const std::string text = html.str();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void printPage(const Analysis &analysis, PrintedPage page, int entry, QPrinter &printer)
{
    QTextDocument document;
    document.setHtml(pageHtml(analysis, page, entry));
    document.print(&printer);
}

} // namespace squadlens::ui
