// The History page driven as a user drives it: a season opened with Ctrl+H
// and its folder dialog answered by the test, or dropped on the page; its
// dates, the files left out, two dates compared through the window's own
// comparison, a player's charts and the squad's, a load cancelled.

#include "core/analysis.h"
#include "core/cp1251.h"
#include "core/numbers.h"
#include "core/season.h"
#include "core/team_file.h"
#include "ui/Mainunit.h"
#include "ui/history_page.h"
#include "ui/platform/columns_box.h"
#include "ui/platform/label.h"
#include "ui/platform/line_chart.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/string_grid.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLineSeries>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace squadlens;
using squadlens::platform::Label;
using squadlens::platform::LineChart;
using squadlens::platform::PageControl;
using squadlens::platform::StringGrid;
using squadlens::ui::HistoryPage;
using uitest::PlayerLine;
using uitest::skillTexts;

namespace {

const QString kSeasonFolder = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/season");

// The sample season as the core loads it, to check the charts' figures by.
const Season &sampleSeason()
{
    static const Season season = *loadSeason(seasonFiles(QFile::encodeName(kSeasonFolder).toStdString()));
    return season;
}

int playerNamed(const Season &season, const QString &name)
{
    for (std::size_t k = 0; k < season.players().size(); ++k)
        if (platform::fromCp1251(season.players()[k].name) == name)
            return static_cast<int>(k);
    qFatal("no player %s in the season", qPrintable(name));
}

} // namespace

class HistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ctrlHOpensThePageAndItsDialogBeforeAnyComparison();
    void theSampleSeasonListsItsDatesAndTheFilesLeftOut_data();
    void theSampleSeasonListsItsDatesAndTheFilesLeftOut();
    void twoDatesChosenAreComparedAsThroughTheButtons_data();
    void twoDatesChosenAreComparedAsThroughTheButtons();
    void theCompareButtonRunsTheSelectedPairAgain();
    void aPlayersChartsShowTheDatesHeWasInTheSquad_data();
    void aPlayersChartsShowTheDatesHeWasInTheSquad();
    void aLineIsCutWhereThePlayerWasAwayOrHisFigureIsNoNumber();
    void skillsTickedAreDrawnAndHisGroupsImportantOnesComeFirst();
    void pointsShowTheirFiguresOnHover();
    void searchAndGroupFilterTheList_data();
    void searchAndGroupFilterTheList();
    void theSquadChartsFollowTheDates();
    void aLoadRunsOnAWorkerAndCanBeCancelled();
    void aSecondLoadReplacesTheFirst();
    void errorsAreShownOnThePage_data();
    void errorsAreShownOnThePage();
    void foldersAndTeamFilesDroppedAreLoaded_data();
    void foldersAndTeamFilesDroppedAreLoaded();
    void thePageIsUsableAtTheDesignSizeAndUsesTheRoom();

private:
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return uitest::child<T>(m_form.get(), name);
    }
    HistoryPage *page() const { return child<HistoryPage>("HistoryPage"); }
    PageControl *pages() const { return child<PageControl>("PageControl1"); }
    // Ctrl+H with the dialog answering the sample season: the page shown
    // with the season on it.
    void openSampleSeason();
    QString cell(const char *grid, int col, int row) const;
    int rows(const char *grid) const { return child<StringGrid>(grid)->textModel()->rowCount(); }
    void clickRow(const char *grid, int row, Qt::KeyboardModifiers modifiers = {});
    QString team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players,
                 const std::string &teamId = "4127");

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<uitest::BoxRecorder> m_boxes;
    std::unique_ptr<Analysis> m_analysis;
    std::unique_ptr<TForm1> m_form;
};

void HistoryTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes = std::make_unique<uitest::BoxRecorder>();
    m_analysis = std::make_unique<Analysis>();
    m_form = std::make_unique<TForm1>(*m_analysis);
    QVERIFY(uitest::showForm(*m_form, *m_dir));
}

void HistoryTest::cleanup()
{
    m_form.reset();
    m_analysis.reset();
    m_boxes.reset();
    m_dir.reset();
}

void HistoryTest::openSampleSeason()
{
    page()->setFolderDialog([](QWidget *, const QString &) { return std::optional<QString>(kSeasonFolder); });
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(shown.wait(20000));
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History));
    QVERIFY(page()->isVisible());
}

QString HistoryTest::cell(const char *grid, int col, int row) const
{
    const platform::TextTableModel *model = child<StringGrid>(grid)->textModel();
    if (row == 0)
        return model->headerData(col, Qt::Horizontal).toString();
    if (row > model->rowCount())
        return QStringLiteral("<no row %1>").arg(row);
    return model->data(model->index(row - 1, col)).toString();
}

