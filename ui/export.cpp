/*
 * Links the window to the report writers. Filter tables map the save dialog's translated filter
 * texts to formats, and reportData pairs the comparison with its team captions. The save functions
 * stream into a report::OutputFile and commit it only after the whole text is written. Table
 * exports read a Qt model directly into CSV or HTML, and printing renders HTML through
 * QTextDocument. The save and print dialogs go through replaceable function objects kept in
 * function-local statics; when one is empty, the Qt dialog is used.
 */
#include "ui/export.h"

#include "core/error.h"
#include "report/output.h"
#include "report/report_data.h"
#include "report/writers.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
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

// The function-local static starts empty, and empty means the Qt file dialog is used.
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
// The order matches ReportFormat and the dialog's filter order. The texts are only marked for
// translation here and are translated in the "Export" context when they are looked up.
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

constexpr Filter<TableFormat> kTableFilters[] = {
    {TableFormat::Html, QT_TRANSLATE_NOOP("Export", "Страница HTML (*.html)")},
    {TableFormat::Csv, QT_TRANSLATE_NOOP("Export", "Таблица CSV (*.csv)")},
};

constexpr Filter<SeasonFormat> kSeasonFilters[] = {
    {SeasonFormat::Html, QT_TRANSLATE_NOOP("Export", "Страница HTML (*.html)")},
    {SeasonFormat::Csv, QT_TRANSLATE_NOOP("Export", "Таблица CSV (*.csv)")},
    {SeasonFormat::Tsv, QT_TRANSLATE_NOOP("Export", "Таблица TSV (*.tsv)")},
};

// With no comparison there are no squads to caption, so both captions stay empty; the comparison
// pointer is passed on in either case.
report::ReportData reportData(const Analysis &analysis)
{
    const auto &c = analysis.comparison();
    if (!c)
        return {c, analysis.headerDates(), {}, {}};
    return {c, analysis.headerDates(), teamCaption(c->oldSquad()), teamCaption(c->newSquad())};
}


// The texts are translated at call time, so the list follows the current language.
template <typename Format, std::size_t N> QStringList filterTexts(const Filter<Format> (&filters)[N])
{
    QStringList out;
    for (const auto &f : filters)
        out << QCoreApplication::translate("Export", f.text);
    return out;
}

// Matching compares translated texts. A filter string only maps to a format if it came from
// filterTexts under the same language; any other text gives nullopt.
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

QStringList tableFilters() { return filterTexts(kTableFilters); }

std::optional<TableFormat> tableFormatOfFilter(const QString &filter) { return formatOf(kTableFilters, filter); }

namespace {

// The bytes are copied by their length, so the result does not stop at an embedded NUL.
std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString cellText(const QModelIndex &index)
{
    // EditRole comes first because it carries the whole text. Models that give no EditRole return
    // an invalid variant, and the shown DisplayRole text is used instead.
    const QVariant whole = index.data(Qt::EditRole);
    return whole.isValid() ? whole.toString() : index.data(Qt::DisplayRole).toString();
}

QString headerText(const QAbstractItemModel &model, int col)
{
    const QVariant whole = model.headerData(col, Qt::Horizontal, Qt::EditRole);
    return whole.isValid() ? whole.toString() : model.headerData(col, Qt::Horizontal).toString();
}

QString colourOf(const QVariant &role)
{
    if (!role.isValid())
        return {};
    // A background or foreground role may hold a QBrush or a QColor; either becomes a "#rrggbb"
    // name. An invalid colour gives an empty string, so no style is added.
    const QColor c = role.typeId() == QMetaType::QBrush ? role.value<QBrush>().color() : role.value<QColor>();
    return c.isValid() ? c.name() : QString();
}

} // namespace

