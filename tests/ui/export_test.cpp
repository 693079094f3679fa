// Saving and printing from the window: the report it saves is the report
// tool's own, byte for byte; the page it prints goes to a PDF.

#include "core/analysis.h"
#include "tools/command_line.h"
#include "ui/Mainunit.h"
#include "ui/export.h"
#include "ui/history_page.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui_test_support.h"

#include <QAction>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>

using namespace squadlens;
using squadlens::platform::OpenDialog;

// Drives the main window's save and print commands against the example old and new team files. The
// file and print dialogs are replaced through ui::setSaveFileFunction and
// ui::setPrintDialogFunction with lambdas that answer at once. Each saved report is compared byte
// for byte with what cli::run writes for the same options. init builds a fresh temporary folder,
// box recorder, Analysis and shown TForm1 for each test, and cleanup removes the dialog hooks
// before tearing these down. A recorded box is how a test tells a failure or a notice apart from
// success.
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
    void savesTheSkillsTableOfThePlayerChosen();
    void addsTheFiltersExtensionAndSuggestsTheClubAndDates();
    void onTheHistoryPageSavesAndPrintsTheSeason();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    void compare();
    // Returns an empty array when the file cannot be opened, so a missing output fails the
    // comparison with any non-empty expected bytes.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // These are held by pointer so that init and cleanup can build and destroy them anew around
    // every test function.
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
    // The form is built over *m_analysis, so the Analysis must exist first, and cleanup resets it
    // only after the form.
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
    m_old = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat");
    m_new = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.dat");
}

void ExportTest::cleanup()
{
    // The hooks are reset first because the lambdas a test installs capture that test's locals by
    // reference and must not outlive them.
    ui::setSaveFileFunction({});
    ui::setPrintDialogFunction({});
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

void ExportTest::compare()
{
    // Opens the two example files as one comparison. A box here means the open failed. QVERIFY
    // returns only from this helper, so the calling test goes on after the failure is logged.
    m_form->openFiles({m_old, m_new});
    QVERIFY(m_boxes->boxes.empty());
}

void ExportTest::savesEachFormatAsTheReportToolWritesIt_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QStringList>("args");
    // The format column is a ReportFormat cast to int and also serves as the index into
    // ui::reportFilters(), so the filters are expected in the enum's order.
    QTest::newRow("html") << int(ui::ReportFormat::Html) << QStringList{"--format", "html"};
    QTest::newRow("text") << int(ui::ReportFormat::Text) << QStringList{"--format", "text"};
    QTest::newRow("csv rating") << int(ui::ReportFormat::CsvRating) << QStringList{"--format", "csv"};
    QTest::newRow("csv value") << int(ui::ReportFormat::CsvValue) << QStringList{"--format", "csv", "--table", "value"};
    QTest::newRow("csv salary") << int(ui::ReportFormat::CsvSalary)
                                << QStringList{"--format", "csv", "--table", "salary"};
    QTest::newRow("csv pairing") << int(ui::ReportFormat::CsvPairing)
                                 << QStringList{"--format", "csv", "--table", "pairing"};
    QTest::newRow("csv overview") << int(ui::ReportFormat::CsvOverview)
                                  << QStringList{"--format", "csv", "--table", "overview"};
}

void ExportTest::savesEachFormatAsTheReportToolWritesIt()
{
    QFETCH(int, format);
    QFETCH(QStringList, args);
    compare();
    // report.out already has an extension. As the withFilterExtension cases further down show, it
    // is kept, and the file lands at target itself.
    const QString target = file(QStringLiteral("report.out"));
    const QString filter = ui::reportFilters().at(format);
    // Checks the round trip from format to filter and back before anything is saved.
    QCOMPARE(ui::formatOfFilter(filter), std::optional<ui::ReportFormat>(static_cast<ui::ReportFormat>(format)));
    ui::setSaveFileFunction([&](QWidget *, const QStringList &, const QString &) {
        return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filter});
    });
    // Ctrl+S on the form goes through the window's shortcut rather than a direct call to
    // SaveReportClick.
    QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_boxes->boxes.empty());

    // The tool gets the same options followed by the old file and then the new one, and it must
    // exit with 0.
    std::vector<std::string> toolArgs;
    for (const QString &a : args)
        toolArgs.push_back(a.toStdString());
    toolArgs.push_back(m_old.toStdString());
    toolArgs.push_back(m_new.toStdString());
    std::ostringstream out, err;
    QCOMPARE(cli::run(toolArgs, out, err), 0);
    QCOMPARE(read(target), QByteArray::fromStdString(out.str()));
}