void HistoryTest::clickRow(const char *grid, int row, Qt::KeyboardModifiers modifiers)
{
    auto *g = child<StringGrid>(grid);
    g->scrollTo(g->textModel()->index(row - 1, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, modifiers, g->cellRect(0, row).center());
}

QString HistoryTest::team(const QString &name, const std::string &date, const std::vector<PlayerLine> &players,
                          const std::string &teamId)
{
    const QString file = m_dir->filePath(name);
    uitest::writeBytes(file, uitest::teamFile(teamId, "ФК Заречье", date, players));
    return file;
}

void HistoryTest::ctrlHOpensThePageAndItsDialogBeforeAnyComparison()
{
    QVERIFY(child("Panel3")->isVisible());
    QVERIFY(!child("Panel4")->isVisible());
    int asked = 0;
    QString start;
    page()->setFolderDialog([&](QWidget *, const QString &from) {
        ++asked;
        start = from;
        return std::optional<QString>(); // cancelled
    });
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    QCOMPARE(start, QDir::homePath());
    // The result area comes with this page; the strip is as at the start.
    QVERIFY(child("Panel4")->isVisible());
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History));
    QVERIFY(pages()->isTabHighlighted(static_cast<int>(Page::History)));
    QVERIFY(!pages()->isTabHighlighted(static_cast<int>(Page::TabSheet1)));
    QCOMPARE(child<Label>("Label3")->text(), QStringLiteral("Выбрать файл на начало периода"));
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("не выбран"));
    QVERIFY(!page()->loading());
    QVERIFY(!page()->season());

    // The dialog answered: the folder is loaded, and the next dialog starts there.
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    page()->setFolderDialog([&](QWidget *, const QString &from) {
        start = from;
        return std::optional<QString>(kSeasonFolder);
    });
    QTest::mouseClick(child("HistoryOpenButton"), Qt::LeftButton);
    QVERIFY(shown.wait(20000));
    QCOMPARE(rows("SnapshotGrid"), 12);
    QVERIFY(child("HistoryOpenButton")->toolTip().contains(QStringLiteral("Ctrl+H")));
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(start, kSeasonFolder);
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::theSampleSeasonListsItsDatesAndTheFilesLeftOut_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("header") << 0 << QStringList{"Дата", "Игроков", "Средний РУ", "Стоимость", "Зарплаты", "Файл"};
    QTest::newRow("first week") << 1 << QStringList{"01.07.2025", "30", "59,67", "28.080.000", "217.600", "week01.dat"};
    QTest::newRow("an arrival") << 3 << QStringList{"15.07.2025", "31", "59,76", "29.205.000", "224.250", "week03.dat"};
    QTest::newRow("zipped") << 5 << QStringList{"29.07.2025", "30", "59,64", "28.610.000", "213.700", "week05.zip"};
    QTest::newRow("a leaver gone") << 9
                                   << QStringList{"26.08.2025", "29", "59,84", "29.520.000", "221.550", "week09.dat"};
    QTest::newRow("zipped, capitals") << 11 << QStringList{"09.09.2025", "30",      "60,06",
                                                           "30.905.000", "231.250", "WEEK11.ZIP"};
    QTest::newRow("last week") << 12 << QStringList{"16.09.2025", "30", "60,07", "31.045.000", "231.250", "week12.dat"};
}

void HistoryTest::theSampleSeasonListsItsDatesAndTheFilesLeftOut()
{
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    openSampleSeason();
    QCOMPARE(rows("SnapshotGrid"), 12);
    for (int col = 0; col < cells.size(); ++col)
        QCOMPARE(cell("SnapshotGrid", col, row), cells[col]);

    // Below the dates: the other club's snapshot and the broken one, why.
    QVERIFY(child("LeftOutGrid")->isVisible());
    QCOMPARE(rows("LeftOutGrid"), 2);
    QCOMPARE(cell("LeftOutGrid", 0, 1), QStringLiteral("izluchina.dat"));
    QCOMPARE(cell("LeftOutGrid", 1, 1), QStringLiteral("Файл другого клуба: «ФК Излучина» (5310)"));
    QCOMPARE(cell("LeftOutGrid", 0, 2), QStringLiteral("week07-copy.dat"));
    QCOMPARE(cell("LeftOutGrid", 1, 2), QStringLiteral("Неверный файл команды"));
    auto *leftOut = child<StringGrid>("LeftOutGrid");
    QCOMPARE(leftOut->toolTipAt(leftOut->cellRect(1, 2).center()),
             kSeasonFolder + QStringLiteral("/week07-copy.dat\nНеверный файл команды"));
    const QString status = child<QLabel>("HistoryStatus")->text();
    QVERIFY2(status.contains(QStringLiteral("«ФК Заречье» (4127): снимков 12, с 01.07.2025 по 16.09.2025")),
             qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("Не вошли файлов: 2")), qPrintable(status));
    QVERIFY(!child("HistoryProgress")->isVisible());
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::twoDatesChosenAreComparedAsThroughTheButtons_data()
{
    QTest::addColumn<int>("first");  // clicked first
    QTest::addColumn<int>("second"); // then Ctrl+clicked
    QTest::addColumn<QString>("oldFile");
    QTest::addColumn<QString>("newFile");
    QTest::addColumn<QString>("oldDate");
    QTest::addColumn<QString>("newDate");
    QTest::newRow("first and second week") << 1 << 2 << "week01.dat"
                                           << "week02.dat"
                                           << "01.07.2025"
                                           << "08.07.2025";
    QTest::newRow("later date chosen first") << 12 << 3 << "week03.dat"
                                             << "week12.dat"
                                             << "15.07.2025"
                                             << "16.09.2025";
    QTest::newRow("a zipped end") << 2 << 5 << "week02.dat"
                                  << "week05.zip"
                                  << "08.07.2025"
                                  << "29.07.2025";
    QTest::newRow("a zipped start") << 11 << 12 << "WEEK11.ZIP"
                                    << "week12.dat"
                                    << "09.09.2025"
                                    << "16.09.2025";
}

