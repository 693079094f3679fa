// The overview's filter by a tag and its search in notes, at 100 000 rows
// with 10 000 players noted and tagged (a real library file in a folder of
// the benchmark's own): each filters every row anew, as typing in the
// overview's search does, and must stay under 50 ms. Beside them, reading
// the notes of the overview's players from the library, as the overview
// does when it is built or a note changes.

#include "bench/squad_generator.h"
#include "core/analysis.h"
#include "core/cp1251.h"
#include "store/library.h"
#include "ui/models/overview_model.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace squadlens;

namespace {

constexpr int kPlayers = 100000;
constexpr int kNoted = 10000;

struct Noted {
    Analysis analysis;
    QTemporaryDir folder;
    std::unique_ptr<store::Library> library;
    std::unique_ptr<ui::OverviewModel> model;
    std::unique_ptr<ui::OverviewFilter> filter;

    Noted()
    {
        const auto &files = bench::squadFiles(kPlayers);
        analysis.chooseBoth(files.oldPath, files.newPath);
        model = std::make_unique<ui::OverviewModel>();
        model->show(analysis.comparison(), true);
        library = std::make_unique<store::Library>(folder.filePath(QStringLiteral("library.sqlite")).toStdString());
        library->open();
        // Every tenth player of the overview, with one of four notes and
        // one or two of five tags.
        const Overview &overview = *model->overview();
        const char *tags[] = {"продать", "аренда", "следить", "молодой", "лидер"};
        const char *notes[] = {"продать летом", "на аренду в клуб пониже", "следить за ростом скорости", ""};
        std::vector<store::PlayerNote> noted;
        const std::string club = toUtf8(overview.comparison().newSquad().teamId());
        for (int row = 0; row < overview.rowCount() && static_cast<int>(noted.size()) < kNoted; row += 10) {
            store::PlayerNote n;
            n.key = {club, toUtf8(overview.id(row))};
            n.note = notes[row / 10 % 4];
            n.tags = {tags[row / 10 % 5]};
            if (row % 3 == 0)
                n.tags.push_back(tags[(row / 10 + 2) % 5]);
            std::sort(n.tags.begin(), n.tags.end());
            noted.push_back(std::move(n));
        }
        library->merge(noted);
        model->setNotes(library.get());
        filter = std::make_unique<ui::OverviewFilter>(model.get());
    }
};

Noted &noted()
{
    static Noted n;
    return n;
}

void filterBy(benchmark::State &state, const QString &search)
{
    Noted &n = noted();
    int rows = 0;
    for (auto _ : state) {
        n.filter->setSearch(search);
        rows = n.filter->rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_shown"] = rows;
    state.counters["rows"] = n.model->rowCount();
}

// Beside them, the search as it was before notes: a part of a name.
void BM_OverviewSearchInNames(benchmark::State &state) { filterBy(state, QStringLiteral("ова")); }
void BM_OverviewFilterByTag(benchmark::State &state) { filterBy(state, QStringLiteral("#аренда")); }
void BM_OverviewSearchInNotes(benchmark::State &state) { filterBy(state, QStringLiteral("летом")); }
void BM_OverviewTagAndSearch(benchmark::State &state) { filterBy(state, QStringLiteral("#следить ростом")); }

void BM_OverviewReadsNotes(benchmark::State &state)
{
    Noted &n = noted();
    for (auto _ : state)
        n.model->setNotes(n.library.get());
    state.counters["noted"] = static_cast<double>(n.library->allNotes().size());
}

} // namespace

BENCHMARK(BM_OverviewSearchInNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewFilterByTag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewSearchInNotes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewTagAndSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewReadsNotes)->Unit(benchmark::kMillisecond);
