#include "ui/Mainunit.h"

#include "core/cell_texts.h"
#include "core/error.h"
#include "core/language.h"
#include "core/paint_rules.h"
#include "core/side_by_side.h"
#include "core/texts.h"
#include "report/output.h"
#include "ui/Cellunit.h"
#include "ui/about_page.h"
#include "ui/design_parts.h"
#include "ui/export.h"
#include "ui/forum_copy.h"
#include "ui/history_page.h"
#include "ui/models/result_models.h"
#include "ui/notes_editor.h"
#include "ui/models/player_keys.h"
#include "store/library.h"
#include "ui/overview_page.h"
#include "ui/models/overview_model.h"
#include "ui/models/side_by_side_model.h"
#include "ui/platform/frozen_grid.h"
#include "ui/player_card.h"
#include "ui/players_chooser.h"
#include "ui/players_page.h"
#include "ui/roster_page.h"
#include "ui/skills_page.h"
#include "ui/summary_page.h"
#include "ui/platform/anchors.h"
#include "ui/platform/busy_cursor.h"
#include "ui/platform/colours.h"
#include "ui/platform/error_report.h"
#include "ui/platform/file_drop.h"
#include "ui/platform/fonts.h"
#include "ui/platform/label.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/page_control.h"
#include "ui/platform/settings.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/system.h"
#include "ui/platform/text_models.h"
#include "ui/summary_strip.h"
#include "ui/window_choices.h"

#include <QAction>
#include <QComboBox>
#include <QPrinter>
#include <QTextDocument>
#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace squadlens;
using squadlens::platform::designFont;
using squadlens::platform::Label;
using squadlens::platform::LinkLabel;
using squadlens::platform::StringGrid;
using squadlens::ui::image;
using squadlens::ui::kAllEdges;
using squadlens::ui::label;
using squadlens::ui::labelAt;
using squadlens::ui::linkStyle;
using squadlens::ui::named;
using squadlens::ui::resourcePicture;
using squadlens::ui::TitleBlock;
using squadlens::ui::whitePanel;

namespace {

constexpr int kClientWidth = 482;
constexpr int kClientHeight = 534;
// The least the window can be made; below the design size it scrolls. Even
// at twice the scale it fits a 1366x768 screen.
constexpr int kLeastWidth = 320;
constexpr int kLeastHeight = 240;
// Room kept for the window's title bar when it starts on a small screen.
constexpr int kTitleRoom = 40;
// The top strip's two rows, start of the period above end of the period.
constexpr int kStripRowSplit = 25;

QString utf8(const std::string &text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The title of a box that tells the user something, in the window's language.
QString warningTitle() { return utf8(std::string(say(texts::kWarningTitle))); }

} // namespace

TForm1::TForm1(Analysis &analysis, QWidget *parent, Start start)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_analysis(analysis), m_anchors(QSize(kClientWidth, kClientHeight))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Vantor Squadlens - ВФМ \"Вантор\""));
    // The controls stand on a canvas of the design size at least, in a
    // scroll area: grown, the strip and the pages grow with the window;
    // made smaller than the design (a small or scaled screen), the window
    // scrolls, so that it always fits its screen.
    m_scroll = named(new QScrollArea(this), "FormScroll");
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_canvas = named(new QWidget, "FormCanvas");
    m_canvas->setMinimumSize(kClientWidth, kClientHeight);
    m_scroll->setWidget(m_canvas);
    auto *formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(m_scroll);
    m_canvas->installEventFilter(this);
    setMinimumSize(kLeastWidth, kLeastHeight);
    setFont(designFont(11));
    // The scheme remembered comes before any control is built.
    m_choices = new ui::WindowChoices(this);
    m_library = std::make_unique<store::Library>(store::Library::defaultPath());
    if (m_library->open() != store::Library::State::Ready)
        platform::afterFirstPaint(m_canvas, [this] {
            platform::messageBox(libraryProblem(), warningTitle(), platform::BoxIcon::Information);
        });

    m_skillsModel = new ui::SkillsModel(this);
    m_ratingModel = new ui::SummaryModel(SummaryTable::Rating, this);
    m_valueModel = new ui::SummaryModel(SummaryTable::Value, this);
    m_salaryModel = new ui::SummaryModel(SummaryTable::Salary, this);
    m_rosterModel = new ui::RosterModel(this);

    m_anchors.anchor(image(m_canvas, "Image1", QRect(0, 0, 489, 553), ":/background.png", true), kAllEdges);
    buildTopStrip();
    buildStartScreen();
    buildHiddenControls();

    openOldFileDialog = named(new platform::OpenDialog(this), "openOldFileDialog");
    openNewFileDialog = named(new platform::OpenDialog(this), "openNewFileDialog");
    for (platform::OpenDialog *d : {openOldFileDialog, openNewFileDialog})
        d->Filter = tr("Файлы для Билда (*.zip,*.dat) (*.dat *.zip)");

    FormCreate();
    if (start == Start::Whole)
        ensureResultArea();
    else
        platform::afterFirstPaint(m_canvas, [this] { ensureResultArea(); });
    showSides();
    showComparison();

    // The design size, or what of it the screen has room for with the
    // window's title bar.
    QSize first(kClientWidth, kClientHeight);
    if (const QScreen *s = screen()) {
        const QRect room = s->availableGeometry().adjusted(0, 0, 0, -kTitleRoom);
        first = first.boundedTo(room.size()).expandedTo(minimumSize());
        // Shorter than the design: the scroll bar's width comes on top, so
        // that only the height scrolls.
        if (first.height() < kClientHeight)
            first.setWidth(std::min(room.width(), kClientWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
        resize(first);
        move(room.center() - QPoint(first.width() / 2, first.height() / 2 - kTitleRoom / 2));
    } else {
        resize(first);
    }
}

TForm1::~TForm1() { saveSession(); }

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::Resize)
        m_anchors.apply(m_canvas->size());
    return QWidget::eventFilter(watched, event);
}