void HistoryTest::twoDatesChosenAreComparedAsThroughTheButtons()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, oldFile);
    QFETCH(QString, newFile);
    QFETCH(QString, oldDate);
    QFETCH(QString, newDate);

    // Something else compared before, through the buttons: a later pair of
    // the same club, which the chosen start file must not meet.
    const std::vector<PlayerLine> squad{{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)}};
    for (const auto &[dialog, file] : {std::pair("openOldFileDialog", team("a.dat", "01.01.2030", squad)),
                                       std::pair("openNewFileDialog", team("b.dat", "01.01.2031", squad))}) {
        child<platform::OpenDialog>(dialog)->setShowFunction(
            [file = file](const platform::OpenDialog &) { return std::optional<QString>(file); });
        QTest::mouseClick(child(QByteArray(dialog).replace("Dialog", "Button").constData()), Qt::LeftButton);
    }
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));

    openSampleSeason();
    clickRow("SnapshotGrid", first);
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::History)); // one date is no pair
    clickRow("SnapshotGrid", second, Qt::ControlModifier);

    // The earlier date is the start of the period; the comparison's pages come.
    QTRY_COMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(m_boxes->boxes.empty());
    QCOMPARE(child<Label>("LabelOF")->text(), QStringLiteral("ФК Заречье от ") + oldDate);
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от ") + newDate);
    QCOMPARE(child<Label>("Label3")->text(),
             QString::fromStdString(shortenPath((kSeasonFolder + QLatin1Char('/') + oldFile).toStdString())));
    QCOMPARE(child<Label>("Label4")->text(),
             QString::fromStdString(shortenPath((kSeasonFolder + QLatin1Char('/') + newFile).toStdString())));
    // Their dialogs start from these files next, as after a choice in them.
    QCOMPARE(child<platform::OpenDialog>("openOldFileDialog")->FileName, kSeasonFolder + QLatin1Char('/') + oldFile);
    QCOMPARE(child<platform::OpenDialog>("openNewFileDialog")->FileName, kSeasonFolder + QLatin1Char('/') + newFile);

    // The rating table holds the two dates' figures of the first player.
    QCOMPARE(cell("StringGrid_ru", 2, 0), oldDate);
    QCOMPARE(cell("StringGrid_ru", 3, 0), newDate);
    const Season &season = sampleSeason();
    const int a = std::min(first, second) - 1, b = std::max(first, second) - 1;
    // The first row of a player in the squad at both dates.
    int checked = 0;
    for (int row = 1; row < rows("StringGrid_ru") && checked == 0; ++row) {
        const int who = playerNamed(season, cell("StringGrid_ru", 0, row));
        const auto older = season.pointAt(who, a), newer = season.pointAt(who, b);
        if (!older || !newer)
            continue;
        QCOMPARE(cell("StringGrid_ru", 2, row), platform::fromCp1251(older->rating.text));
        QCOMPARE(cell("StringGrid_ru", 3, row), platform::fromCp1251(newer->rating.text));
        QCOMPARE(cell("StringGrid_ru", 4, row), platform::fromCp1251(ratingGrowthText(older->rating, newer->rating)));
        ++checked;
    }
    QCOMPARE(checked, 1);
}

