// The window's speed, offscreen:
//  - start to first painted frame, against a minimal Qt window (a QMainWindow
//    with one label), each a fresh process, alternating, medians;
//  - choosing the end file of the sample squads to the painted result page;
//  - scrolling the rating table of a 100 000-player comparison page by page;
//  - the overview page of a 100 000-player comparison: ready after the
//    comparison ends when it is the page on screen (and what the other pages
//    pay for it: nothing but the strip, summed beside the window), a sort by
//    every column both ways, and typing in its search field at 30 000 rows.
//  - the History page with a season of 52 weekly snapshots of 60 players:
//    from the last file read to the page filled and painted (goal: 100 ms),
//    and a player chosen to his charts redrawn (goal: 30 ms).
// window_bench [--first-paint=minimal|form] (the child mode of the first).

#include "bench/squad_generator.h"
#include "core/analysis.h"
#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/overview_page.h"
#include "ui/platform/frozen_grid.h"
#include "ui/history_page.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/system.h"
#include "ui/summary_strip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QEventLoop>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace squadlens;

namespace {

// Ends the process as soon as the watched window has painted its first
// frame, the window and all its widgets: the window system's first expose
// paints them all. What the program does after that frame is not counted.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Expose || !static_cast<QWindow *>(watched)->isExposed())
            return QObject::eventFilter(watched, event);
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        std::fflush(nullptr);
        std::_Exit(0);
    }
};