void TForm1::buildTopStrip()
{
    Panel1 = whitePanel(m_canvas, "Panel1", QRect(5, 4, 473, 49));
    Panel1->setFont(designFont(7));

    Label3 = label(Panel1, "Label3", {}, QRect(4, 8, 239, 13));
    Label3->setFont(designFont(9));
    LabelOF = label(Panel1, "LabelOF", {}, QRect(248, 8, 196, 12));
    LabelOF->setFont(designFont(11));
    Label4 = label(Panel1, "Label4", {}, QRect(4, 30, 239, 13));
    LabelNF = label(Panel1, "LabelNF", {}, QRect(248, 30, 196, 13));
    LabelNF->setFont(designFont(11));
    for (Label *l : {Label3, Label4})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (Label *l : {LabelOF, LabelNF})
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);

    openOldFileButton = named(new QToolButton(Panel1), "openOldFileButton");
    openOldFileButton->setGeometry(447, 3, 23, 22);
    openNewFileButton = named(new QToolButton(Panel1), "openNewFileButton");
    openNewFileButton->setGeometry(447, 24, 23, 22);
    for (QToolButton *b : {openOldFileButton, openNewFileButton}) {
        b->setText(QStringLiteral("..."));
        // Reachable with Tab; Space or Enter presses them.
        b->setFocusPolicy(Qt::StrongFocus);
    }
    openOldFileButton->setToolTip(tr("Выбрать файл на начало периода (Ctrl+O)"));
    openNewFileButton->setToolTip(tr("Выбрать файл на конец периода (Ctrl+Shift+O)"));
    connect(openOldFileButton, &QToolButton::clicked, this, &TForm1::openOldFileButtonClick);
    connect(openNewFileButton, &QToolButton::clicked, this, &TForm1::openNewFileButtonClick);

    m_anchors.anchor(Panel1, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);
    for (QWidget *w : std::initializer_list<QWidget *>{Label3, Label4})
        m_anchors.anchor(w, Qt::LeftEdge | Qt::RightEdge);
    for (QWidget *w : std::initializer_list<QWidget *>{LabelOF, LabelNF, openOldFileButton, openNewFileButton})
        m_anchors.anchor(w, Qt::RightEdge);

    // A team file dropped on a row of the strip is chosen for that row's
    // side: the upper row is the start of the period, the lower its end.
    auto *drop = new platform::FileDrop(Panel1, {QStringLiteral(".dat"), QStringLiteral(".zip")},
                                        [](QPoint at) { return at.y() < kStripRowSplit ? 0 : 1; });
    connect(drop, &platform::FileDrop::dropped, this,
            [this](int row, const QString &path) { fileDropped(row == 0 ? Side::Old : Side::New, path); });
}

void TForm1::buildStartScreen()
{
    Panel3 = whitePanel(m_canvas, "Panel3", QRect(5, 60, 473, 465));
    // The logo first, so the labels lie over it.
    image(Panel3, "Image3", QRect(2, 56, 469, 401), ":/logo.png", false);
    const TitleBlock title(Panel3, "Label17", "Label18", "Label19", "Label22", 469);
    Label22 = title.version;

    Label21 = labelAt<LinkLabel>(Panel3, "Label21", QStringLiteral("www.f-vantor.ru"), QPoint(8, 447));
    linkStyle(Label21);
    auto *credit = labelAt(Panel3, "Label20", tr("Автор:"), QPoint(323, 447));
    credit->setFontColour(clGreen);
    Label24 = labelAt<LinkLabel>(Panel3, "Label24", QStringLiteral("Squadlens"), QPoint(392, 447));
    linkStyle(Label24);
    connect(Label21, &LinkLabel::clicked, this, &TForm1::Label21Click);
    connect(Label24, &LinkLabel::clicked, this, &TForm1::Label12Click);

    m_anchors.anchor(Panel3, kAllEdges);
    title.anchor(m_anchors, Panel3->findChild<QLabel *>(QStringLiteral("Image3")));
    m_anchors.anchor(Label21, Qt::LeftEdge | Qt::BottomEdge);
    m_anchors.anchor(credit, Qt::RightEdge | Qt::BottomEdge);
    m_anchors.anchor(Label24, Qt::RightEdge | Qt::BottomEdge);
}

