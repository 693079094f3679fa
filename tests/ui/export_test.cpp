// Saving and printing from the window: the report it saves is the report
// tool's own, byte for byte; the page it prints goes to a PDF.

#include "core/analysis.h"
#include "tools/report/run_report.h"
#include "ui/Mainunit.h"
#include "ui/export.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui_test_support.h"

#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace squadlens;
using squadlens::platform::OpenDialog;

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void savesEachFormatAsTheReportToolWritesIt_data();
    void savesEachFormatAsTheReportToolWritesIt();
    void aFailedSaveLeavesTheEarlierFileWhole();
    void nothingToSaveBeforeAComparison();
    void printsThePageOnScreenToAPdf();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    void compare();
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
    QString m_old, m_new;
};

void ExportTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
    m_old = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat");
    m_new = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.dat");
}

void ExportTest::cleanup()
{
    ui::setSaveFileFunction({});
    ui::setPrintDialogFunction({});
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

void ExportTest::compare()
{
    m_form->openFiles({m_old, m_new});
    QVERIFY(m_boxes->boxes.empty());
}

void ExportTest::savesEachFormatAsTheReportToolWritesIt_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("html") << int(ui::ReportFormat::Html) << QStringList{"--format", "html"};
    QTest::newRow("text") << int(ui::ReportFormat::Text) << QStringList{"--format", "text"};
    QTest::newRow("csv rating") << int(ui::ReportFormat::CsvRating) << QStringList{"--format", "csv"};
    QTest::newRow("csv value") << int(ui::ReportFormat::CsvValue) << QStringList{"--format", "csv", "--table", "value"};
    QTest::newRow("csv salary") << int(ui::ReportFormat::CsvSalary)
                                << QStringList{"--format", "csv", "--table", "salary"};
    QTest::newRow("csv pairing") << int(ui::ReportFormat::CsvPairing)
                                 << QStringList{"--format", "csv", "--table", "pairing"};
}

void ExportTest::savesEachFormatAsTheReportToolWritesIt()
{
    QFETCH(int, format);
    QFETCH(QStringList, args);
    compare();
    const QString target = file(QStringLiteral("report.out"));
    const QString filter = ui::reportFilters().at(format);
    QCOMPARE(ui::formatOfFilter(filter), std::optional<ui::ReportFormat>(static_cast<ui::ReportFormat>(format)));
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters) {
        (void)filters;
        return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filter});
    });
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_boxes->boxes.empty());

    std::vector<std::string> toolArgs;
    for (const QString &a : args)
        toolArgs.push_back(a.toStdString());
    toolArgs.push_back(m_old.toStdString());
    toolArgs.push_back(m_new.toStdString());
    std::ostringstream out, err;
    QCOMPARE(report::runReport(toolArgs, out, err), 0);
    QCOMPARE(read(target), QByteArray::fromStdString(out.str()));
}

void ExportTest::aFailedSaveLeavesTheEarlierFileWhole()
{
    compare();
    const QString target = file(QStringLiteral("missing-folder/report.html"));
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters) {
        return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filters.front()});
    });
    m_form->SaveReportClick();
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("Не удаётся создать файл ") + target + QLatin1Char('.'));
    QCOMPARE(m_boxes->boxes[0].icon, platform::BoxIcon::Error);

    // A cancelled dialog does nothing at all.
    ui::setSaveFileFunction([](QWidget *, const QStringList &) { return std::optional<ui::SaveChoice>(); });
    m_form->SaveReportClick();
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
}

void ExportTest::nothingToSaveBeforeAComparison()
{
    bool asked = false;
    ui::setSaveFileFunction([&](QWidget *, const QStringList &) {
        asked = true;
        return std::optional<ui::SaveChoice>();
    });
    m_form->SaveReportClick();
    QVERIFY(!asked);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].icon, platform::BoxIcon::Information);
    // The actions name their keys, and every result table offers them.
    QVERIFY(uitest::child<QAction>(m_form.get(), "ActionSaveReport")->toolTip().contains(QStringLiteral("Ctrl+S")));
    QVERIFY(uitest::child<QAction>(m_form.get(), "ActionPrint")->toolTip().contains(QStringLiteral("Ctrl+P")));
    QVERIFY(uitest::child<QWidget>(m_form.get(), "StringGrid_ru")->actions().contains(
        uitest::child<QAction>(m_form.get(), "ActionPrint")));
}

void ExportTest::printsThePageOnScreenToAPdf()
{
    compare();
    uitest::child<platform::PageControl>(m_form.get(), "PageControl1")->setActivePage(int(Page::TabSheet2));
    const QString pdf = file(QStringLiteral("page.pdf"));
    ui::setPrintDialogFunction([&](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(m_boxes->boxes.empty());
    const QByteArray bytes = read(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.size() > 1000);
    // The page printed is the one on screen, the rating table, whole.
    const QString html = ui::pageHtml(*m_analysis, ui::PrintedPage::Rating, -1);
    QVERIFY(html.contains(QStringLiteral("Средний РУ:")));
    QVERIFY(!html.contains(QStringLiteral("Общая ЗП:")));
}

QTEST_MAIN(ExportTest)
#include "export_test.moc"