void HistoryTest::theCompareButtonRunsTheSelectedPairAgain()
{
    openSampleSeason();
    auto *button = child<QPushButton>("CompareSelectedButton");
    QVERIFY(!button->isEnabled());
    clickRow("SnapshotGrid", 4);
    QVERIFY(!button->isEnabled());
    clickRow("SnapshotGrid", 6, Qt::ShiftModifier); // three dates: no pair
    QVERIFY(!button->isEnabled());
    QCOMPARE(m_analysis->comparison(), nullptr);
    clickRow("SnapshotGrid", 5, Qt::ControlModifier); // the middle one off: two
    QVERIFY(button->isEnabled());
    QTRY_VERIFY(m_analysis->comparison() != nullptr);
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от 05.08.2025"));

    // Another end file through its button; back on the page, the button
    // compares the two dates still selected.
    child<platform::OpenDialog>("openNewFileDialog")->setShowFunction([](const platform::OpenDialog &) {
        return std::optional<QString>(kSeasonFolder + QStringLiteral("/week12.dat"));
    });
    QTest::mouseClick(child("openNewFileButton"), Qt::LeftButton);
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от 16.09.2025"));
    pages()->setActivePage(static_cast<int>(Page::History));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(child<Label>("LabelOF")->text(), QStringLiteral("ФК Заречье от 22.07.2025"));
    QCOMPARE(child<Label>("LabelNF")->text(), QStringLiteral("ФК Заречье от 05.08.2025"));
    QCOMPARE(pages()->currentIndex(), static_cast<int>(Page::TabSheet1));
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::aPlayersChartsShowTheDatesHeWasInTheSquad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstDate");
    QTest::addColumn<int>("dates");
    QTest::newRow("an arrival") << "Кирилл Моховиков"
                                << "15.07.2025" << 10;
    QTest::newRow("a leaver") << "Всеволод Вересков"
                              << "01.07.2025" << 3;
    QTest::newRow("arrived and stays") << "Артём Полынцев"
                                       << "05.08.2025" << 7;
    QTest::newRow("a late arrival") << "Кирилл Громыхалов"
                                    << "02.09.2025" << 3;
    QTest::newRow("moved from CD to LD") << "Вадим Журавкин"
                                         << "01.07.2025" << 12;
}

void HistoryTest::aPlayersChartsShowTheDatesHeWasInTheSquad()
{
    QFETCH(QString, name);
    QFETCH(QString, firstDate);
    QFETCH(int, dates);
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    child<QLineEdit>("PlayerSearch")->setText(name);
    QCOMPARE(rows("PlayerGrid"), 1);
    QCOMPARE(cell("PlayerGrid", 0, 1), name);
    QCOMPARE(cell("PlayerGrid", 3, 1), QString::number(dates));
    clickRow("PlayerGrid", 1);

    const Season &season = sampleSeason();
    const int who = playerNamed(season, name);
    QCOMPARE(page()->shownPlayer(), who);
    QVERIFY(child<QLabel>("PlayerTitle")->text().startsWith(name));
    const std::vector<SeriesPoint> points = season.series(who);
    QCOMPARE(static_cast<int>(points.size()), dates);
    const QDate first = QDate::fromString(firstDate, QStringLiteral("dd.MM.yyyy"));
    const struct {
        const char *chart;
        std::function<double(const SeriesPoint &)> value;
    } charts[] = {
        {"PlayerRatingChart", [](const SeriesPoint &p) { return static_cast<double>(*p.rating.number); }},
        {"PlayerValueChart", [](const SeriesPoint &p) { return static_cast<double>(*p.value.number); }},
        {"PlayerSalaryChart", [](const SeriesPoint &p) { return static_cast<double>(*p.salary.number); }},
    };
    for (const auto &c : charts) {
        // His dates only, one run: he was in the squad week after week.
        const std::vector<QLineSeries *> series = child<LineChart>(c.chart)->shownSeries();
        QCOMPARE(series.size(), std::size_t(1));
        const QList<QPointF> shown = series.front()->points();
        QCOMPARE(shown.size(), dates);
        QCOMPARE(static_cast<qint64>(shown.front().x()), LineChart::msecsOf(first));
        QCOMPARE(static_cast<qint64>(shown.back().x()), LineChart::msecsOf(first.addDays(7 * (dates - 1))));
        for (int k = 0; k < dates; ++k)
            QCOMPARE(shown[k].y(), c.value(points[static_cast<std::size_t>(k)]));
    }
}

