#include "ui/export.h"

#include "core/error.h"
#include "report/output.h"
#include "report/report_data.h"
#include "report/writers.h"

#include <QCoreApplication>
#include <QAbstractItemModel>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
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

// A dialog filter of the save dialog and the format it stands for.
template <typename Format> struct Filter {
    Format format;
    const char *text;
};
constexpr Filter<ReportFormat> kFilters[] = {
    {ReportFormat::Html, QT_TRANSLATE_NOOP("Export", "Страница HTML (*.html)")},
    {ReportFormat::CsvRating, QT_TRANSLATE_NOOP("Export", "Таблица CSV: РУ (*.csv)")},
    {ReportFormat::CsvValue, QT_TRANSLATE_NOOP("Export", "Таблица CSV: стоимость (*.csv)")},
    {ReportFormat::CsvSalary, QT_TRANSLATE_NOOP("Export", "Таблица CSV: зарплаты (*.csv)")},
    {ReportFormat::CsvPairing, QT_TRANSLATE_NOOP("Export", "Таблица CSV: пары игроков (*.csv)")},
    {ReportFormat::CsvOverview, QT_TRANSLATE_NOOP("Export", "Таблица CSV: обзор (*.csv)")},
    {ReportFormat::CsvSkills, QT_TRANSLATE_NOOP("Export", "Таблица CSV: скиллы игрока (*.csv)")},
    {ReportFormat::Text, QT_TRANSLATE_NOOP("Export", "Текст (*.txt)")},
};

constexpr Filter<SeasonFormat> kSeasonFilters[] = {
    {SeasonFormat::Html, QT_TRANSLATE_NOOP("Export", "Страница HTML (*.html)")},
    {SeasonFormat::Csv, QT_TRANSLATE_NOOP("Export", "Таблица CSV (*.csv)")},
    {SeasonFormat::Tsv, QT_TRANSLATE_NOOP("Export", "Таблица TSV (*.tsv)")},
};

report::ReportData reportData(const Analysis &analysis)
{
    const auto &c = analysis.comparison();
    if (!c)
        return {c, analysis.headerDates(), {}, {}};
    return {c, analysis.headerDates(), teamCaption(c->oldSquad()), teamCaption(c->newSquad())};
}


template <typename Format, std::size_t N> QStringList filterTexts(const Filter<Format> (&filters)[N])
{
    QStringList out;
    for (const auto &f : filters)
        out << QCoreApplication::translate("Export", f.text);
    return out;
}

template <typename Format, std::size_t N>
std::optional<Format> formatOf(const Filter<Format> (&filters)[N], const QString &filter)
{
    for (const auto &f : filters)
        if (filter == QCoreApplication::translate("Export", f.text))
            return f.format;
    return std::nullopt;
}

} // namespace

QStringList reportFilters() { return filterTexts(kFilters); }

std::optional<ReportFormat> formatOfFilter(const QString &filter) { return formatOf(kFilters, filter); }

QStringList seasonFilters() { return filterTexts(kSeasonFilters); }

std::optional<SeasonFormat> seasonFormatOfFilter(const QString &filter) { return formatOf(kSeasonFilters, filter); }

QString filterExtension(const QString &filter)
{
    const qsizetype star = filter.lastIndexOf(QStringLiteral("(*."));
    const qsizetype close = filter.indexOf(QLatin1Char(')'), star);
    if (star < 0 || close < 0)
        return {};
    return filter.mid(star + 3, close - star - 3);
}

QString withFilterExtension(const QString &file, const QString &filter)
{
    const QString extension = filterExtension(filter);
    // What follows the last dot of a name made of dates ("… 01.07.2026")
    // is no extension.
    const QString suffix = QFileInfo(file).suffix();
    const bool digits = !suffix.isEmpty() && std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isDigit(); });
    if (extension.isEmpty() || (!suffix.isEmpty() && !digits))
        return file;
    return file + QLatin1Char('.') + extension;
}

