// A folder of up to six snapshots from one input (split at "@@@@"; a piece
// that starts as a zip archive does is named .zip, any other .dat), loaded
// as a season and written in every history format. Whatever the files hold:
// the season is consistent (every player's dates in order, each date's rows
// his), holds no number that is not finite, leaves nothing unpacked behind,
// and lists every file it leaves out.

#include "tests/fuzz/fuzz_files.h"
#include "core/season.h"
#include "core/season_progress.h"
#include "report/writers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace squadlens;

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool finite(const std::optional<long double> &n) { return !n || std::isfinite(static_cast<float>(*n)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const fs::path &dir = fuzz::workFolder("season");
    const fs::path season = dir / "season", scratch = dir / "scratch";
    fs::remove_all(season);
    fs::remove_all(scratch);
    fs::create_directories(season);
    fs::create_directories(scratch);

    std::size_t files = 0;
    for (std::size_t from = 0; files < 6;) {
        const auto mark = input.find("@@@@", from);
        const std::string_view piece = input.substr(from, mark == std::string_view::npos ? std::string_view::npos
                                                                                         : mark - from);
        const bool zip = piece.substr(0, 4) == std::string_view("PK\x03\x04", 4);
        fuzz::writeFile(season / ("f" + std::to_string(files) + (zip ? ".zip" : ".dat")), piece);
        ++files;
        if (mark == std::string_view::npos)
            break;
        from = mark + 4;
    }

    std::vector<std::string> paths = seasonFiles(season.string());
    // The first file twice: it is left out once, as the same file.
    paths.push_back(paths.front());
    SeasonLoadOptions options;
    options.scratchFolder = scratch.string();
    const std::optional<Season> loaded = loadSeason(paths, options);
    check(loaded.has_value());
    const Season &s = *loaded;
    check(s.snapshots().size() + s.leftOut().size() == paths.size());
    check(fs::is_empty(scratch)); // nothing unpacked stays

    for (std::size_t k = 0; k < s.snapshots().size(); ++k) {
        const SeasonSnapshot &snapshot = s.snapshots()[k];
        check(k == 0 || s.snapshots()[k - 1].dateKey < snapshot.dateKey);
        check(!snapshot.averageRating || std::isfinite(*snapshot.averageRating));
        check(std::isfinite(snapshot.ratingSum));
        int rows = 0;
        for (int r = 0; r < s.rowCount(static_cast<int>(k)); ++r, ++rows) {
            int player = -1;
            const SeriesPoint point = s.row(static_cast<int>(k), r, player);
            check(player >= 0 && player < static_cast<int>(s.players().size()));
            check(finite(point.rating.number));
            const auto at = s.pointAt(player, static_cast<int>(k));
            check(at && at->rating.text == point.rating.text && at->value.text == point.value.text);
        }
        check(rows == snapshot.players - snapshot.untrackedPlayers - snapshot.repeatedIds);
    }
    for (std::size_t p = 0; p < s.players().size(); ++p) {
        const SeasonPlayer &player = s.players()[p];
        check(s.findPlayer(player.id) == static_cast<int>(p));
        const std::vector<SeriesPoint> series = s.series(static_cast<int>(p));
        check(static_cast<int>(series.size()) == player.snapshotCount && !series.empty());
        check(series.front().snapshot == player.firstSnapshot && series.back().snapshot == player.lastSnapshot);
        for (std::size_t k = 1; k < series.size(); ++k) {
            check(series[k - 1].snapshot < series[k].snapshot);
            const std::string growth = ratingGrowthText(series[k - 1].rating, series[k].rating);
            check(growth.find("INF") == std::string::npos && growth.find("NAN") == std::string::npos);
            (void)figureChange(series[k - 1].value, series[k].value);
        }
    }
    // The numbers a walk reads are those of the series; the ranking holds
    // no number that is not finite.
    const std::vector<RankingRow> ranking = seasonRanking(s);
    check(ranking.size() == s.players().size() && squadProgress(s).size() == s.snapshots().size());
    for (std::size_t p = 0; p < s.players().size(); ++p) {
        const std::vector<SeriesPoint> series = s.series(static_cast<int>(p));
        std::size_t k = 0;
        s.forEachPoint(static_cast<int>(p), [&](const PointNumbers &n) {
            check(k < series.size() && n.snapshot == series[k].snapshot && n.rating == series[k].rating.number &&
                  n.value == series[k].value.number && n.salary == series[k].salary.number);
            for (std::size_t j = 0; j < n.skills.size(); ++j)
                check(n.skills[j] == series[k].skills[j].number);
            ++k;
        });
        check(k == series.size());
        const RankingRow &r = ranking[p];
        check(r.pointsGained >= 0 && r.pointsLost <= 0 && r.weeks >= 0 && std::isfinite(r.pointsPerWeek));
        check(!r.ratingChange || std::isfinite(*r.ratingChange));
    }
    for (const SquadPoint &point : s.squadSeries())
        check(averageRatingText(point.averageRating).find("INF") == std::string::npos);

    std::ostringstream out;
    report::writeHistoryText(s, out);
    report::writeHistoryTsv(s, out);
    report::writeHistoryCsv(s, out);
    report::writeHistoryHtml(s, out);
    report::writeProgressText(s, out);
    report::writeProgressTsv(s, out);
    report::writeProgressCsv(s, out);
    report::writeProgressHtml(s, out);
    return 0;
}