void HistoryTest::aLineIsCutWhereThePlayerWasAwayOrHisFigureIsNoNumber()
{
    // Пётр plays weeks 1, 2, 4 and 5: away in week 3. His value in week 5
    // is no number.
    const QString folder = m_dir->filePath(QStringLiteral("away"));
    QVERIFY(QDir().mkpath(folder));
    const PlayerLine ivan{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)};
    for (int week = 1; week <= 5; ++week) {
        std::vector<PlayerLine> squad{ivan};
        if (week != 3) {
            squad.push_back({"2", "Пётр Сидоров", "FW", week == 5 ? "1e6" : std::to_string(1000 * week),
                             "6" + std::to_string(week) + ".5", "20", skillTexts(50, 0)});
        }
        uitest::writeBytes(folder + QStringLiteral("/w%1.dat").arg(week),
                           uitest::teamFile("4127", "ФК Заречье", "0" + std::to_string(week) + ".07.2025", squad));
    }
    page()->setFolderDialog([folder](QWidget *, const QString &) { return std::optional<QString>(folder); });
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(shown.wait(20000));
    page()->setView(HistoryPage::View::Player);
    page()->showPlayer(*page()->season()->findPlayer(2));

    const auto runs = [this](const char *chart) {
        QList<QList<QPointF>> lines;
        for (QLineSeries *s : child<LineChart>(chart)->shownSeries())
            lines << s->points();
        return lines;
    };
    const auto at = [](int day, double value) {
        return QPointF(static_cast<qreal>(LineChart::msecsOf(QDate(2025, 7, day))), value);
    };
    QCOMPARE(runs("PlayerRatingChart"),
             (QList<QList<QPointF>>{{at(1, 61.5), at(2, 62.5)}, {at(4, 64.5), at(5, 65.5)}}));
    QCOMPARE(runs("PlayerValueChart"), (QList<QList<QPointF>>{{at(1, 1000), at(2, 2000)}, {at(4, 4000)}}));
    // The squad had him too, then not: one player fewer in week 3.
    QCOMPARE(runs("SquadPlayersChart"), (QList<QList<QPointF>>{{at(1, 2), at(2, 2), at(3, 1), at(4, 2), at(5, 2)}}));
    QVERIFY(child<QLabel>("PlayerTitle")->text().contains(QStringLiteral("4 из 5")));
}

void HistoryTest::skillsTickedAreDrawnAndHisGroupsImportantOnesComeFirst()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    const Season &season = sampleSeason();
    const auto skillsShown = [this] {
        QStringList names;
        for (QLineSeries *s : child<LineChart>("PlayerSkillsChart")->shownSeries())
            names << s->name();
        return names;
    };
    const auto important = [](char group) {
        QStringList names;
        for (int k = 0; k < kSkillCount; ++k)
            if (PositionSkillColours(k + 1, group) == clGreen)
                names << QString::fromUtf8(skillNameUtf8(k).data(), static_cast<qsizetype>(skillNameUtf8(k).size()));
        return names;
    };

    // A goalkeeper, then a forward: each group's green skills, ticked.
    const QString keeper = QStringLiteral("Кирилл Громыхалов"), forward = QStringLiteral("Артём Полынцев");
    page()->showPlayer(playerNamed(season, keeper));
    QCOMPARE(skillsShown(), important('K'));
    page()->showPlayer(playerNamed(season, forward));
    QCOMPARE(skillsShown(), important('W'));
    QVERIFY(important('W') != important('K'));

    // A skill ticked is drawn with his figures; one unticked goes.
    const int extra = [&] {
        for (int k = 0; k < kSkillCount; ++k)
            if (PositionSkillColours(k + 1, 'W') != clGreen)
                return k;
        return -1;
    }();
    auto *box = child<QCheckBox>(QStringLiteral("SkillBox%1").arg(extra + 1).toLatin1().constData());
    QVERIFY(!box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(skillsShown().contains(box->text()));
    const std::vector<SeriesPoint> points = season.series(playerNamed(season, forward));
    for (QLineSeries *s : child<LineChart>("PlayerSkillsChart")->shownSeries()) {
        if (s->name() != box->text())
            continue;
        QCOMPARE(s->count(), static_cast<int>(points.size()));
        for (int i = 0; i < s->count(); ++i)
            QCOMPARE(s->at(i).y(),
                     static_cast<double>(
                         *points[static_cast<std::size_t>(i)].skills[static_cast<std::size_t>(extra)].number));
    }
    // Another forward keeps the ticks; a goalkeeper starts from his own.
    page()->showPlayer(playerNamed(season, QStringLiteral("Любомир Шиповников")));
    QVERIFY(skillsShown().contains(box->text()));
    page()->showPlayer(playerNamed(season, keeper));
    QCOMPARE(skillsShown(), important('K'));
    // Nothing ticked: no line.
    for (int k = 0; k < kSkillCount; ++k)
        child<QCheckBox>(QStringLiteral("SkillBox%1").arg(k + 1).toLatin1().constData())->setChecked(false);
    QVERIFY(skillsShown().isEmpty());
}

