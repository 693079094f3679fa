#pragma once
// The window's "История" page: a season of snapshots loaded from a folder
// (or from team files dropped on it) on a worker thread, the list of its
// dates with the files left out below, any two dates compared as the "..."
// buttons compare two files, and charts over the dates: a chosen player's
// rating, value, salary and skills, and the squad's averages and totals.
// Then the training progress: the chosen player's figures date by date with
// each change, the squad's skill points gained and lost by line, and the
// season's ranking of every player, both built on a worker thread. A folder
// of several clubs' files offers its clubs to choose from.
//
// The page knows nothing of the comparison: two dates chosen become a
// request to the window, which runs it as it runs any other.

#include "core/season.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QPrinter;
class QComboBox;
class QCursor;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace squadlens::platform {
class FrozenColumnGrid;
class LineChart;
class StringGrid;
} // namespace squadlens::platform

namespace squadlens::ui {

class PlayerProgressModel;
class ProgressBuilder;
class RankingModel;
class SeasonLoader;
class SeasonPlayersModel;
class SquadProgressModel;
class TextRowsModel;
struct SeasonProgressTables;

// The History page's progress tables (HistoryPage::Table).
enum class HistoryTable : int { PlayerProgress, SquadProgress, Ranking };
enum class TableFormat;

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPage(QWidget *parent = nullptr);
    ~HistoryPage() override;

    // The folder dialog: shown modally from `start`; the folder chosen, or
    // nothing when cancelled. Replaceable, so tests answer it.
    using FolderDialog = std::function<std::optional<QString>(QWidget *parent, const QString &start)>;
    void setFolderDialog(FolderDialog dialog) { m_folderDialog = std::move(dialog); }
    // Where archives are unpacked, asked as each load starts.
    void setScratchFolder(std::function<std::string()> folder);
    // The arrow over the page and the hand over what is clicked.
    void setCursors(const QCursor &arrow, const QCursor &hand);

    // "Открыть папку…": the dialog, then the folder's load.
    void openFolder();
    // A load on the worker thread; one under way is stopped first. `club`:
    // the id of the club whose season to load (Windows-1251), none for the
    // club most files are of.
    void loadFolder(const QString &folder, std::optional<std::string> club = {});
    void loadFiles(const QStringList &files, std::optional<std::string> club = {});
    // The club chosen in the clubs' list of the season shown, if one was.
    const std::optional<std::string> &chosenClub() const { return m_club; }
    void cancelLoad();
    bool loading() const;
    // Waits until no worker is left running (the tests, the benchmarks).
    void waitForWorkers();

    // The season shown, if any.
    const std::shared_ptr<const Season> &season() const { return m_season; }
    // Fills the page with a season, as a load does when it ends.
    void showSeason(std::shared_ptr<const Season> season);
    // Shows the charts of a player of the season (an index into its
    // players()), as choosing him in the list does; -1: none.
    void showPlayer(int player);
    int shownPlayer() const { return m_player; }
    // The id of the player shown, if any.
    std::optional<std::int32_t> shownPlayerId() const;
    // The skills ticked for his chart: bit k for skill k.
    std::uint32_t tickedSkills() const;
    void setTickedSkills(std::uint32_t skills);
    // The folder of the season loaded last (or of its files).
    QString lastFolder() const { return m_lastFolder; }
    // The sub-pages: the dates, a player, the squad, the progress, the
    // season's ranking.
    enum class View { Snapshots, Player, Squad, Progress, Ranking };
    void setView(View view);
    View view() const;
    // Prints the sub-page in view: the dates table (and the files left out)
    // or the progress tables as tables, a player's or the squad's charts as
    // they are drawn.
    void print(QPrinter &printer) const;