std::string tableCsv(const QAbstractItemModel &model)
{
    std::string out;
    // Each field is defused, then quoted as needed by report::csvField. Fields are joined by
    // commas and each record ends with CR LF.
    const auto record = [&out](const std::vector<QString> &cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += ',';
            out += report::csvField(report::defusedCsvText(utf8(cells[i])));
        }
        out += "\r\n";
    };
    std::vector<QString> cells;
    // The header record comes first, then one record per model row. Every model column is written,
    // whatever a view hides.
    for (int c = 0; c < model.columnCount(); ++c)
        cells.push_back(headerText(model, c));
    record(cells);
    for (int r = 0; r < model.rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < model.columnCount(); ++c)
            cells.push_back(cellText(model.index(r, c)));
        record(cells);
    }
    return out;
}

std::string tableHtml(const QAbstractItemModel &model, const QString &title)
{
    // The escaped title is written twice: as the document title and as the h1 heading.
    std::string out = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>";
    report::appendHtmlEscaped(out, utf8(title));
    out += "</title>\n<style>body{font-family:sans-serif}table{border-collapse:collapse}"
           "th,td{border:1px solid #c0c0c0;padding:2px 6px;white-space:nowrap}th{background:#f0f0f0;text-align:left}"
           "</style></head>\n<body>\n<h1>";
    report::appendHtmlEscaped(out, utf8(title));
    out += "</h1>\n<table>\n<tr>";
    for (int c = 0; c < model.columnCount(); ++c) {
        out += "<th>";
        report::appendHtmlEscaped(out, utf8(headerText(model, c)));
        out += "</th>";
    }
    out += "</tr>\n";
    for (int r = 0; r < model.rowCount(); ++r) {
        out += "<tr>";
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            QString style;
            if (const QString bg = colourOf(index.data(Qt::BackgroundRole)); !bg.isEmpty())
                style += QStringLiteral("background:%1;").arg(bg);
            if (const QString fg = colourOf(index.data(Qt::ForegroundRole)); !fg.isEmpty())
                style += QStringLiteral("color:%1;").arg(fg);
            const QVariant font = index.data(Qt::FontRole);
            const bool bold = font.isValid() && font.value<QFont>().bold();
            if (bold)
                style += QStringLiteral("font-weight:bold;");
            // With no alignment role, toInt() gives 0 and no text-align is added. Right alignment
            // is checked before centre.
            const int align = index.data(Qt::TextAlignmentRole).toInt();
            if (align & Qt::AlignRight)
                style += QStringLiteral("text-align:right;");
            else if (align & Qt::AlignHCenter)
                style += QStringLiteral("text-align:center;");
            out += style.isEmpty() ? "<td>" : "<td style=\"" + utf8(style) + "\">";
            // Bold in the markup too, for a reader that drops styles.
            if (bold)
                out += "<b>";
            report::appendHtmlEscaped(out, utf8(cellText(index)));
            if (bold)
                out += "</b>";
            out += "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n</body></html>\n";
    return out;
}

void saveTable(const QAbstractItemModel &model, TableFormat format, const QString &title, const QString &file,
               const std::vector<std::string> &inputs)
{
    // The file name is encoded for the file system, and the table's inputs are passed so the
    // output is never written over one of them. commit() runs only after the whole text has been
    // streamed.
    report::OutputFile out(QFile::encodeName(file).toStdString(), inputs);
    out.stream() << (format == TableFormat::Csv ? tableCsv(model) : tableHtml(model, title));
    out.commit();
}

void printTable(const QAbstractItemModel &model, const QString &title, QPrinter &printer)
{
    const std::string html = tableHtml(model, title);
    QTextDocument document;
    // The UTF-8 HTML is decoded by its explicit length before QTextDocument lays it out for the
    // printer.
    document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    document.print(&printer);
}

QString filterExtension(const QString &filter)
{
    // The last "(*." is the one used. For "Текст (*.txt)", star is 6 and close is 12, so mid(9, 3)
    // gives "txt". A filter with no pattern or no closing bracket gives an empty extension.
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
    // For "Club 01.07.2026", the suffix "2026" is all digits, so ".csv" is still appended.
    // "report.csv" keeps its name, and "report" gains the extension. Any non-digit suffix counts
    // as an extension, even if it differs from the filter's.
    const bool digits = !suffix.isEmpty() && std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isDigit(); });
    if (extension.isEmpty() || (!suffix.isEmpty() && !digits))
        return file;
    return file + QLatin1Char('.') + extension;
}

