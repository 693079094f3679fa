// The window's speed, offscreen:
//  - start to first painted frame, against a minimal Qt window (a QMainWindow
//    with one label), each a fresh process, alternating, medians;
//  - choosing the end file of the sample squads to the painted result page;
//  - scrolling the rating table of a 100 000-player comparison page by page;
//  - the History page with a season of 52 weekly snapshots of 60 players:
//    from the last file read to the page filled and painted (goal: 100 ms),
//    and a player chosen to his charts redrawn (goal: 30 ms).
// window_bench [--first-paint=minimal|form] (the child mode of the first).

#include "bench/squad_generator.h"
#include "core/analysis.h"
#include "ui/Cellunit.h"
#include "ui/Mainunit.h"
#include "ui/history_page.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/system.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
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
    historyFigures();
    // The big pair takes some 330 MB of files and a while to make.
    if (argc > 1 && std::strcmp(argv[1], "--million") == 0)
        millionFigures();
    return 0;
}
