#pragma once
// The main window: the strip for choosing the two team files, the start
// screen, and the result pages that cover it from the first comparison on.
//
// The comparison state lives in the core (Analysis); the window's handlers
// call it inside the top-level error report and then show what it left:
// labels, hidden fields, chooser and tables, whose models are reset once per
// choice. Controls carry their design names as object names.

#include "core/analysis.h"
#include "ui/platform/anchors.h"
#include "ui/platform/busy_cursor.h"

#include <QCursor>
#include <QWidget>

class QScrollArea;

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QFrame;
class QLineEdit;
class QListView;
class QToolButton;
class TCellForm;

namespace squadlens::store {
class Library;
} // namespace squadlens::store

namespace squadlens::platform {
class Label;
class LinesModel;
class LinkLabel;
class OpenDialog;
class PageControl;
class StringGrid;
} // namespace squadlens::platform

namespace squadlens::ui {
class AboutPage;
class ComparisonModel;
class HistoryPage;
enum class HistoryTable : int;
class OverviewPage;
class PlayersPage;
class RosterModel;
class RosterPage;
class SkillsModel;
class SkillsPage;
class SummaryModel;
class SummaryPage;
class NotesEditor;
class SummaryStripLabel;
class WindowChoices;
} // namespace squadlens::ui

// The result pages in tab order, those of the window's design by their
// design names: the skills (TabSheet1), the rating (TabSheet2), the value
// (TabSheet3) and the salaries (TabSheet6); then the overview, the players
// side by side and the history, which the design does not have; the
// rosters (TabSheet5, never shown) and About (TabSheet4).
enum class Page { TabSheet1, TabSheet2, TabSheet3, TabSheet6, Overview, PlayersSideBySide, History, TabSheet5, TabSheet4 };

// The addresses behind the link labels.
inline constexpr const char *kSiteUrl = "https://www.f-vantor.ru";
inline constexpr const char *kAuthorUrl = "https://www.f-vantor.ru/manager/squadlens";

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The result area (the pages, their tables, the About page) is hidden
    // until the first comparison; the program builds it once the window has
    // painted, so the first frame comes sooner. Built at once otherwise.
    enum class Start { Whole, ResultAreaAfterFirstPaint };
    explicit TForm1(squadlens::Analysis &analysis, QWidget *parent = nullptr, Start start = Start::Whole);
    ~TForm1() override;

    squadlens::Analysis &analysis() { return m_analysis; }

    // Files named on the command line: the first is chosen for the start of
    // the period, the second for its end, as through the "..." buttons.
    void openFiles(const QStringList &paths);

    // The source-data window that SpeedButton1 shows.
    // Its tables take the window's zoom.
    void setCellForm(TCellForm *cellForm);
    // Builds the result area now if it is not built yet.
    void ensureResultArea();

    // What the last run left, brought back: the window's size, place and
    // state, the tables' zoom and the folder of Save now; the overview's
    // sort and filters and the History page's ticks once the pages are built.
    void restoreSession();
    // On start, once the window is up: the files named on the command line;
    // or else the start and end files and the season folder the last run
    // left, those that still exist (a missing one is left out, with no
    // message), and the page the last run showed.
    void openStartFiles(const QStringList &commandLine);
    // Writes what the window remembers; done on destruction too.
    void saveSession();
    // "Поменять местами": the end file becomes the start file and the
    // start file the end file, compared again. Only when both are loaded.
    void swapSides();
    // The tables' zoom, in steps from the design size.
    int tableZoom() const { return m_zoom; }
    void setTableZoom(int steps);