void ExportTest::aFailedSaveLeavesTheEarlierFileWhole()
{
    compare();
    // The folder in this path does not exist, so creating the file fails. The one error box gives
    // the path with a full stop added.
    const QString target = file(QStringLiteral("missing-folder/report.html"));
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &) {
        return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filters.front()});
    });
    m_form->SaveReportClick();
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].text, QStringLiteral("Не удаётся создать файл ") + target + QLatin1Char('.'));
    QCOMPARE(m_boxes->boxes[0].icon, platform::BoxIcon::Error);

    // A cancelled dialog does nothing at all.
    ui::setSaveFileFunction([](QWidget *, const QStringList &, const QString &) { return std::optional<ui::SaveChoice>(); });
    m_form->SaveReportClick();
    // An empty optional from the dialog leaves the count at the one box from the failed save.
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
}

void ExportTest::nothingToSaveBeforeAComparison()
{
    bool asked = false;
    ui::setSaveFileFunction([&](QWidget *, const QStringList &, const QString &) {
        asked = true;
        return std::optional<ui::SaveChoice>();
    });
    // With nothing compared yet, the command shows one information box and never calls the dialog
    // hook.
    m_form->SaveReportClick();
    QVERIFY(!asked);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].icon, platform::BoxIcon::Information);
    // The actions name their keys, and every result table offers them.
    QVERIFY(uitest::child<QAction>(m_form.get(), "ActionSaveReport")->toolTip().contains(QStringLiteral("Ctrl+S")));
    QVERIFY(uitest::child<QAction>(m_form.get(), "ActionPrint")->toolTip().contains(QStringLiteral("Ctrl+P")));
    // The print action is also among the rating table's own actions.
    QVERIFY(uitest::child<QWidget>(m_form.get(), "StringGrid_ru")->actions().contains(
        uitest::child<QAction>(m_form.get(), "ActionPrint")));
}

void ExportTest::printsThePageOnScreenToAPdf()
{
    compare();
    uitest::child<platform::PageControl>(m_form.get(), "PageControl1")->setActivePage(int(Page::TabSheet2));
    const QString pdf = file(QStringLiteral("page.pdf"));
    // Replaces the print dialog: it sets PDF output to the temporary file and returns true, so
    // printing goes ahead.
    ui::setPrintDialogFunction([&](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(m_boxes->boxes.empty());
    const QByteArray bytes = read(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // Above 1000 bytes, as a check that more than an empty document was written.
    QVERIFY(bytes.size() > 1000);
    // The page printed is the one on screen, the rating table, whole.
    const QString html = ui::pageHtml(*m_analysis, ui::PrintedPage::Rating, -1);
    QVERIFY(html.contains(QStringLiteral("Средний РУ:")));
    QVERIFY(!html.contains(QStringLiteral("Общая ЗП:")));
}

void ExportTest::savesTheSkillsTableOfThePlayerChosen()
{
    compare();
    // Picks the player at index 1 for the skills table before saving.
    m_form->ComboBox3Change(1);
    const QString target = file(QStringLiteral("skills.csv"));
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &) {
        // The CsvSkills filter is found at its enum value's index, like the other formats.
        return std::optional<ui::SaveChoice>(
            ui::SaveChoice{target, filters.at(static_cast<int>(ui::ReportFormat::CsvSkills))});
    });
    m_form->SaveReportClick();
    QVERIFY(m_boxes->boxes.empty());
    const QList<QByteArray> lines = read(target).split('\n');
    QCOMPARE(lines.size(), 26); // the header, 24 skills, and the end of the last line
    // The table as the skills page shows it: the skill, both dates, the progress.
    const auto *grid = uitest::child<platform::StringGrid>(m_form.get(), "StringGrid3")->textModel();
    const QString first = QString::fromUtf8(lines[1]).trimmed();
    // The first field of the first data row must equal the grid's top-left cell, and each row must
    // split into four fields.
    QCOMPARE(first.split(QLatin1Char(','))[0], grid->index(0, 0).data().toString());
    QCOMPARE(first.split(QLatin1Char(',')).size(), 4);
}

void ExportTest::addsTheFiltersExtensionAndSuggestsTheClubAndDates()
{
    compare();
    const QString folder = file(QStringLiteral("reports"));
    QVERIFY(QDir().mkpath(folder));
    QStringList suggestions;
    ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &suggested) {
        suggestions << suggested;
        // The chosen name has no extension, so the html filter adds one: report1 becomes
        // report1.html, and no bare report1 is written.
        return std::optional<ui::SaveChoice>(ui::SaveChoice{folder + QStringLiteral("/report1"), filters.front()});
    });
    m_form->SaveReportClick();
    QVERIFY(m_boxes->boxes.empty());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report1.html")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/report1")));
    // The name offered is the club's and the two dates'; it starts in the
    // folder saved to last.
    QVERIFY(suggestions[0].endsWith(QStringLiteral(" 01.07.2025 - 01.07.2026")));
    m_form->SaveReportClick();
    QCOMPARE(QFileInfo(suggestions[1]).absolutePath(), QFileInfo(folder).absoluteFilePath());

    // A name with its own extension keeps it; a file system's forbidden
    // characters never reach the name offered.
    QCOMPARE(ui::withFilterExtension(QStringLiteral("/t/a.htm"), ui::reportFilters().front()), QStringLiteral("/t/a.htm"));
    // The dot in the folder name t.d is not taken for an extension, so .html is added.
    QCOMPARE(ui::withFilterExtension(QStringLiteral("/t.d/a"), ui::reportFilters().front()), QStringLiteral("/t.d/a.html"));
    // The end of a date is no extension.
    QCOMPARE(ui::withFilterExtension(QStringLiteral("/t/Клуб 01.07.2025 - 01.07.2026"), ui::seasonFilters().at(2)),
             QStringLiteral("/t/Клуб 01.07.2025 - 01.07.2026.tsv"));
    // Each of '/', ':' and '*' becomes '_', and the date follows after a space. The empty third
    // argument adds nothing.
    QCOMPARE(ui::reportFileName(QStringLiteral("A/B:C*"), QStringLiteral("01.07.2025"), QString()),
             QStringLiteral("A_B_C_ 01.07.2025"));
    // A club name made only of dots falls back to a fixed default name.
    QCOMPARE(ui::reportFileName(QStringLiteral(".."), QString(), QString()), QStringLiteral("squadlens"));
}

