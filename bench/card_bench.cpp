// The player card, offscreen, over a comparison of 100 000 players: a
// double click's work from the pairing row to the card shown with the
// skills page's table (goal: under 50 ms), for players spread over the
// whole pairing (the card looks for his chooser entry from the start), and
// the card's figures alone.

#include "bench/squad_generator.h"
#include "core/analysis.h"
#include "ui/Mainunit.h"
#include "ui/player_card.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/system.h"

#include <QApplication>
#include <QEventLoop>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

using namespace squadlens;

namespace {

constexpr int kPlayers = 100000;

// A window showing the comparison of a generated pair, made once.
struct Compared {
    Analysis analysis;
    TForm1 form{analysis};
    Compared()
    {
        const auto &files = bench::squadFiles(kPlayers);
        form.show();
        while (!form.windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        choose("openOld", files.oldPath);
        choose("openNew", files.newPath);
        QApplication::processEvents();
    }
    void choose(const char *side, const std::string &path)
    {
        auto *dialog = form.findChild<platform::OpenDialog *>(QString::fromLatin1(side) + "FileDialog");
        dialog->setShowFunction([path](const platform::OpenDialog &) { return QString::fromStdString(path); });
        form.findChild<QToolButton *>(QString::fromLatin1(side) + "FileButton")->click();
    }
};

// Made at the first benchmark, gone before the application object.
std::unique_ptr<Compared> g_compared;
Compared &compared()
{
    if (!g_compared)
        g_compared = std::make_unique<Compared>();
    return *g_compared;
}

// From a summary page's double click to the skills page painted with his
// card and skills: rows from the start, the middle and the end of the pairing in turn.
void BM_OpenCard(benchmark::State &state)
{
    Compared &c = compared();
    const int rows = static_cast<int>(c.analysis.comparison()->rows().size());
    auto *card = c.form.findChild<ui::PlayerCard *>(QStringLiteral("PlayerCard"));
    auto *page = c.form.findChild<QWidget *>(QStringLiteral("TabSheet1"));
    const int picks[] = {3, rows / 2, rows - 5};
    int k = 0;
    for (auto _ : state) {
        const int row = picks[k++ % 3];
        c.form.openPlayerCard(row);
        page->repaint(); // the card and the skills table under it
        benchmark::DoNotOptimize(card->shownRow());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenCard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The card's figures alone (pairing row to texts and colours).
void BM_CardFigures(benchmark::State &state)
{
    Compared &c = compared();
    const Comparison &comparison = *c.analysis.comparison();
    const int rows = static_cast<int>(comparison.rows().size());
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % rows;
        const auto &pair = comparison.rows()[static_cast<std::size_t>(row)];
        benchmark::DoNotOptimize(ui::playerCardData(comparison, row, {pair.oldPlayer, pair.newPlayer}));
    }
}
BENCHMARK(BM_CardFigures)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setMessageBoxFunction([](const QString &, const QString &, platform::BoxIcon) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_compared.reset();
    return 0;
}