QString reportFileName(const QString &club, const QString &firstDate, const QString &lastDate)
{
    QString name = club.trimmed();
    if (!firstDate.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + firstDate;
    if (!lastDate.isEmpty())
        name += QStringLiteral(" - ") + lastDate;
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // A name beginning with a dot would be hidden.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("squadlens") : name;
}

SaveFileFunction setSaveFileFunction(SaveFileFunction function)
{
    return std::exchange(saveFunction(), std::move(function));
}

PrintDialogFunction setPrintDialogFunction(PrintDialogFunction function)
{
    return std::exchange(printFunction(), std::move(function));
}

std::optional<SaveChoice> askSaveFile(QWidget *parent, const QStringList &filters, const QString &suggested)
{
    std::optional<SaveChoice> choice;
    if (saveFunction()) {
        choice = saveFunction()(parent, filters, suggested);
    } else {
        QString filter = filters.front();
        // The name offered carries the first filter's extension, so that the
        // dialog does not take the last part of a date for one.
        const QString file = QFileDialog::getSaveFileName(parent, QString(), withFilterExtension(suggested, filter),
                                                          filters.join(QStringLiteral(";;")), &filter);
        if (!file.isEmpty())
            choice = SaveChoice{file, filter};
    }
    if (choice)
        choice->file = withFilterExtension(choice->file, choice->filter);
    return choice;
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

void saveReport(const Analysis &analysis, ReportFormat format, int entry, const QString &file)
{
    const report::ReportData data = reportData(analysis);
    // A skills table that cannot be filled fails the whole report before a
    // byte is written, as in the report tool.
    if (format == ReportFormat::Html || format == ReportFormat::Text)
        if (auto failure = report::firstSkillsError(data.c()))
            throw *failure;
    if (format == ReportFormat::CsvSkills) {
        if (entry < 0 || entry >= static_cast<int>(data.c().chooser().size()))
            throw Error(QCoreApplication::translate("Export", "Выберите игрока: его таблица скиллов и сохраняется")
                            .toStdString());
        if (auto failure = data.c().skills(entry).stoppedBy)
            throw *failure;
    }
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
    case ReportFormat::CsvOverview: report::writeCsv(data, report::CsvTable::Overview, out.stream()); break;
    case ReportFormat::CsvSkills: report::writeSkillsCsv(data, entry, out.stream()); break;
    }
    out.commit();
}

void saveSeason(const Season &season, SeasonFormat format, const QString &file)
{
    // Never over one of the season's files.
    std::vector<std::string> inputs;
    for (const SeasonSnapshot &snapshot : season.snapshots())
        inputs.push_back(snapshot.path);
    for (const LeftOutFile &left : season.leftOut())
        inputs.push_back(left.path);
    report::OutputFile out(QFile::encodeName(file).toStdString(), inputs);
    switch (format) {
    case SeasonFormat::Html: report::writeHistoryHtml(season, out.stream()); break;
    case SeasonFormat::Csv: report::writeHistoryCsv(season, out.stream()); break;
    case SeasonFormat::Tsv: report::writeHistoryTsv(season, out.stream()); break;
    }
    out.commit();
}

QString tableCsvFilter() { return QCoreApplication::translate("Export", "Таблица CSV (*.csv)"); }

void saveTableCsv(const QAbstractItemModel &model, const QString &file, const std::vector<std::string> &inputs)
{
    report::OutputFile out(QFile::encodeName(file).toStdString(), inputs);
    std::ostream &stream = out.stream();
    const auto field = [&stream](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        stream << report::csvField(report::defusedCsvText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    };
    const int columns = model.columnCount();
    for (int c = 0; c < columns; ++c) {
        if (c > 0)
            stream << ',';
        field(model.headerData(c, Qt::Horizontal).toString());
    }
    stream << "\r\n";
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                stream << ',';
            field(model.index(r, c).data().toString());
        }
        stream << "\r\n";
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