void TForm1::buildResultArea()
{
    Panel4 = named(new QFrame(m_canvas), "Panel4");
    Panel4->setGeometry(5, 56, 473, 474);
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel4->setLineWidth(1);
    Panel4->setAutoFillBackground(true);
    Panel4->hide();
    m_anchors.anchor(Panel4, kAllEdges);

    PageControl1 = named(new platform::PageControl(Panel4), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::East);
    // The design's tabs fill the bar at the design size; the bar scrolls
    // only while the players' tab is there too (showPlayersTab).
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setElideMode(Qt::ElideNone);
    PageControl1->setDocumentMode(false);
    PageControl1->setFont(designFont(11));
    // The page control grows with the window and gives room to the strip
    // above it; each page's controls follow their page.
    auto *layout = new QVBoxLayout(Panel4);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    // The summary strip over the pages, while there is a comparison.
    SummaryStrip = named(new ui::SummaryStripLabel(Panel4), "SummaryStrip");
    SummaryStrip->setFont(designFont(11));
    layout->addWidget(SummaryStrip);
    layout->addWidget(PageControl1);
    m_notesEditor = new ui::NotesEditor(m_library.get(), Panel4);
    m_notesEditor->hide();
    // What the editor writes shows in the overview at once.
    connect(m_notesEditor, &ui::NotesEditor::saved, this, [this] {
        if (m_overviewPage)
            m_overviewPage->setLibrary(m_library.get());
        if (m_playersPage)
            m_playersPage->setLibrary(m_library.get());
    });

    m_skillsPage = new ui::SkillsPage(m_skillsModel);
    // The notes editor stands under the skills table, so the page control
    // keeps its height and every tab stays in view.
    m_skillsPage->setBottomWidget(m_notesEditor);
    PageControl1->addTab(m_skillsPage, tr("Скиллы"));
    connect(m_skillsPage, &ui::SkillsPage::playerChosen, this, &TForm1::ComboBox3Change);
    m_ratingPage = new ui::SummaryPage(m_ratingModel);
    PageControl1->addTab(m_ratingPage, tr("РУ"));
    m_valuePage = new ui::SummaryPage(m_valueModel);
    PageControl1->addTab(m_valuePage, tr("Стоимость"));
    m_salaryPage = new ui::SummaryPage(m_salaryModel);
    PageControl1->addTab(m_salaryPage, tr("Зарплаты"));
    for (ui::SummaryPage *page : {m_ratingPage, m_valuePage, m_salaryPage})
        connect(page, &ui::SummaryPage::rowOpened, this, &TForm1::openPlayerCard);
    buildOverviewPage();
    buildPlayersPage();
    buildHistoryPage();
    m_rosterPage = new ui::RosterPage(m_rosterModel);
    PageControl1->addTab(m_rosterPage, tr("Составы"));
    m_aboutPage = new ui::AboutPage;
    PageControl1->addTab(m_aboutPage, tr("О программе"));
    PageControl1->setTabVisible(static_cast<int>(Page::TabSheet5), false);
    PageControl1->tabBar()->setToolTip(tr("Следующая страница: Ctrl+Tab или Ctrl+PgDn; предыдущая: Ctrl+Shift+Tab "
                                          "или Ctrl+PgUp; «О программе»: F1"));

    // The About page's links and hidden controls are the window's.
    Label8 = m_aboutPage->siteLink();
    Label12 = m_aboutPage->authorLink();
    connect(Label8, &LinkLabel::clicked, this, &TForm1::Label21Click);
    connect(Label12, &LinkLabel::clicked, this, &TForm1::Label12Click);
    openOldFilePath = m_aboutPage->oldPathField();
    openNewFilePath = m_aboutPage->newPathField();
    connect(m_aboutPage->fillButton(), &QPushButton::clicked, this, &TForm1::FillButtonClick);

    for (StringGrid *g : {m_skillsPage->grid(), m_ratingPage->grid(), m_valuePage->grid(), m_salaryPage->grid(),
                          m_playersPage->grid()})
        g->addActions({ActionSaveReport, ActionPrint});

    // At start the About page is active and the skills tab highlighted; the
    // result area is hidden, so neither shows before the first comparison.
    addForumCopies();
    PageControl1->setActivePage(static_cast<int>(Page::TabSheet4));
    PageControl1->setTabHighlighted(static_cast<int>(Page::TabSheet1), true);
    connect(PageControl1, &platform::PageControl::pageChanged, this, &TForm1::PageControl1Change);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::overviewPageChange);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::showNotesEditor);
    overviewPageChange();
}

void TForm1::buildHistoryPage()
{
    m_historyPage = new ui::HistoryPage;
    PageControl1->addTab(m_historyPage, tr("История"));
    m_historyPage->setScratchFolder([this] { return m_analysis.scratchFolder(); });
    m_historyPage->setCursors(m_arrowCursor, m_handCursor);
    connect(m_historyPage, &ui::HistoryPage::compareRequested, this, &TForm1::compareSnapshots);
    connect(m_historyPage, &ui::HistoryPage::saveTableRequested, this,
            [this](ui::HistoryTable table) { runHandler([this, table] { saveHistoryTable(table); }); });
    // The card on the skills page draws its player's season.
    connect(m_historyPage, &ui::HistoryPage::seasonShown, this, [this] {
        m_skillsPage->setSeason(m_historyPage->season());
        m_playersPage->setSeason(m_historyPage->season());
    });
}

void TForm1::HistoryClick()
{
    // Before any comparison too: the result area comes with this page.
    showPage(static_cast<int>(Page::History));
    m_historyPage->openFolder();
}

void TForm1::compareSnapshots(const QString &olderFile, const QString &newerFile)
{
    runHandler([&] {
        // As if chosen through the "..." buttons: their dialogs start from
        // these files next.
        openOldFileDialog->FileName = olderFile;
        openNewFileDialog->FileName = newerFile;
        openOldFileDialog->InitialDir = openNewFileDialog->InitialDir = QFileInfo(newerFile).absolutePath();
        m_busy.emplace(expectLongRun(olderFile) || expectLongRun(newerFile));
        const auto [older, newer] = m_analysis.chooseBoth(QFile::encodeName(olderFile).toStdString(),
                                                          QFile::encodeName(newerFile).toStdString());
        present(older);
        present(newer);
        rememberSides(Side::Old, olderFile, false);
        rememberSides(Side::New, newerFile, false);
        // The two dates were chosen to be compared: their pages come.
        if (newer.comparisonStarted && PageControl1->currentIndex() == static_cast<int>(Page::History))
            showPage(static_cast<int>(Page::TabSheet1));
    });
}

void TForm1::buildHiddenControls()
{
    // Beyond the client area's right edge, out of the user's reach.
    SpeedButton1 = named(new QToolButton(m_canvas), "SpeedButton1");
    SpeedButton1->setGeometry(512, 8, 81, 42);
    // Beyond the edge for the mouse, and out of the keyboard's reach too.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);

    L1 = label(m_canvas, "L1", {}, QRect(512, 60, 120, 13));
    L2 = label(m_canvas, "L2", {}, QRect(512, 76, 120, 13));
    TID1 = label(m_canvas, "TID1", {}, QRect(512, 92, 120, 13));
    TID2 = label(m_canvas, "TID2", {}, QRect(512, 108, 120, 13));
    L1->hide();
    L2->hide();

    ListBox1 = named(new QListView(m_canvas), "ListBox1");
    ListBox1->setGeometry(512, 128, 120, 97);
    m_idModel = new platform::LinesModel(
        [this] { return m_skillsModel->comparison() ? m_skillsModel->comparison()->chooser().size() : std::size_t{0}; },
        [this](std::size_t i) {
            const Comparison &c = *m_skillsModel->comparison();
            return std::string(c.oldSquad().player(c.chooser()[i].oldPlayer).id());
        },
        this);
    ListBox1->setModel(m_idModel);
    ListBox1->setUniformItemSizes(true);
    ListBox1->hide();
    // Beyond the right edge however wide the window grows.
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton1, L1, L2, TID1, TID2, ListBox1})
        m_anchors.anchor(w, Qt::RightEdge);
}