void HistoryTest::pointsShowTheirFiguresOnHover()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    const Season &season = sampleSeason();
    const int who = playerNamed(season, QStringLiteral("Кирилл Моховиков"));
    page()->showPlayer(who);
    const std::vector<SeriesPoint> points = season.series(who);

    const auto *rating = child<LineChart>("PlayerRatingChart");
    QLineSeries *line = rating->shownSeries().front();
    // Near the third point, a little off it: that point's figure.
    const QPointF third = line->at(2);
    const QString expected = QStringLiteral("РУ\n29.07.2025: ") + platform::fromCp1251(points[2].rating.text);
    QCOMPARE(rating->toolTipAt(line, third + QPointF(3600 * 1000.0, 0.05)), expected);
    emit line->hovered(third, true);
    QTRY_COMPARE(QToolTip::text(), expected);
    emit line->hovered(third, false);
    QTRY_VERIFY(!QToolTip::isVisible());

    // Money as the tables write it.
    const auto *value = child<LineChart>("PlayerValueChart");
    QLineSeries *values = value->shownSeries().front();
    QCOMPARE(value->toolTipAt(values, values->at(0)),
             QStringLiteral("Стоимость\n15.07.2025: ") + platform::fromCp1251(AddDots(points[0].value.text)));
}

void HistoryTest::searchAndGroupFilterTheList_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("group"); // the filter's entry
    QTest::addColumn<QString>("positions");
    QTest::newRow("everyone") << "" << 0 << "";
    QTest::newRow("goalkeepers") << "" << 1 << "GK";
    QTest::newRow("defenders") << "" << 2 << "LD CD RD";
    QTest::newRow("midfielders") << "" << 3 << "LM CM RM";
    QTest::newRow("forwards") << "" << 4 << "FW";
    QTest::newRow("a name in another case") << "мохов" << 0 << "";
    QTest::newRow("a name and a group") << "ов" << 1 << "GK";
}

void HistoryTest::searchAndGroupFilterTheList()
{
    QFETCH(QString, search);
    QFETCH(int, group);
    QFETCH(QString, positions);
    openSampleSeason();
    page()->setView(HistoryPage::View::Player);
    child<QComboBox>("PlayerGroup")->setCurrentIndex(group);
    child<QLineEdit>("PlayerSearch")->setText(search);

    const Season &season = sampleSeason();
    const QStringList codes = positions.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int expected = 0;
    for (const SeasonPlayer &p : season.players())
        if ((codes.isEmpty() || codes.contains(QString::fromStdString(p.position))) &&
            platform::fromCp1251(p.name).contains(search, Qt::CaseInsensitive))
            ++expected;
    QVERIFY(expected > 0);
    QCOMPARE(rows("PlayerGrid"), expected);
    for (int r = 1; r <= expected; ++r)
        QVERIFY(codes.isEmpty() || codes.contains(cell("PlayerGrid", 1, r)));

    // An id: its player, by the start of the number.
    const SeasonPlayer &someone = season.players()[3];
    child<QComboBox>("PlayerGroup")->setCurrentIndex(0);
    child<QLineEdit>("PlayerSearch")->setText(QString::number(someone.id));
    QCOMPARE(rows("PlayerGrid"), 1);
    QCOMPARE(cell("PlayerGrid", 2, 1), QString::number(someone.id));
    QCOMPARE(cell("PlayerGrid", 0, 1), platform::fromCp1251(someone.name));
}

void HistoryTest::theSquadChartsFollowTheDates()
{
    openSampleSeason();
    page()->setView(HistoryPage::View::Squad);
    const Season &season = sampleSeason();
    const std::vector<SquadPoint> squad = season.squadSeries();
    QCOMPARE(squad.size(), std::size_t(12));
    const struct {
        const char *chart;
        std::function<double(const SquadPoint &)> value;
    } charts[] = {
        {"SquadRatingChart", [](const SquadPoint &p) { return static_cast<double>(*p.averageRating); }},
        {"SquadValueChart", [](const SquadPoint &p) { return static_cast<double>(*p.totalValue); }},
        {"SquadSalaryChart", [](const SquadPoint &p) { return static_cast<double>(*p.totalSalary); }},
        {"SquadPlayersChart", [](const SquadPoint &p) { return static_cast<double>(p.players); }},
    };
    for (const auto &c : charts) {
        const std::vector<QLineSeries *> series = child<LineChart>(c.chart)->shownSeries();
        QCOMPARE(series.size(), std::size_t(1));
        QCOMPARE(series.front()->count(), 12);
        for (int k = 0; k < 12; ++k)
            QCOMPARE(series.front()->at(k).y(), c.value(squad[static_cast<std::size_t>(k)]));
    }
    const QList<QPointF> players = child<LineChart>("SquadPlayersChart")->shownSeries().front()->points();
    QCOMPARE(players[2].y(), 31.0);
    QCOMPARE(players[8].y(), 29.0);
    const auto *average = child<LineChart>("SquadRatingChart");
    QCOMPARE(average->toolTipAt(average->shownSeries().front(), players[0]),
             QStringLiteral("Средний РУ\n01.07.2025: 59,67"));
}