    // The progress tables, each saved as csv as it is shown.
    using Table = HistoryTable;
    // The table of the sub-page in view (of the progress view's two, the
    // squad's when it has the focus); none on the other sub-pages.
    std::optional<Table> tableInView() const;
    // A file name for it: the club, the player, the dates.
    QString tableFileName(Table table) const;
    // Why it cannot be saved now (no player chosen, still being built), or
    // nothing when it can.
    std::optional<QString> cannotSave(Table table) const;
    // Writes it as html or csv (ui/export.h's saveTable); throws what that
    // throws.
    void saveTable(Table table, TableFormat format, const QString &file) const;
    // The ranking is being built on its worker.
    bool buildingProgress() const;
signals:
    // Two dates chosen: the files of the earlier and of the later one.
    void compareRequested(const QString &olderFile, const QString &newerFile);
    // A season was put on the page.
    void seasonShown();
    // A table's save button was pressed: the window asks where.
    void saveTableRequested(squadlens::ui::HistoryTable table);

private:
    void build();
    QWidget *buildSnapshotsView();
    QWidget *buildPlayerView();
    QWidget *buildSquadView();
    QWidget *buildProgressView();
    QWidget *buildRankingView();
    // The progress tables of the season shown, built when a view needs them.
    void ensureProgress();
    void progressStarted();
    void progressBuilt(std::shared_ptr<const Season> season, std::shared_ptr<const SeasonProgressTables> tables);
    void progressCancelled();
    void showProgressState();
    void drawProgress();
    void rankingRowOpened(const QModelIndex &index);
    void showClubs();
    void clubChosen(int index);
    // The skills' boxes show the swatch of the line each one ticked draws.
    void markSkillLines();
    void loadStarted();
    void loadProgress(int done, int total);
    void loadFailed(const QString &error);
    void loadCancelled();
    void showStatus(const QString &text, bool error);
    void snapshotSelectionChanged();
    void compareSelected();
    // The two selected dates, earlier first, if exactly two are selected.
    std::optional<std::pair<int, int>> selectedPair() const;
    void playerFilterChanged();
    void playerRowChanged();
    void skillTicked();
    void drawPlayer();
    void drawSquad();
    void tickSkillsOf(char group);

    std::unique_ptr<SeasonLoader> m_loader;
    std::unique_ptr<ProgressBuilder> m_builder;
    FolderDialog m_folderDialog;
    QString m_lastFolder;
    // What was loaded last, to load another club of it: a folder, or files.
    QString m_sourceFolder;
    QStringList m_sourceFiles;
    std::optional<std::string> m_club;
    std::shared_ptr<const Season> m_season;
    int m_player = -1;
    char m_tickedGroup = 0;
    // The skill names and the status line in the scheme's colours.
    void colourSkillBoxes();
    void colourStatus();
    bool m_statusIsError = false;

    QPushButton *m_openButton, *m_cancelButton;
    QComboBox *m_clubs;
    QLabel *m_status;
    QProgressBar *m_progress;
    QTabWidget *m_views;
    // Dates.
    TextRowsModel *m_snapshotsModel, *m_leftOutModel;
    platform::StringGrid *m_snapshots, *m_leftOut;
    QLabel *m_leftOutLabel;
    QPushButton *m_compareButton;
    // A player.
    SeasonPlayersModel *m_playersModel;
    QLineEdit *m_search;
    QComboBox *m_group;
    platform::StringGrid *m_players;
    QLabel *m_playerTitle;
    platform::LineChart *m_rating, *m_value, *m_salary, *m_skills;
    std::array<QCheckBox *, kSkillCount> m_skillBoxes{};
    // The squad.
    platform::LineChart *m_squadRating, *m_squadValue, *m_squadSalary, *m_squadPlayers;
    // The progress.
    PlayerProgressModel *m_playerProgressModel;
    SquadProgressModel *m_squadProgressModel;
    platform::FrozenColumnGrid *m_playerProgress, *m_squadProgress;
    QLabel *m_progressTitle, *m_squadProgressTitle;
    QPushButton *m_playerProgressSave, *m_squadProgressSave;
    // The season's ranking.
    RankingModel *m_rankingModel;
    platform::FrozenColumnGrid *m_ranking;
    QComboBox *m_rankingLine;
    QLabel *m_rankingStatus;
    QProgressBar *m_rankingBusy;
    QPushButton *m_rankingSave;
};

} // namespace squadlens::ui
