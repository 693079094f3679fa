#pragma once
// A season's progress tables (the squad's date by date, the ranking of its
// players) built on a worker thread, so that the window goes on answering
// while a big season is walked: a stop on request (the core asks for it
// every few hundred players), and a new build, or a new season's load,
// ends the one under way. Only the last build started ever reports.

#include "core/season.h"
#include "ui/models/progress_models.h"

#include <QFuture>
#include <QObject>

#include <memory>
#include <stop_token>
#include <vector>

namespace squadlens::ui {

class ProgressBuilder : public QObject {
    Q_OBJECT
public:
    explicit ProgressBuilder(QObject *parent = nullptr);
    // Stops a build under way and waits for its thread.
    ~ProgressBuilder() override;

    // Builds the tables of `season`; one under way is stopped first.
    void build(std::shared_ptr<const Season> season);
    // Stops the build under way, if any: `cancelled` at once.
    void cancel();
    // A build was started and has not reported yet.
    bool building() const { return m_building; }
    // The season of the build under way or of the last one built.
    const std::shared_ptr<const Season> &season() const { return m_season; }
    // Waits for every worker, for the tests and the benchmarks.
    void waitForWorkers();

signals:
    void started();
    void built(std::shared_ptr<const squadlens::Season> season,
               std::shared_ptr<const squadlens::ui::SeasonProgressTables> tables);
    void cancelled();

private:
    std::stop_source m_stop;
    unsigned m_generation = 0;
    bool m_building = false;
    std::shared_ptr<const Season> m_season;
    std::vector<QFuture<void>> m_workers;
};

} // namespace squadlens::ui