QString reportFileName(const QString &club, const QString &firstDate, const QString &lastDate)
{
    // With club "Club" and dates "01.07.2026" and "01.08.2026", the name is "Club 01.07.2026 -
    // 01.08.2026". The space before the first date is added only when something precedes it.
    QString name = club.trimmed();
    if (!firstDate.isEmpty())
        name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + firstDate;
    if (!lastDate.isEmpty())
        name += QStringLiteral(" - ") + lastDate;
    // Control characters and the characters Windows forbids in file names each become "_".
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // A name beginning with a dot would be hidden.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // If the parts were empty or everything was stripped, a fixed default name is used.
    return name.isEmpty() ? QStringLiteral("squadlens") : name;
}

SaveFileFunction setSaveFileFunction(SaveFileFunction function)
{
    // The previous function is returned, so a test can put it back when it is done.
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
        // `filters` must not be empty, since its first entry is read. The dialog writes the filter
        // actually chosen back into `filter` through the pointer.
        QString filter = filters.front();
        // The name offered carries the first filter's extension, so that the
        // dialog does not take the last part of a date for one.
        const QString file = QFileDialog::getSaveFileName(parent, QString(), withFilterExtension(suggested, filter),
                                                          filters.join(QStringLiteral(";;")), &filter);
        // An empty name means the dialog was cancelled, and the result stays nullopt.
        if (!file.isEmpty())
            choice = SaveChoice{file, filter};
    }
    // The extension is applied here as well, so a test function's answer is completed the same way
    // as the dialog's.
    if (choice)
        choice->file = withFilterExtension(choice->file, choice->filter);
    return choice;
}

bool askPrinter(QWidget *parent, QPrinter &printer)
{
    // A set test function answers in place of QPrintDialog.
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
    // A comparison that exists but was stopped by an error still cannot be reported.
    if (c->stoppedBy())
        return QCoreApplication::translate("Export", "Сравнение остановлено ошибкой: отчёт не составить");
    return std::nullopt;
}

void saveReport(const Analysis &analysis, ReportFormat format, int entry, const QString &file)
{
    // Every path below reads data.c() as the comparison, so the analysis must have one, as
    // cannotReport checks. All checks run before the OutputFile is created.
    const report::ReportData data = reportData(analysis);
    // A skills table that cannot be filled fails the whole report before a
    // byte is written, as in the report tool.
    if (format == ReportFormat::Html || format == ReportFormat::Text)
        if (auto failure = report::firstSkillsError(data.c()))
            throw *failure;
    if (format == ReportFormat::CsvSkills) {
        // `entry` must index the chooser. With 5 entries, only 0–4 pass; -1, meaning nothing
        // chosen, throws Error.
        if (entry < 0 || entry >= static_cast<int>(data.c().chooser().size()))
            throw Error(QCoreApplication::translate("Export", "Выберите игрока: его таблица скиллов и сохраняется")
                            .toStdString());
        if (auto failure = data.c().skills(entry).stoppedBy)
            throw *failure;
    }
    // Never over one of the two files compared.
    report::OutputFile out(QFile::encodeName(file).toStdString(),
                           {data.c().oldSquad().source(), data.c().newSquad().source()});
    // Each CSV format selects one CsvTable; only CsvSkills also uses `entry`.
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
    // Both the snapshot paths and the left-out paths count as inputs the output must not replace.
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

QString pageHtml(const Analysis &analysis, PrintedPage page, int entry)
{
    const report::ReportData data = reportData(analysis);
    std::ostringstream html;
    // Any page other than Rating, Value or Salary maps to Skills, the only page where `entry`
    // matters.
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
    // The HTML page is laid out by QTextDocument and printed onto whatever `printer` targets.
    document.setHtml(pageHtml(analysis, page, entry));
    document.print(&printer);
}

} // namespace squadlens::ui