public slots:
    void openOldFileButtonClick();
    void openNewFileButtonClick();
    void FillButtonClick();
    void ComboBox3Change(int index);
    void PageControl1Change();
    void Label21Click();
    void Label12Click();
    void SpeedButton1Click();
    // Ctrl+S: the comparison as a report; Ctrl+P: the page on screen printed.
    void SaveReportClick();
    void PrintClick();

    // Ctrl+H: the History page, and its folder dialog.
    void HistoryClick();
    // The card of the player of pairing row `pairingRow` (a double click on
    // a summary page's or the overview's row): the skills page with him.
    void openPlayerCard(int pairingRow);
    // Ctrl+Shift+P in the overview: the players of its selected rows side
    // by side, two to four of them; more are refused with a message.
    void ComparePlayersClick();
    // The card's "Сравнить с…": a chooser of one to three more players.
    void CompareWithClick(int pairingRow);
    // The "Сравнение игроков" page with the players of pairing rows `rows`.
    void showPlayers(std::vector<int> rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The players' tab shown or hidden, the tab bar scrolling while it is there.
    void showPlayersTab(bool shown);
    void showResultArea();
    void setActivePage(Page page);
    void setTabHighlighted(Page page, bool highlighted);

    void buildTopStrip();
    void buildStartScreen();
    void buildResultArea();
    void buildHiddenControls();
    void FormCreate();
    void buildShortcuts();
    // Shows page `index` as the user choosing its tab would.
    void showPage(int index);
    // The next (1) or previous (-1) page whose tab is shown.
    void stepPage(int step);
    void resultAreaCursors();

    void openFileButtonClick(squadlens::Side side);
    // A file dropped on a row of the top strip.
    void fileDropped(squadlens::Side side, const QString &path);
    // Runs the file choice of a side with the file `pick` gives (none: cancelled).
    void chooseFile(squadlens::Side side, const std::function<std::optional<QString>()> &pick);
    // Whether a run that also reads `chosenFile` takes long enough for the
    // wait cursor.
    bool expectLongRun(const QString &chosenFile) const;
    // Runs a handler in the top-level error report.
    void runHandler(const std::function<void()> &handler);
    // Shows what a choice or comparison left, then its messages and error.
    void present(const squadlens::ChoiceOutcome &outcome);
    // Labels, hidden fields and dialogs' marks of both sides.
    void showSides();
    // Every table and the chooser, reset to the comparison shown now, with
    // the chooser's first player on the skills page.
    void showComparison();
    // Where the first player's table stopped after a comparison, reported
    // after the comparison's own messages.
    std::optional<squadlens::Error> m_playerFailure;

    // The overview page and the summary strip over the result pages.
    void buildOverviewPage();
    void showOverview();
    void overviewPageChange();
    // The History page: a season's dates, two of which are compared as the
    // "..." buttons compare two files.
    void buildHistoryPage();
    void compareSnapshots(const QString &olderFile, const QString &newerFile);
    // Whether the History page is the one in view: Ctrl+S and Ctrl+P act on its season.
    bool historyInView() const;
    // The same for the "Сравнение игроков" page: they act on its table.
    bool playersInView() const;
    void savePlayers();
    // The players page, and the overview's action that fills it.
    void buildPlayersPage();
    void overviewSelectionChanged();
    squadlens::ui::PlayersPage *m_playersPage = nullptr;
    QAction *ActionComparePlayers = nullptr;
    void saveSeason();
    // One of the History page's progress tables, as csv.
    void saveHistoryTable(squadlens::ui::HistoryTable table);
    // The save dialog's start: `name` in the folder saved to last (home at first).
    QString suggestedFile(const QString &name) const;
    QString m_saveFolder;
    squadlens::ui::HistoryPage *m_historyPage = nullptr;

    // The recent files, the swap and the zoom; the strip's menus.
    void buildSessionControls();
    // The files of both sides as last chosen, kept after a choice: a side
    // not loaded keeps none.
    void rememberSides(squadlens::Side chosenSide, const QString &chosen, bool recent);
    void restorePageStates();
    QString m_sideFile[2];
    bool m_restorePages = false;
    int m_zoom = 0;
    // The context menus of the strip's rows (their "..." buttons too):
    // choosing a file, the recent files for that row's side, the swap.
    QMenu *m_stripMenu[2] = {};
    QAction *ActionSwap = nullptr;

    squadlens::Analysis &m_analysis;
    squadlens::platform::Anchors m_anchors;
    // Set at start, cleared by the first comparison: it chooses the page.
    bool m_firstRun = true;
    // The wait cursor of the handler running now, if it is a long one.
    std::optional<squadlens::platform::BusyCursor> m_busy;
    TCellForm *m_cellForm = nullptr;

    // The scroll area that fills the window, and the canvas in it that
    // holds every control: the window's design size at least.
    QScrollArea *m_scroll;
    QWidget *m_canvas;
    QFrame *Panel1, *Panel3, *Panel4 = nullptr;
    squadlens::platform::Label *Label3, *LabelOF, *Label4, *LabelNF;
    QToolButton *openOldFileButton, *openNewFileButton;
    squadlens::platform::Label *Label22;
    squadlens::platform::LinkLabel *Label21, *Label24, *Label8 = nullptr, *Label12 = nullptr;
    squadlens::platform::PageControl *PageControl1 = nullptr;
    squadlens::ui::SummaryStripLabel *SummaryStrip = nullptr;
    // The pages, in tab order; built with the result area.
    squadlens::ui::SkillsPage *m_skillsPage = nullptr;
    squadlens::ui::SummaryPage *m_ratingPage = nullptr, *m_valuePage = nullptr, *m_salaryPage = nullptr;
    squadlens::ui::OverviewPage *m_overviewPage = nullptr;
    squadlens::ui::RosterPage *m_rosterPage = nullptr;
    squadlens::ui::AboutPage *m_aboutPage = nullptr;
    QAction *ActionSaveReport = nullptr, *ActionPrint = nullptr;
    // The colour scheme and the forum markup, chosen from the window's menu.
    squadlens::ui::WindowChoices *m_choices = nullptr;
    // Every table of the pages copies its rows for a forum.
    void addForumCopies();

public:
    // The library of notes and tags the window opened at start (in the
    // desktop's data folder); it may be not ready (see store::Library).
    squadlens::store::Library &library() { return *m_library; }

private:
    // The library opened at start, and what the window says when it is not
    // ready (in the window's language).
    std::unique_ptr<squadlens::store::Library> m_library;
    QString libraryProblem() const;
    // "Начать новую библиотеку": after the user agrees, the old file is set
    // aside and a new library opened.
    void startNewLibrary();
    QAction *ActionNewLibrary = nullptr, *ActionNotes = nullptr;
    // Under the pages, the chosen player's note and tags, while the skills
    // page is in view and the editor is asked for (ActionNotes).
    squadlens::ui::NotesEditor *m_notesEditor = nullptr;
    void showNotesEditor();
    // The tables' models, made with the window, before its pages are built
    // (the hidden list of ids reads the skills model's comparison).
    squadlens::ui::SkillsModel *m_skillsModel;
    squadlens::ui::SummaryModel *m_ratingModel, *m_valueModel, *m_salaryModel;
    squadlens::ui::RosterModel *m_rosterModel;
    // The About page's hidden path fields.
    QLineEdit *openOldFilePath = nullptr, *openNewFilePath = nullptr;
    QCursor m_arrowCursor, m_handCursor;
    squadlens::platform::Label *L1, *L2, *TID1, *TID2;
    QListView *ListBox1;
    squadlens::platform::LinesModel *m_idModel;
    QToolButton *SpeedButton1;
    squadlens::platform::OpenDialog *openOldFileDialog, *openNewFileDialog;
};