void TForm1::FormCreate()
{
    // The About page's version line and this one are the same text, written
    // once (TitleBlock::versionCaption), whichever page is built first.
    Label22->setText(TitleBlock::versionCaption());

    m_arrowCursor = QCursor(Qt::ArrowCursor);
    m_handCursor = QCursor(Qt::PointingHandCursor);
    const QPixmap arrowPicture = resourcePicture(":/cursor_arrow.png");
    const QPixmap handPicture = resourcePicture(":/cursor_hand.png");
    if (!arrowPicture.isNull())
        m_arrowCursor = QCursor(arrowPicture, 0, 0);
    if (!handPicture.isNull())
        m_handCursor = QCursor(handPicture, 0, 0);

    setCursor(m_arrowCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, Panel3})
        w->setCursor(m_arrowCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{openOldFileButton, openNewFileButton, Label21, Label24})
        w->setCursor(m_handCursor);

    // The dialogs start in the user's home folder, never in the program's
    // own (a build folder, or bin/ when installed); then in the folder of
    // the file chosen last, for either side.
    const QString home = QDir::homePath();
    openOldFileDialog->InitialDir = home;
    openNewFileDialog->InitialDir = home;

    buildShortcuts();
}

void TForm1::buildShortcuts()
{
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
        return s;
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::openOldFileButtonClick);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TForm1::openNewFileButtonClick);
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        shortcut(keys, [this] { stepPage(1); });
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        shortcut(keys, [this] { stepPage(-1); });
    shortcut(QKeySequence(Qt::Key_F1), [this] { showPage(static_cast<int>(Page::TabSheet4)); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), &TForm1::HistoryClick);
    buildSessionControls();

    // Saving and printing: anywhere in the window by their keys, and from
    // the context menu of every result table.
    ActionSaveReport = named(new QAction(tr("Сохранить отчёт…"), this), "ActionSaveReport");
    ActionSaveReport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionSaveReport->setToolTip(tr("Сохранить сравнение как страницу HTML, таблицу CSV или текст (Ctrl+S)"));
    connect(ActionSaveReport, &QAction::triggered, this, &TForm1::SaveReportClick);
    ActionPrint = named(new QAction(tr("Печать…"), this), "ActionPrint");
    ActionPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ActionPrint->setToolTip(tr("Напечатать страницу или сохранить её в PDF (Ctrl+P)"));
    connect(ActionPrint, &QAction::triggered, this, &TForm1::PrintClick);
    for (QAction *a : {ActionSaveReport, ActionPrint}) {
        a->setShortcutContext(Qt::WindowShortcut);
        a->setShortcutVisibleInContextMenu(true);
        addAction(a);
    }
    // The window's menu, anywhere outside the tables: saving, printing and
    // the window's choices.
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    addActions({separator, m_choices->schemeMenu(), m_choices->markupMenu()});
    ActionNotes = named(new QAction(tr("Заметка и метки игрока"), this), "ActionNotes");
    ActionNotes->setCheckable(true);
    ActionNotes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ActionNotes->setShortcutContext(Qt::WindowShortcut);
    ActionNotes->setShortcutVisibleInContextMenu(true);
    ActionNotes->setToolTip(tr("Заметка и метки выбранного игрока под страницей «Скиллы» (Ctrl+E)"));
    connect(ActionNotes, &QAction::toggled, this, [this] {
        if (ActionNotes->isChecked())
            showPage(static_cast<int>(Page::TabSheet1));
        showNotesEditor();
    });
    ActionNewLibrary = named(new QAction(tr("Начать новую библиотеку заметок…"), this), "ActionNewLibrary");
    connect(ActionNewLibrary, &QAction::triggered, this, &TForm1::startNewLibrary);
    addActions({ActionNotes, ActionNewLibrary});
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString TForm1::libraryProblem() const
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(m_library->path()));
    const QString reason = utf8(m_library->reason());
    QString what;
    switch (m_library->state()) {
    case store::Library::State::Newer:
        what = tr("Библиотека заметок %1 записана более новой версией программы.").arg(path);
        break;
    case store::Library::State::Damaged:
        what = tr("Библиотека заметок %1 повреждена или это не библиотека (%2).").arg(path, reason);
        break;
    default:
        what = tr("Библиотеку заметок %1 не удалось открыть (%2).").arg(path, reason);
        break;
    }
    return what + QLatin1Char('\n') +
           tr("Файл оставлен как есть; программа работает без заметок. Чтобы начать новую библиотеку, "
              "выберите «Начать новую библиотеку заметок…» в меню окна (правая кнопка мыши).");
}

void TForm1::startNewLibrary()
{
    runHandler([this] {
        const bool ready = m_library->state() == store::Library::State::Ready;
        const QString question =
            ready ? tr("Начать новую, пустую библиотеку заметок? Нынешняя будет отложена рядом как "
                       "«library.sqlite.broken-ДАТА»; её заметки в окне больше не показываются.")
                  : tr("Начать новую библиотеку заметок? Старый файл будет отложен рядом как "
                       "«library.sqlite.broken-ДАТА», не удалён.");
        if (!platform::askYesNo(question, warningTitle()))
            return;
        if (m_notesEditor)
            m_notesEditor->showPlayer(std::nullopt);
        const std::optional<std::string> old = m_library->setAside();
        if (m_library->state() != store::Library::State::Ready)
            platform::messageBox(libraryProblem(), warningTitle(), platform::BoxIcon::Information);
        else if (old)
            platform::messageBox(tr("Начата новая библиотека заметок. Старый файл отложен: %1")
                                     .arg(QFile::decodeName(QByteArray::fromStdString(*old))),
                                 warningTitle(), platform::BoxIcon::Information);
        showNotesEditor();
        if (m_overviewPage)
            showOverview();
        if (m_playersPage)
            m_playersPage->setLibrary(m_library.get());
    });
}

void TForm1::showNotesEditor()
{
    if (!m_notesEditor)
        return;
    const bool shown = ActionNotes->isChecked() && Panel4->isVisible() &&
                       PageControl1->currentIndex() == static_cast<int>(Page::TabSheet1);
    m_notesEditor->setVisible(shown);
    std::optional<store::PlayerKey> key;
    QString caption;
    if (const Comparison *c = m_skillsModel->comparison(); c && m_skillsPage) {
        key = ui::chooserKey(*c, m_skillsPage->chosenPlayer());
        caption = m_skillsPage->chooser()->currentText();
    }
    m_notesEditor->showPlayer(key, caption);
}