void HistoryTest::aLoadRunsOnAWorkerAndCanBeCancelled()
{
    openSampleSeason();
    const std::shared_ptr<const Season> first = page()->season();

    // A bigger season: the call returns at once, the season comes later.
    const QString big = m_dir->filePath(QStringLiteral("big"));
    QVERIFY(QDir().mkpath(big));
    std::vector<PlayerLine> squad;
    for (int i = 0; i < 3000; ++i)
        squad.push_back({std::to_string(1000 + i), "Игрок", "CM", "1000", "50.5", "100", skillTexts(50, 0)});
    for (int w = 0; w < 12; ++w)
        uitest::writeBytes(
            big + QStringLiteral("/w%1.dat").arg(w, 2, 10, QLatin1Char('0')),
            uitest::teamFile("4127", "ФК Заречье",
                             QStringLiteral("%1.08.2025").arg(w + 1, 2, 10, QLatin1Char('0')).toStdString(), squad));
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    page()->loadFolder(big);
    QVERIFY(page()->loading());
    QCOMPARE(page()->season(), first); // nothing yet: the load is not on this thread
    QVERIFY(child("HistoryProgress")->isVisible());
    QVERIFY(child("HistoryCancelButton")->isVisible());
    QVERIFY(!child("HistoryStatus")->isVisible());

    // Cancelled: the page keeps the season it had, and says so. (A click,
    // not a mouse event, which would let the event loop deliver the season.)
    child<QPushButton>("HistoryCancelButton")->click();
    QVERIFY(!page()->loading());
    QVERIFY(!child("HistoryProgress")->isVisible());
    QVERIFY(!child("HistoryCancelButton")->isVisible());
    QCOMPARE(child<QLabel>("HistoryStatus")->text(), QStringLiteral("Загрузка сезона отменена."));
    page()->waitForWorkers();
    QTest::qWait(50);
    QCOMPARE(shown.count(), 0);
    QCOMPARE(page()->season(), first);
    QCOMPARE(rows("SnapshotGrid"), 12);

    // The same folder again, left to run: its season comes.
    page()->loadFolder(big);
    QVERIFY(shown.wait(30000));
    QCOMPARE(rows("SnapshotGrid"), 12);
    QCOMPARE(cell("SnapshotGrid", 1, 1), QStringLiteral("3000"));
    QVERIFY(m_boxes->boxes.empty());
}

void HistoryTest::aSecondLoadReplacesTheFirst()
{
    const QString other = m_dir->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    const std::vector<PlayerLine> squad{{"1", "Иван Петров", "GK", "100", "50.0", "10", skillTexts(50, 0)}};
    uitest::writeBytes(other + QStringLiteral("/a.dat"), uitest::teamFile("4127", "ФК Заречье", "01.01.2030", squad));
    uitest::writeBytes(other + QStringLiteral("/b.dat"), uitest::teamFile("4127", "ФК Заречье", "01.02.2030", squad));

    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    page()->loadFolder(kSeasonFolder);
    page()->loadFolder(other);
    QVERIFY(shown.wait(20000));
    page()->waitForWorkers();
    QTest::qWait(50);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(rows("SnapshotGrid"), 2);
    QCOMPARE(cell("SnapshotGrid", 0, 2), QStringLiteral("01.02.2030"));
}

void HistoryTest::errorsAreShownOnThePage_data()
{
    QTest::addColumn<QString>("folder"); // under the test's own folder
    QTest::addColumn<QString>("status");
    QTest::newRow("no such folder") << "missing"
                                    << "Не удалось прочитать папку ";
    QTest::newRow("no team files") << "empty"
                                   << "Здесь нет файлов команды (.dat, .zip).";
    QTest::newRow("no file taken") << "bad"
                                   << "Ни один файл не вошёл в сезон: причины в списке.";
}

void HistoryTest::errorsAreShownOnThePage()
{
    QFETCH(QString, folder);
    QFETCH(QString, status);
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("empty"))));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("bad"))));
    uitest::writeBytes(m_dir->filePath(QStringLiteral("empty/notes.txt")), "not a team file");
    uitest::writeBytes(m_dir->filePath(QStringLiteral("bad/x.dat")), "not a team file");

    const QString path = m_dir->filePath(folder);
    page()->setFolderDialog([path](QWidget *, const QString &) { return std::optional<QString>(path); });
    QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
    auto *label = child<QLabel>("HistoryStatus");
    QVERIFY(label->isVisible());
    QVERIFY2(label->text().startsWith(status), qPrintable(label->text()));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // Nothing escaped to the top-level report.
    QVERIFY(m_boxes->boxes.empty());
    if (folder == QStringLiteral("bad")) {
        QCOMPARE(rows("SnapshotGrid"), 0);
        QCOMPARE(rows("LeftOutGrid"), 1);
        QCOMPARE(cell("LeftOutGrid", 1, 1), QStringLiteral("Неверный файл команды"));
    }
}