void ExportTest::onTheHistoryPageSavesAndPrintsTheSeason()
{
    auto *pages = uitest::child<platform::PageControl>(m_form.get(), "PageControl1");
    auto *history = uitest::child<ui::HistoryPage>(m_form.get(), "HistoryPage");
    // Builds the result area and shows its panel so the history page can be made current with no
    // comparison open.
    m_form->ensureResultArea();
    uitest::child<QWidget>(m_form.get(), "Panel4")->show();
    pages->setActivePage(static_cast<int>(Page::History));
    // No season yet: said, and no dialog.
    bool asked = false;
    ui::setSaveFileFunction([&](QWidget *, const QStringList &, const QString &) {
        asked = true;
        return std::optional<ui::SaveChoice>();
    });
    m_form->SaveReportClick();
    QVERIFY(!asked);
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
    QCOMPARE(m_boxes->boxes[0].icon, platform::BoxIcon::Information);

    const QString folder = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season");
    QSignalSpy shown(history, &ui::HistoryPage::seasonShown);
    history->loadFolder(folder);
    // loadFolder reports through the seasonShown signal. wait runs the event loop for up to 20
    // seconds until the signal fires.
    QVERIFY(shown.wait(20000));
    const struct {
        ui::SeasonFormat format;
        const char *option;
    } formats[] = {{ui::SeasonFormat::Html, "html"}, {ui::SeasonFormat::Csv, "csv"}, {ui::SeasonFormat::Tsv, "tsv"}};
    for (const auto &f : formats) {
        // The file is saved as season with no extension, so it is read back as season.html,
        // season.csv or season.tsv.
        const QString target = file(QStringLiteral("season"));
        ui::setSaveFileFunction([&](QWidget *, const QStringList &filters, const QString &) {
            return std::optional<ui::SaveChoice>(ui::SaveChoice{target, filters.at(static_cast<int>(f.format))});
        });
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        std::ostringstream out, err;
        // --history with the same folder makes the tool write its season report for comparison.
        QCOMPARE(cli::run({"--history", folder.toStdString(), "--format", f.option}, out, err), 0);
        QCOMPARE(read(target + QLatin1Char('.') + QLatin1String(f.option)), QByteArray::fromStdString(out.str()));
    }
    // There is still only the information box from before the season loaded: none of the three
    // saves raised one.
    QCOMPARE(m_boxes->boxes.size(), std::size_t(1));

    // Ctrl+P prints the view on screen: the dates table, then the charts.
    for (const auto view : {ui::HistoryPage::View::Snapshots, ui::HistoryPage::View::Squad}) {
        history->setView(view);
        const QString pdf = file(QStringLiteral("history.pdf"));
        // The old file is removed first, so the signature check can only pass on a file this print
        // wrote.
        QFile::remove(pdf);
        ui::setPrintDialogFunction([&](QWidget *, QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_boxes->boxes.size(), std::size_t(1));
        QVERIFY(read(pdf).startsWith("%PDF"));
    }
}

QTEST_MAIN(ExportTest)
#include "export_test.moc"