void TForm1::addForumCopies()
{
    for (QTableView *view : PageControl1->findChildren<QTableView *>()) {
        // The fixed column of a table is a part of that table.
        if (qobject_cast<QTableView *>(view->parentWidget()))
            continue;
        ui::addForumCopy(view, [this] { return m_choices->markup(); });
        view->addAction(m_choices->markupMenu());
    }
    m_skillsPage->card()->addForumCopy([this] { return m_choices->markup(); });
    m_skillsPage->card()->addAction(m_choices->markupMenu());
}

bool TForm1::historyInView() const
{
    return Panel4 && Panel4->isVisible() && PageControl1->currentIndex() == static_cast<int>(Page::History);
}

bool TForm1::playersInView() const
{
    return Panel4 && Panel4->isVisible() && PageControl1->currentIndex() == static_cast<int>(Page::PlayersSideBySide);
}

void TForm1::savePlayers()
{
    const ui::SideBySideModel &model = *m_playersPage->model();
    const Comparison *c = model.comparison();
    if (!c || model.players().playerCount() == 0) {
        platform::messageBox(tr("Нет игроков для сравнения: выберите их в «Обзоре» (Ctrl+Shift+P)"), warningTitle(),
                             platform::BoxIcon::Information);
        return;
    }
    const HeaderDates dates = datesOf(*c);
    const QString name = ui::reportFileName(platform::fromCp1251(c->newSquad().teamName()) + tr(" игроки"),
                                            platform::fromCp1251(dates.oldDate), platform::fromCp1251(dates.newDate));
    const auto choice = ui::askSaveFile(this, ui::tableFilters(), suggestedFile(name));
    if (!choice)
        return;
    m_saveFolder = QFileInfo(choice->file).absolutePath();
    platform::Settings().setSaveFolder(m_saveFolder);
    const auto format = ui::tableFormatOfFilter(choice->filter).value_or(ui::TableFormat::Html);
    try {
        ui::saveTable(model, format, m_playersPage->title(), choice->file,
                      {c->oldSquad().source(), c->newSquad().source()});
    } catch (const report::OutputError &e) {
        throw Error(e.what());
    }
}

QString TForm1::suggestedFile(const QString &name) const
{
    return QDir(m_saveFolder.isEmpty() ? QDir::homePath() : m_saveFolder).filePath(name);
}

void TForm1::SaveReportClick()
{
    runHandler([this] {
        if (historyInView()) {
            saveSeason();
            return;
        }
        if (playersInView()) {
            savePlayers();
            return;
        }
        if (const auto why = ui::cannotReport(m_analysis)) {
            platform::messageBox(*why, warningTitle(), platform::BoxIcon::Information);
            return;
        }
        const HeaderDates &dates = m_analysis.headerDates();
        const QString name = ui::reportFileName(platform::fromCp1251(m_analysis.teamName(Side::New)),
                                                platform::fromCp1251(dates.oldDate),
                                                platform::fromCp1251(dates.newDate));
        const auto choice = ui::askSaveFile(this, ui::reportFilters(), suggestedFile(name));
        if (!choice)
            return;
        m_saveFolder = QFileInfo(choice->file).absolutePath();
        platform::Settings().setSaveFolder(m_saveFolder);
        const auto format = ui::formatOfFilter(choice->filter).value_or(ui::ReportFormat::Html);
        m_busy.emplace(expectLongRun({}));
        try {
            ui::saveReport(m_analysis, format, m_skillsPage->chosenPlayer(), choice->file);
        } catch (const report::OutputError &e) {
            throw Error(e.what());
        }
    });
}

void TForm1::saveSeason()
{
    const auto &season = m_historyPage->season();
    if (!season) {
        platform::messageBox(tr("Нет истории: откройте папку со снимками состава (Ctrl+H)"),
                             warningTitle(), platform::BoxIcon::Information);
        return;
    }
    // A table in view is saved as it is shown.
    if (const auto table = m_historyPage->tableInView()) {
        saveHistoryTable(*table);
        return;
    }
    const auto &snapshots = season->snapshots();
    const QString name = ui::reportFileName(platform::fromCp1251(season->teamName()),
                                            snapshots.empty() ? QString() : platform::fromCp1251(snapshots.front().date),
                                            snapshots.size() < 2 ? QString() : platform::fromCp1251(snapshots.back().date));
    const auto choice = ui::askSaveFile(this, ui::seasonFilters(), suggestedFile(name));
    if (!choice)
        return;
    m_saveFolder = QFileInfo(choice->file).absolutePath();
    platform::Settings().setSaveFolder(m_saveFolder);
    const auto format = ui::seasonFormatOfFilter(choice->filter).value_or(ui::SeasonFormat::Html);
    m_busy.emplace(true);
    try {
        ui::saveSeason(*season, format, choice->file);
    } catch (const report::OutputError &e) {
        throw Error(e.what());
    }
}

void TForm1::saveHistoryTable(ui::HistoryTable table)
{
    if (const auto why = m_historyPage->cannotSave(table)) {
        platform::messageBox(*why, warningTitle(), platform::BoxIcon::Information);
        return;
    }
    const auto choice =
        ui::askSaveFile(this, ui::tableFilters(), suggestedFile(m_historyPage->tableFileName(table)));
    if (!choice)
        return;
    m_saveFolder = QFileInfo(choice->file).absolutePath();
    platform::Settings().setSaveFolder(m_saveFolder);
    try {
        m_historyPage->saveTable(table, ui::tableFormatOfFilter(choice->filter).value_or(ui::TableFormat::Csv),
                                 choice->file);
    } catch (const report::OutputError &e) {
        throw Error(e.what());
    }
}

