#pragma once
// A season loaded on a worker thread, so that the window goes on answering
// while the files are read: progress as each file is taken, a stop on
// request (the core asks for it between files), and a new load that ends
// the one under way. Only the last load started ever reports; what a
// stopped one leaves is dropped.

#include "core/season.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace squadlens::ui {

class SeasonLoader : public QObject {
    Q_OBJECT
public:
    explicit SeasonLoader(QObject *parent = nullptr);
    // Stops a load under way and waits for its thread, which the core lets
    // go at the next file.
    ~SeasonLoader() override;

    // Where archives are unpacked, asked on the window's thread as each load
    // starts (empty: the core's default folder).
    void setScratchFolder(std::function<std::string()> folder) { m_scratch = std::move(folder); }

    // The team files of a folder (seasonFiles), or the given files, as a
    // season of club `club` (Windows-1251, as its files hold its id); none:
    // the club most files are of.
    void loadFolder(const QString &folder, std::optional<std::string> club = {});
    void loadFiles(const QStringList &files, std::optional<std::string> club = {});
    // Stops the load under way, if any: `cancelled` at once.
    void cancel();

    // A load was started and has not reported yet.
    bool loading() const { return m_loading; }
    // Some worker is still running (a stopped load that has not noticed yet).
    bool working() const;
    // Waits for every worker, for the tests and the benchmarks.
    void waitForWorkers();

signals:
    void started();
    // Files taken of `total`; once with done = 0 before the first.
    void progress(int done, int total);
    void loaded(std::shared_ptr<const squadlens::Season> season);
    // What stopped the load (UTF-8 from the core): a folder that could not
    // be read, or no memory left.
    void failed(const QString &error);
    void cancelled();

private:
    struct Result {
        std::shared_ptr<const Season> season;
        QString error;
    };
    void start(std::function<std::vector<std::string>()> files, std::optional<std::string> club);
    void finished(unsigned generation, const Result &result);

    std::function<std::string()> m_scratch;
    std::stop_source m_stop;
    unsigned m_generation = 0;
    bool m_loading = false;
    std::vector<QFuture<void>> m_workers;
};

} // namespace squadlens::ui
