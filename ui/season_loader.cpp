/*
 * Runs each season load on a QtConcurrent worker and reports back on the loader's own thread
 * through queued calls. start() stops the previous load's token, makes a fresh stop_source and
 * bumps m_generation. Each queued report carries the generation it began with and is dropped
 * unless it still matches while m_loading is set. Finished futures are pruned at each start, and
 * the rest are waited for in waitForWorkers and on destruction.
 */
#include "ui/season_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <new>

namespace squadlens::ui {
namespace {

// QFile::encodeName gives the file system's 8-bit form of the path, which is the form the core is
// handed.
std::string localPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

SeasonLoader::SeasonLoader(QObject *parent) : QObject(parent) {}

SeasonLoader::~SeasonLoader()
{
    m_stop.request_stop();
    waitForWorkers();
}

// Any unfinished future counts, including a stopped or replaced load, so this can be true while
// loading() is false.
bool SeasonLoader::working() const
{
    for (const QFuture<void> &w : m_workers)
        if (!w.isFinished())
            return true;
    return false;
}

void SeasonLoader::waitForWorkers()
{
    for (QFuture<void> &w : m_workers)
        w.waitForFinished();
    m_workers.clear();
}

void SeasonLoader::loadFolder(const QString &folder, std::optional<std::string> club)
{
    const std::string path = localPath(folder);
    // The folder is listed inside the lambda, so seasonFiles runs on the worker rather than on the
    // caller's thread.
    start([path] { return seasonFiles(path); }, std::move(club));
}

void SeasonLoader::loadFiles(const QStringList &files, std::optional<std::string> club)
{
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(files.size()));
    for (const QString &f : files)
        paths.push_back(localPath(f));
    start([paths] { return paths; }, std::move(club));
}

void SeasonLoader::cancel()
{
    // With nothing loading there is no signal and the generation stays unchanged.
    if (!m_loading)
        return;
    m_stop.request_stop();
    // The new generation makes the stopped worker's result, and any progress still queued, be
    // dropped on arrival.
    ++m_generation;
    m_loading = false;
    emit cancelled();
}

void SeasonLoader::start(std::function<std::vector<std::string>()> files, std::optional<std::string> club)
{
    // The load under way, if any, ends at its next file; what it leaves is
    // not this load's.
    m_stop.request_stop();
    m_stop = std::stop_source();
    const unsigned generation = ++m_generation;
    m_loading = true;
    // Only finished futures go; a stopped load still running stays listed so it can still be
    // waited for.
    std::erase_if(m_workers, [](const QFuture<void> &w) { return w.isFinished(); });

    SeasonLoadOptions options;
    options.stop = m_stop.get_token();
    options.club = std::move(club);
    emit started();
    if (m_scratch) {
        // A scratch folder that cannot be made ends the load with its error
        // shown, never with the page left loading.
        QString error;
        try {
            options.scratchFolder = m_scratch();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = tr("Сезон не загружен: неизвестная ошибка");
        }
        if (!error.isEmpty()) {
            m_loading = false;
            emit failed(error);
            return;
        }
    }
    // The worker calls this; each call is posted to the loader's thread and emitted only if this
    // load is still the current one.
    options.progress = [this, generation](int done, int total) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, total] {
                if (generation == m_generation && m_loading)
                    emit progress(done, total);
            },
            Qt::QueuedConnection);
    };
    m_workers.push_back(QtConcurrent::run([this, generation, files = std::move(files), options = std::move(options)] {
        Result result;
        // Nothing may leave a worker: what stops the load is reported.
        try {
            // files() runs here on the worker, so a folder listing that throws is caught below
            // like any other failure.
            std::optional<Season> season = loadSeason(files(), options);
            // An empty optional without an exception leaves both fields empty, which finished()
            // reports as cancelled.
            if (season)
                result.season = std::make_shared<const Season>(std::move(*season));
        } catch (const std::bad_alloc &) {
            result.error = tr("Недостаточно памяти, чтобы загрузить сезон");
        } catch (const std::exception &e) {
            result.error = QString::fromUtf8(e.what());
        } catch (...) {
            result.error = tr("Сезон не загружен: неизвестная ошибка");
        }
        QMetaObject::invokeMethod(
            this, [this, generation, result] { finished(generation, result); }, Qt::QueuedConnection);
    }));
}

void SeasonLoader::finished(unsigned generation, const Result &result)
{
    if (generation != m_generation || !m_loading)
        return; // stopped, or followed by another load
    m_loading = false;
    // An error wins over a season; the error text is checked first.
    if (!result.error.isEmpty())
        emit failed(result.error);
    else if (result.season)
        emit loaded(result.season);
    else
        emit cancelled(); // a stop nobody here asked for
}

} // namespace squadlens::ui