void TForm1::PrintClick()
{
    runHandler([this] {
        if (historyInView()) {
            if (!m_historyPage->season()) {
                platform::messageBox(
                    tr("Нет истории: откройте папку со снимками состава (Ctrl+H)"),
                    warningTitle(), platform::BoxIcon::Information);
                return;
            }
            QPrinter printer;
            if (ui::askPrinter(this, printer))
                m_historyPage->print(printer);
            return;
        }
        if (playersInView()) {
            if (m_playersPage->model()->players().playerCount() == 0) {
                platform::messageBox(tr("Нет игроков для сравнения: выберите их в «Обзоре» (Ctrl+Shift+P)"),
                                     warningTitle(), platform::BoxIcon::Information);
                return;
            }
            QPrinter printer;
            if (ui::askPrinter(this, printer))
                ui::printTable(*m_playersPage->model(), m_playersPage->title(), printer);
            return;
        }
        if (const auto why = ui::cannotReport(m_analysis)) {
            platform::messageBox(*why, warningTitle(), platform::BoxIcon::Information);
            return;
        }
        // The page on screen; the About page has nothing to print.
        const auto current = static_cast<Page>(PageControl1->currentIndex());
        std::optional<ui::PrintedPage> page;
        switch (current) {
        case Page::TabSheet1: page = ui::PrintedPage::Skills; break;
        case Page::TabSheet2: page = ui::PrintedPage::Rating; break;
        case Page::TabSheet3: page = ui::PrintedPage::Value; break;
        case Page::TabSheet6: page = ui::PrintedPage::Salary; break;
        default: break;
        }
        if (!page && current != Page::Overview)
            return;
        QPrinter printer;
        if (!ui::askPrinter(this, printer))
            return;
        if (page) {
            ui::printPage(m_analysis, *page, m_skillsPage->chosenPlayer(), printer);
        } else {
            // The overview as it is sorted and filtered on screen.
            QTextDocument document;
            document.setHtml(QStringLiteral("<html><body>") + platform::tableHtml(*m_overviewPage->grid()->model()) +
                             QStringLiteral("</body></html>"));
            document.print(&printer);
        }
    });
}

void TForm1::showPage(int index)
{
    ensureResultArea();
    showResultArea();
    if (PageControl1->currentIndex() != index) {
        PageControl1->setActivePage(index);
        PageControl1Change();
    }
}

void TForm1::stepPage(int step)
{
    // Only once there are pages to see, over the tabs that are shown.
    if (!Panel4 || !Panel4->isVisible())
        return;
    const int count = PageControl1->count();
    int index = PageControl1->currentIndex();
    for (int i = 0; i < count; ++i) {
        index = (index + step + count) % count;
        if (PageControl1->isTabVisible(index))
            break;
    }
    showPage(index);
}

void TForm1::resultAreaCursors()
{
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->widget(i)->setCursor(m_arrowCursor);
    Panel4->setCursor(m_arrowCursor);
    m_skillsPage->setCursors(m_arrowCursor, m_handCursor);
    for (ui::SummaryPage *page : {m_ratingPage, m_valuePage, m_salaryPage})
        page->setCursors(m_arrowCursor);
    m_aboutPage->setCursors(m_arrowCursor, m_handCursor);
    PageControl1->tabBar()->setCursor(m_handCursor);
    PageControl1->setCursor(m_handCursor);
}

void TForm1::ensureResultArea()
{
    if (Panel4)
        return;
    buildResultArea();
    resultAreaCursors();
    // A link clicked on the start screen is visited on the About page too.
    Label8->setFontColour(Label21->fontColour());
    Label12->setFontColour(Label24->fontColour());
    showComparison();
    m_playerFailure.reset(); // its table shows the rows read before the stop
    restorePageStates();
}

void TForm1::showSides()
{
    const struct {
        Side side;
        Label *path, *team, *id, *name;
        QLineEdit *field;
        platform::OpenDialog *dialog;
    } sides[] = {
        {Side::Old, Label3, LabelOF, TID1, L1, openOldFilePath, openOldFileDialog},
        {Side::New, Label4, LabelNF, TID2, L2, openNewFilePath, openNewFileDialog},
    };
    for (const auto &s : sides) {
        // A loaded side names its file (shortened) and its club in green; a
        // side not loaded asks for a file in maroon.
        const auto &squad = m_analysis.squad(s.side);
        if (squad) {
            s.path->setText(utf8(shortenPath(squad->source())));
            s.team->setText(utf8(teamCaption(*squad)));
        } else {
            s.path->setText(utf8(std::string(say(s.side == Side::Old ? texts::kOldPrompt : texts::kNewPrompt))));
            s.team->setText(utf8(std::string(say(texts::kNotChosen))));
        }
        s.path->setFontColour(squad ? clGreen : clMaroon);
        s.team->setFontColour(squad ? clGreen : clMaroon);
        // The whole path of a shortened one.
        s.path->setToolTip(squad ? QFile::decodeName(QByteArray::fromStdString(squad->source())) : QString());
        s.id->setText(platform::fromCp1251(m_analysis.teamId(s.side)));
        s.name->setText(platform::fromCp1251(m_analysis.teamName(s.side)));
        if (s.field)
            s.field->setText(QFile::decodeName(QByteArray::fromStdString(m_analysis.path(s.side))));
        s.dialog->Tag = m_analysis.archiveChosen(s.side) ? 1 : 0;
    }
}

void TForm1::showComparison()
{
    const ui::Shown shown{m_analysis.comparison(), m_analysis.headerDates()};
    for (ui::ComparisonModel *model : std::initializer_list<ui::ComparisonModel *>{
             m_skillsModel, m_ratingModel, m_valueModel, m_salaryModel, m_rosterModel})
        model->show(shown);
    m_idModel->refresh();
    if (m_overviewPage)
        showOverview();
    // Players of another comparison are not those of this one: the page
    // goes until players are chosen again.
    if (m_playersPage && m_playersPage->model()->comparison() != m_analysis.comparison().get() &&
        m_playersPage->model()->comparison()) {
        m_playersPage->clear();
        const int players = static_cast<int>(Page::PlayersSideBySide);
        if (PageControl1->currentIndex() == players) {
            PageControl1->setActivePage(static_cast<int>(Page::Overview));
            PageControl1Change();
        }
        showPlayersTab(false);
    }
    if (Panel4) {
        // After a comparison the skills page shows the chooser's first
        // player from the top of his table.
        if (const std::optional<Error> failure = m_skillsPage->showComparison())
            m_playerFailure = failure;
        showNotesEditor();
    }
    if (m_cellForm)
        m_cellForm->refresh();
}