int firstPaint(int argc, char **argv, bool form)
{
    QApplication app(argc, argv);
    FirstPaint filter;
    if (form) {
        // As the program starts: the main window, and the hidden source-data
        // window once it has painted.
        static Analysis analysis;
        auto *window = new TForm1(analysis, nullptr, TForm1::Start::ResultAreaAfterFirstPaint);
        platform::afterFirstPaint(window, [window] { window->setCellForm(new TCellForm(analysis)); });
        window->show();
        window->windowHandle()->installEventFilter(&filter);
    } else {
        auto *window = new QMainWindow;
        window->setCentralWidget(new QLabel(QStringLiteral("Vantor Squadlens")));
        window->show();
        window->windowHandle()->installEventFilter(&filter);
    }
    return QApplication::exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double spawnMs(const char *self, const char *mode)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(self, self, mode, static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void startupFigures(const char *self)
{
    std::vector<double> minimal, form;
    spawnMs(self, "--first-paint=minimal"); // warm the caches once
    spawnMs(self, "--first-paint=form");
    for (int i = 0; i < 9; ++i) {
        minimal.push_back(spawnMs(self, "--first-paint=minimal"));
        form.push_back(spawnMs(self, "--first-paint=form"));
    }
    const double m = median(minimal), f = median(form);
    std::printf("start to first paint: minimal window %.1f ms, Squadlens %.1f ms, ratio %.2f\n", m, f, f / m);
}

void choose(QWidget &form, const char *side, const std::string &path)
{
    auto *dialog = form.findChild<platform::OpenDialog *>(QString::fromLatin1(side) + "FileDialog");
    dialog->setShowFunction([path](const platform::OpenDialog &) { return QString::fromStdString(path); });
    form.findChild<QToolButton *>(QString::fromLatin1(side) + "FileButton")->click();
}

void endFileFigures()
{
    Analysis analysis;
    TForm1 form(analysis);
    form.show();
    QApplication::processEvents();
    const std::string examples = SQUADLENS_SOURCE_DIR "/examples/";
    choose(form, "openOld", examples + "old.dat");
    form.repaint();
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer timer;
        timer.start();
        choose(form, "openNew", examples + (i % 2 ? "new.dat" : "new.zip"));
        form.repaint();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("end file chosen to painted result page: median %.2f ms, max %.2f ms\n", median(times),
                *std::max_element(times.begin(), times.end()));
}

// The end file of a 1 000 000-player pair chosen, to its result page painted.
void millionFigures()
{
    const auto &files = bench::squadFiles(1000000);
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        Analysis analysis;
        TForm1 form(analysis);
        form.show();
        QApplication::processEvents();
        choose(form, "openOld", files.oldPath);
        form.repaint();
        QElapsedTimer timer;
        timer.start();
        choose(form, "openNew", files.newPath);
        form.repaint();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("1 000 000-player pair, end file chosen to painted result page: median %.0f ms, max %.0f ms\n",
                median(times), *std::max_element(times.begin(), times.end()));
}

void scrollFigures()
{
    const auto &files = bench::squadFiles(100000);
    Analysis analysis;
    TForm1 form(analysis);
    form.show();
    choose(form, "openOld", files.oldPath);
    choose(form, "openNew", files.newPath);
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    auto *grid = form.findChild<QTableView *>(QStringLiteral("StringGrid_ru"));
    pages->setCurrentWidget(grid->parentWidget());
    form.repaint();
    QScrollBar *bar = grid->verticalScrollBar();
    std::vector<double> times;
    for (int step = 0; step < 200; ++step) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(bar->value() + (step < 100 ? bar->pageStep() : bar->maximum() / 120));
        const QPixmap painted = grid->viewport()->grab();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("100 000-row rating table (%d rows, visible %d): scroll step and paint median %.2f ms, max %.2f ms\n",
                grid->model()->rowCount(), grid->isVisible() ? 1 : 0, median(times), *std::max_element(times.begin(), times.end()));
}

double msSince(const QElapsedTimer &timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

void printFigures(const char *what, const std::vector<double> &times)
{
    std::printf("%s: median %.1f ms, max %.1f ms (%zu runs)\n", what, median(times),
                *std::max_element(times.begin(), times.end()), times.size());
}

// A window showing the comparison of a generated pair of `players`.
struct Compared {
    Analysis analysis;
    TForm1 form{analysis};
    QTabWidget *pages;
    ui::OverviewPage *overview;
    explicit Compared(int players)
    {
        const auto &files = bench::squadFiles(players);
        form.show();
        // Exposed, so that a repaint paints.
        while (!form.windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        choose(form, "openOld", files.oldPath);
        choose(form, "openNew", files.newPath);
        pages = form.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        overview = form.findChild<ui::OverviewPage *>(QStringLiteral("OverviewPage"));
    }
};

void overviewReadyFigures()
{
    constexpr int kPlayers = 100000;
    const auto &files = bench::squadFiles(kPlayers);
    Compared c(kPlayers);
    auto *strip = c.form.findChild<ui::SummaryStripLabel *>(QStringLiteral("SummaryStrip"));

    // What the window does for the overview page once a comparison has
    // ended with the page on screen: the overview built (the half of it that
    // runs beside the window needs the second core free), the table reset,
    // the strip from the overview, the window painted.
    c.pages->setCurrentWidget(c.overview);
    c.form.repaint();
    std::vector<double> ready, built;
    for (int i = 0; i < 9; ++i) {
        const auto comparison = c.analysis.comparison();
        QElapsedTimer timer;
        timer.start();
        c.overview->showComparison(comparison, true);
        built.push_back(msSince(timer));
        strip->showComparison(comparison, &c.overview->overview()->summary());
        c.form.repaint();
        ready.push_back(msSince(timer));
    }
    printFigures("overview page, 100 000 players: ready after the comparison ends (built, reset, painted)", ready);
    printFigures("  of which the overview built and the table reset", built);

    // The whole choice of the end file, on the overview page and on the
    // rating page, where the overview is not built and the strip is summed
    // beside the window.
    std::vector<double> onOverview, onRating, summed;
    for (int i = 0; i < 5; ++i) {
        c.pages->setCurrentWidget(c.overview);
        QElapsedTimer timer;
        timer.start();
        choose(c.form, "openNew", files.newPath);
        c.form.repaint();
        onOverview.push_back(msSince(timer));

        c.pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
        timer.restart();
        choose(c.form, "openNew", files.newPath);
        c.form.repaint();
        onRating.push_back(msSince(timer));
        while (!strip->summary())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

        timer.restart();
        const SquadSummary summary = summarize(*c.analysis.comparison());
        summed.push_back(msSince(timer));
        (void)summary;
    }
    printFigures("end file chosen to painted page, 100 000 players, on the overview page", onOverview);
    printFigures("end file chosen to painted page, 100 000 players, on the rating page (overview not built)", onRating);
    printFigures("the strip's summary alone, 100 000 players (summed beside the window there)", summed);
}

void overviewSortFigures()
{
    Compared c(100000);
    c.pages->setCurrentWidget(c.overview);
    c.form.repaint();
    platform::FrozenColumnGrid *grid = c.overview->grid();
    // Every column, in its first order and reversed; the name column's
    // order is worked out at its first sort and counted there.
    std::vector<double> times;
    double worst = 0;
    int worstColumn = 0;
    for (int col = 0; col < kOverviewColumns; ++col)
        for (int click = 0; click < 2; ++click) {
            QElapsedTimer timer;
            timer.start();
            grid->sortByColumnClick(col);
            c.form.repaint();
            times.push_back(msSince(timer));
            if (times.back() > worst) {
                worst = times.back();
                worstColumn = col;
            }
        }
    printFigures("overview page, 100 000 players: sort by a column and paint, every column both ways", times);
    std::printf("  slowest: column %d\n", worstColumn);
}

// Types `text` into `field` key by key, then takes it back key by key, each
// key until the window is painted.
void typeAndTakeBack(QWidget &form, QLineEdit *field, const QString &text, std::vector<double> &typing,
                     std::vector<double> &deleting)
{
    for (const QChar ch : text) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &key);
        form.repaint();
        typing.push_back(msSince(timer));
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(field, &key);
        form.repaint();
        deleting.push_back(msSince(timer));
    }
}

void overviewSearchFigures()
{
    Compared c(30000);
    c.pages->setCurrentWidget(c.overview);
    c.form.repaint();
    auto *field = c.overview->findChild<QLineEdit *>(QStringLiteral("OverviewSearch"));
    field->setFocus();
    // The first letters keep the most rows, scattered; taking them back
    // brings every row back.
    const QString typed = QStringLiteral("Тимофей Ш");
    std::vector<double> typing, deleting;
    for (int round = 0; round < 3; ++round)
        typeAndTakeBack(c.form, field, typed, typing, deleting);
    printFigures("overview search, 30 000 rows: a key typed, rows filtered and painted", typing);
    printFigures("overview search, 30 000 rows: a key taken back, rows filtered and painted", deleting);
    // Sorted, the rows are filtered and sorted again.
    c.overview->grid()->sortByColumnClick(kOverviewFirstSkillColumn);
    typing.clear();
    deleting.clear();
    for (int round = 0; round < 3; ++round)
        typeAndTakeBack(c.form, field, typed, typing, deleting);
    printFigures("overview search, 30 000 rows sorted by a skill: a key typed", typing);
    printFigures("overview search, 30 000 rows sorted by a skill: a key taken back", deleting);
}

// The History page over a season of 52 weekly snapshots of 60 players, at
// the design size and enlarged.
void historyFigures()
{
    const auto &season = bench::seasonFolder(60, 52);
    const QString folder = QString::fromStdString(season.path);
    for (const QSize size : {QSize(482, 534), QSize(1280, 900)}) {
        Analysis analysis;
        TForm1 form(analysis);
        form.resize(size);
        form.show();
        QApplication::processEvents();
        auto *page = form.findChild<ui::HistoryPage *>(QStringLiteral("HistoryPage"));
        page->setFolderDialog([folder](QWidget *, const QString &) { return std::optional<QString>(folder); });

        // The last file read is when the progress bar reaches its end; the
        // page is filled once it has painted what the season shows.
        auto *bar = form.findChild<QProgressBar *>(QStringLiteral("HistoryProgress"));
        QElapsedTimer clock;
        clock.start();
        qint64 lastRead = 0, painted = 0;
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            if (value == bar->maximum() && bar->maximum() > 1)
                lastRead = clock.nsecsElapsed();
        });
        std::vector<double> fills;
        for (int run = 0; run < 11; ++run) {
            QEventLoop loop;
            const auto shown = QObject::connect(page, &ui::HistoryPage::seasonShown, [&] {
                form.repaint();
                painted = clock.nsecsElapsed();
                loop.quit();
            });
            lastRead = 0;
            form.HistoryClick(); // Ctrl+H: the page and its folder dialog
            loop.exec();
            QObject::disconnect(shown);
            if (run > 0 && lastRead > 0) // the first reads the files from the disk
                fills.push_back(static_cast<double>(painted - lastRead) / 1e6);
        }
        std::printf("History page %dx%d, 52 x 60 players: last file read to page filled and painted: median %.1f ms, "
                    "max %.1f ms (goal 100 ms)\n",
                    size.width(), size.height(), median(fills), *std::max_element(fills.begin(), fills.end()));

        // The page's own part alone: the season put on it and painted.
        std::vector<double> direct;
        for (int run = 0; run < 10; ++run) {
            const auto loaded = page->season();
            QElapsedTimer timer;
            timer.start();
            page->showSeason(loaded);
            form.repaint();
            direct.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("  of which the season put on the page and painted: median %.1f ms, max %.1f ms\n", median(direct),
                    *std::max_element(direct.begin(), direct.end()));

        // Every player chosen in turn, his charts redrawn.
        page->setView(ui::HistoryPage::View::Player);
        form.repaint();
        std::vector<double> players;
        const int count = static_cast<int>(page->season()->players().size());
        for (int round = 0; round < 2; ++round) {
            for (int p = 0; p < count; ++p) {
                QElapsedTimer timer;
                timer.start();
                page->showPlayer(p);
                form.repaint();
                players.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            }
        }
        std::printf("  a player chosen to his charts redrawn (%d players): median %.1f ms, max %.1f ms (goal 30 ms)\n",
                    count, median(players), *std::max_element(players.begin(), players.end()));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strncmp(argv[1], "--first-paint=", 14) == 0)
        return firstPaint(argc, argv, std::strcmp(argv[1] + 14, "form") == 0);

    startupFigures(argv[0]);
    QApplication app(argc, argv);
    platform::setMessageBoxFunction([](const QString &, const QString &, platform::BoxIcon) {});
    endFileFigures();
    scrollFigures();
    overviewReadyFigures();
    overviewSortFigures();
    overviewSearchFigures();
    historyFigures();
    // The big pair takes some 330 MB of files and a while to make.
    if (argc > 1 && std::strcmp(argv[1], "--million") == 0)
        millionFigures();
    return 0;
}