void HistoryTest::foldersAndTeamFilesDroppedAreLoaded_data()
{
    QTest::addColumn<QStringList>("dropped"); // under the sample season's folder; "" is the folder itself
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("dates");
    QTest::newRow("the folder") << QStringList{""} << true << 12;
    QTest::newRow("three team files") << QStringList{"week01.dat", "week05.zip", "week12.dat"} << true << 3;
    QTest::newRow("one team file") << QStringList{"week02.dat"} << true << 1;
    QTest::newRow("a file of another kind") << QStringList{"make_season.py"} << false << 0;
    QTest::newRow("team files and another") << QStringList{"week01.dat", "make_season.py"} << false << 0;
    QTest::newRow("a folder and a file") << QStringList{"", "week01.dat"} << false << 0;
}

void HistoryTest::foldersAndTeamFilesDroppedAreLoaded()
{
    QFETCH(QStringList, dropped);
    QFETCH(bool, taken);
    QFETCH(int, dates);
    QList<QUrl> urls;
    for (const QString &name : dropped)
        urls << QUrl::fromLocalFile(name.isEmpty() ? kSeasonFolder : kSeasonFolder + QLatin1Char('/') + name);
    QMimeData data;
    data.setUrls(urls);

    pages()->setActivePage(static_cast<int>(Page::History));
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page(), &enter);
    QCOMPARE(enter.isAccepted(), taken);
    QSignalSpy shown(page(), &HistoryPage::seasonShown);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page(), &drop);
    if (!taken) {
        QTest::qWait(50);
        QVERIFY(!page()->loading());
        QCOMPARE(shown.count(), 0);
        return;
    }
    QVERIFY(shown.wait(20000));
    QCOMPARE(rows("SnapshotGrid"), dates);
}

void HistoryTest::thePageIsUsableAtTheDesignSizeAndUsesTheRoom()
{
    openSampleSeason();
    QCOMPARE(m_form->size(), QSize(482, 534));
    const QRect area = page()->rect();
    QVERIFY2(area.width() >= 430 && area.height() >= 450,
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    const auto inside = [this](const char *name) {
        QWidget *w = child(name);
        return w->isVisible() &&
               QRect(QPoint(0, 0), page()->size()).contains(QRect(w->mapTo(page(), QPoint(0, 0)), w->size()));
    };
    // The dates: all twelve rows in sight, the files left out under them.
    page()->setView(HistoryPage::View::Snapshots);
    for (const char *name :
         {"HistoryOpenButton", "HistoryStatus", "SnapshotGrid", "CompareSelectedButton", "LeftOutGrid"})
        QVERIFY2(inside(name), name);
    auto *grid = child<StringGrid>("SnapshotGrid");
    QVERIFY(grid->viewport()->rect().contains(grid->cellRect(5, 12)));
    // A player: the list and a chart whole, the others below it.
    page()->setView(HistoryPage::View::Player);
    page()->showPlayer(0);
    for (const char *name : {"PlayerSearch", "PlayerGroup", "PlayerGrid", "PlayerTitle", "PlayerCharts"})
        QVERIFY2(inside(name), name);
    QVERIFY(child("PlayerGrid")->width() >= 140);
    QVERIFY(child("PlayerCharts")->width() >= 260);
    QVERIFY(child("PlayerCharts")->height() >= child("PlayerRatingChart")->height());
    QCOMPARE(child<platform::ColumnsBox>("SkillBoxes")->columns(), 2);

    // Enlarged, the charts stand side by side and grow.
    const int chartWidth = child("PlayerRatingChart")->width();
    m_form->resize(1280, 900);
    QTRY_COMPARE(m_form->size(), QSize(1280, 900));
    QTRY_VERIFY(child("PlayerRatingChart")->width() > chartWidth);
    QVERIFY(child("PlayerValueChart")->x() > child("PlayerRatingChart")->x());
    QCOMPARE(child("PlayerValueChart")->y(), child("PlayerRatingChart")->y());
    page()->setView(HistoryPage::View::Squad);
    QTRY_VERIFY(child("SquadValueChart")->isVisible());
    QVERIFY(child("SquadValueChart")->x() > child("SquadRatingChart")->x());

    m_form->resize(482, 534);
    QTRY_COMPARE(m_form->size(), QSize(482, 534));
    QTRY_VERIFY(child("SquadValueChart")->y() > child("SquadRatingChart")->y());
}

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