void TForm1::present(const ChoiceOutcome &outcome)
{
    showSides();
    if (outcome.comparisonStarted) {
        showResultArea();
        if (m_firstRun) {
            if (outcome.teamsDiffer) {
                setActivePage(Page::TabSheet2);
                setTabHighlighted(Page::TabSheet1, false);
                setTabHighlighted(Page::TabSheet2, true);
            } else {
                setActivePage(Page::TabSheet1);
            }
            m_firstRun = false;
            PageControl1Change(); // the History page may have been shown before
        }
    }
    if (outcome.kind != ChoiceOutcome::Kind::Cancelled && outcome.kind != ChoiceOutcome::Kind::Loaded)
        showComparison();
    else if (outcome.kind == ChoiceOutcome::Kind::Loaded && !m_analysis.comparison())
        showComparison(); // the pages' header shows the loaded file's date
    if (platform::BusyCursor::shown())
        repaint(); // the pages as they are now, before a box or the arrow comes back
    for (const Message &m : outcome.messages)
        platform::messageBox(utf8(m.text), utf8(std::string(say(m.error ? texts::kErrorTitle : texts::kWarningTitle))),
                             m.error ? platform::BoxIcon::Error : platform::BoxIcon::Information);
    // The first player's table stopped on a bad skill: said after the
    // boxes of the choice itself.
    if (m_playerFailure) {
        const Error failure = *m_playerFailure;
        m_playerFailure.reset();
        platform::reportError(failure);
    }
    if (outcome.comparisonStarted && outcome.error)
        SummaryStrip->showStop(reportText(*outcome.error)); // until the next choice
    if (outcome.error)
        platform::reportError(*outcome.error);
}

void TForm1::runHandler(const std::function<void()> &handler)
{
    ensureResultArea();
    platform::runReported(handler);
    if (platform::BusyCursor::shown())
        repaint(); // the pages as they are now, before the arrow comes back
    m_busy.reset();
}

bool TForm1::expectLongRun(const QString &chosenFile) const
{
    // A comparison reads, cuts and pairs both files: on an ordinary machine
    // some 100 ms for every 12 MB of them. A zipped file is about a fifth
    // of what it holds.
    constexpr qint64 kLongRunBytes = 12 * 1024 * 1024;
    qint64 bytes = static_cast<qint64>(m_analysis.lines(Side::Old).buffer()->size() +
                                       m_analysis.lines(Side::New).buffer()->size());
    if (!chosenFile.isEmpty()) {
        const QFileInfo file(chosenFile);
        bytes += file.size() * (file.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0 ? 5 : 1);
    }
    return bytes > kLongRunBytes;
}

void TForm1::chooseFile(Side side, const std::function<std::optional<QString>()> &pick)
{
    runHandler([&] {
        const std::optional<QString> chosen = pick();
        std::optional<std::string> path;
        if (chosen) {
            path = QFile::encodeName(*chosen).toStdString();
            // Both dialogs start next in the folder of the file chosen last.
            const QString folder = QFileInfo(*chosen).absolutePath();
            openOldFileDialog->InitialDir = folder;
            openNewFileDialog->InitialDir = folder;
        }
        m_busy.emplace(chosen && expectLongRun(*chosen));
        present(m_analysis.choose(side, path));
        if (chosen)
            rememberSides(side, *chosen, true);
    });
}

void TForm1::openFileButtonClick(Side side)
{
    platform::OpenDialog *dialog = side == Side::Old ? openOldFileDialog : openNewFileDialog;
    chooseFile(side, [&] { return dialog->Execute(this); });
}

void TForm1::fileDropped(Side side, const QString &path)
{
    // As if chosen in the side's dialog, which then starts from it.
    platform::OpenDialog *dialog = side == Side::Old ? openOldFileDialog : openNewFileDialog;
    chooseFile(side, [&] {
        dialog->FileName = path;
        return std::optional<QString>(path);
    });
}

void TForm1::openFiles(const QStringList &paths)
{
    // As if chosen through the "..." buttons: the first for the start of the
    // period, the second for its end.
    const Side sides[] = {Side::Old, Side::New};
    for (int i = 0; i < std::min<int>(2, static_cast<int>(paths.size())); ++i)
        fileDropped(sides[i], QFileInfo(paths[i]).absoluteFilePath());
}

void TForm1::openOldFileButtonClick() { openFileButtonClick(Side::Old); }

void TForm1::openNewFileButtonClick() { openFileButtonClick(Side::New); }

void TForm1::FillButtonClick()
{
    runHandler([this] {
        m_busy.emplace(expectLongRun({}));
        present(m_analysis.compareLoaded());
    });
}

void TForm1::ComboBox3Change(int index)
{
    // Only the skills table changes: the chooser's list stays as it is while
    // its own signal is being delivered.
    runHandler([this, index] {
        if (const std::optional<Error> failure = m_skillsPage->choosePlayer(index))
            platform::reportError(*failure);
        showNotesEditor();
    });
}

void TForm1::openPlayerCard(int pairingRow)
{
    runHandler([this, pairingRow] {
        if (const std::optional<Error> failure = m_skillsPage->showRow(pairingRow))
            platform::reportError(*failure);
    });
    showPage(static_cast<int>(Page::TabSheet1));
}

void TForm1::PageControl1Change()
{
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabHighlighted(i, false);
    PageControl1->setTabHighlighted(PageControl1->currentIndex(), true);
}

void TForm1::Label21Click()
{
    Label21->setFontColour(clPurple);
    if (Label8)
        Label8->setFontColour(clPurple);
    platform::openUrl(QUrl(QString::fromLatin1(kSiteUrl)));
}

void TForm1::Label12Click()
{
    if (Label12)
        Label12->setFontColour(clPurple);
    Label24->setFontColour(clPurple);
    platform::openUrl(QUrl(QString::fromLatin1(kAuthorUrl)));
}

