#include "ui/progress_builder.h"

#include <QtConcurrent/QtConcurrentRun>

namespace squadlens::ui {

ProgressBuilder::ProgressBuilder(QObject *parent) : QObject(parent) {}

ProgressBuilder::~ProgressBuilder()
{
    m_stop.request_stop();
    waitForWorkers();
}

void ProgressBuilder::waitForWorkers()
{
    for (QFuture<void> &w : m_workers)
        w.waitForFinished();
    m_workers.clear();
}

void ProgressBuilder::cancel()
{
    m_stop.request_stop();
    ++m_generation;
    if (!m_building)
        return;
    m_building = false;
    m_season.reset();
    emit cancelled();
}

void ProgressBuilder::build(std::shared_ptr<const Season> season)
{
    // The build under way, if any, ends at its next few hundred players;
    // what it leaves is not this build's.
    m_stop.request_stop();
    m_stop = std::stop_source();
    const unsigned generation = ++m_generation;
    m_building = true;
    m_season = season;
    std::erase_if(m_workers, [](const QFuture<void> &w) { return w.isFinished(); });
    emit started();
    m_workers.push_back(QtConcurrent::run([this, generation, season = std::move(season), stop = m_stop.get_token()] {
        // Only memory can fail a walk over numbers; a build that runs out
        // of it shows nothing, as a stopped one.
        std::shared_ptr<const SeasonProgressTables> tables;
        try {
            if (auto built = buildSeasonProgress(*season, stop))
                tables = std::make_shared<const SeasonProgressTables>(std::move(*built));
        } catch (...) {
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, season, tables] {
                if (generation != m_generation || !m_building)
                    return; // stopped, or followed by another build
                m_building = false;
                if (tables)
                    emit built(season, tables);
                else
                    emit cancelled();
            },
            Qt::QueuedConnection);
    }));
}

} // namespace squadlens::ui