void TForm1::SpeedButton1Click()
{
    if (!m_cellForm)
        return;
    m_cellForm->show();
    m_cellForm->raise();
    m_cellForm->activateWindow();
}

void TForm1::showResultArea()
{
    ensureResultArea();
    Panel4->show();
    Panel4->raise();
}

void TForm1::setActivePage(Page page)
{
    ensureResultArea();
    PageControl1->setActivePage(static_cast<int>(page));
}

void TForm1::setTabHighlighted(Page page, bool highlighted)
{
    ensureResultArea();
    PageControl1->setTabHighlighted(static_cast<int>(page), highlighted);
}

// ---- The overview page and the summary strip ----

void TForm1::buildOverviewPage()
{
    m_overviewPage = new ui::OverviewPage;
    PageControl1->addTab(m_overviewPage, tr("Обзор"));
    // A player opened in the overview: his card and skills.
    connect(m_overviewPage, &ui::OverviewPage::rowOpenedAt, this, &TForm1::openPlayerCard);
    // The overview built brings the strip's summary with it.
    connect(m_overviewPage, &ui::OverviewPage::overviewBuilt, this,
            [this](const Overview &overview) { SummaryStrip->setSummary(overview.summary()); });
    m_overviewPage->grid()->addActions({ActionSaveReport, ActionPrint});
}

void TForm1::buildPlayersPage()
{
    m_playersPage = new ui::PlayersPage;
    // Its tab is there while players are compared. The captions stay whole:
    // where the tabs do not all fit (the design size), the tab bar scrolls.
    const int tab = PageControl1->addTab(m_playersPage, tr("Сравнение"));
    PageControl1->setTabToolTip(tab, tr("Сравнение игроков: выделите их в «Обзоре» и нажмите Ctrl+Shift+P"));
    PageControl1->setTabVisible(tab, false);
    m_playersPage->setLibrary(m_library.get());

    // Ctrl+click chooses the rows of the overview; the action sets them
    // side by side.
    ActionComparePlayers = named(new QAction(tr("Сравнить игроков"), this), "ActionComparePlayers");
    ActionComparePlayers->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    ActionComparePlayers->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionComparePlayers->setShortcutVisibleInContextMenu(true);
    ActionComparePlayers->setToolTip(
        tr("Выделенные игроки (от двух до четырёх, Ctrl+щелчок) рядом на странице «Сравнение игроков» (Ctrl+Shift+P)"));
    ActionComparePlayers->setEnabled(false);
    connect(ActionComparePlayers, &QAction::triggered, this, &TForm1::ComparePlayersClick);
    platform::FrozenColumnGrid *grid = m_overviewPage->grid();
    grid->addAction(ActionComparePlayers);
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TForm1::overviewSelectionChanged);
    connect(grid->model(), &QAbstractItemModel::modelReset, this, &TForm1::overviewSelectionChanged);
    connect(grid->model(), &QAbstractItemModel::layoutChanged, this, &TForm1::overviewSelectionChanged);

    connect(m_skillsPage->card(), &ui::PlayerCard::compareRequested, this, &TForm1::CompareWithClick);
}

void TForm1::overviewSelectionChanged()
{
    const int selected = static_cast<int>(m_overviewPage->grid()->selectionModel()->selectedRows().size());
    ActionComparePlayers->setEnabled(selected >= kSideBySideLeast);
}

void TForm1::ComparePlayersClick()
{
    runHandler([this] {
        platform::FrozenColumnGrid *grid = m_overviewPage->grid();
        QModelIndexList selected = grid->selectionModel()->selectedRows();
        const int count = static_cast<int>(selected.size());
        if (count < kSideBySideLeast)
            return;
        if (count > kSideBySideMost) {
            platform::messageBox(tr("Рядом встают от двух до четырёх игроков, а выделено %1. Снимите выделение с "
                                    "лишних (Ctrl+щелчок) и повторите (Ctrl+Shift+P).")
                                     .arg(count),
                                 warningTitle(), platform::BoxIcon::Information);
            return;
        }
        // In the order the overview shows them.
        std::sort(selected.begin(), selected.end(),
                  [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
        std::vector<int> rows;
        for (const QModelIndex &index : selected)
            rows.push_back(m_overviewPage->filter()->overviewRow(index));
        showPlayers(std::move(rows));
    });
}

void TForm1::CompareWithClick(int pairingRow)
{
    const auto comparison = m_analysis.comparison();
    if (!comparison || pairingRow < 0)
        return;
    auto *chooser = new ui::PlayersChooser(comparison, pairingRow, this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    connect(chooser, &QDialog::accepted, this, [this, chooser, pairingRow] {
        std::vector<int> rows{pairingRow};
        rows.insert(rows.end(), chooser->ticked().begin(), chooser->ticked().end());
        showPlayers(std::move(rows));
    });
    chooser->open();
}

void TForm1::showPlayersTab(bool shown)
{
    // Eight tabs do not all fit at the design size: their captions stay
    // whole and the bar scrolls.
    PageControl1->setTabVisible(static_cast<int>(Page::PlayersSideBySide), shown);
    PageControl1->setUsesScrollButtons(shown);
}

void TForm1::showPlayers(std::vector<int> rows)
{
    m_playersPage->showPlayers(m_analysis.comparison(), std::move(rows));
    showPlayersTab(true);
    showPage(static_cast<int>(Page::PlayersSideBySide));
    m_playersPage->grid()->setFocus();
}

void TForm1::showOverview()
{
    // Built at once only when its page is the current one; otherwise when it
    // is first shown, so that a big comparison is not slowed by it.
    m_overviewPage->setLibrary(m_library.get());
    m_overviewPage->showComparison(m_analysis.comparison(), PageControl1->currentWidget() == m_overviewPage);
    const Overview *overview = m_overviewPage->overview();
    SummaryStrip->showComparison(m_analysis.comparison(), overview ? &overview->summary() : nullptr);
}

void TForm1::overviewPageChange()
{
    const auto page = static_cast<Page>(PageControl1->currentIndex());
    if (page == Page::Overview)
        m_overviewPage->ensureBuilt();
    SummaryStrip->setOnResultPage(page != Page::TabSheet4 && page != Page::TabSheet5);
}
