// The notes and tags of players in the window: the editor under the skills
// page writes them to the library file in the desktop's data folder (here a
// folder of the test's own); a library that cannot be used is said once and
// left as it is, until the user starts a new one.

#include "store/library.h"
#include "ui/Mainunit.h"
#include "ui/models/overview_model.h"
#include "ui/models/player_keys.h"
#include "ui/notes_editor.h"
#include "ui/overview_page.h"
#include "ui/platform/frozen_grid.h"
#include "ui/platform/system.h"
#include "ui_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

using namespace squadlens;

namespace {

// Both example files are opened together in the window tests: the older one first, then the newer
// one, whose team supplies the club of the first player shown.
const QString kOld = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/old.dat");
const QString kNew = QStringLiteral(SQUADLENS_SOURCE_DIR "/examples/new.zip");

// Answers the window's yes-or-no questions while it lives.
class Answer {
public:
    // Replaces the platform's question function for this object's lifetime: every question is
    // recorded in asked and answered with the fixed yes or no, so a test can count questions and
    // steer the window's choice.
    explicit Answer(bool yes)
    {
        // The lambda captures this, which is why copying is deleted below; the function it
        // replaces is kept so the destructor can put it back.
        m_previous = platform::setQuestionFunction([this, yes](const QString &text, const QString &) {
            asked << text;
            return yes;
        });
    }
    // Restoring on destruction lets each scoped Answer end cleanly, so a later Answer or the
    // default question function handles the next question.
    ~Answer() { platform::setQuestionFunction(std::move(m_previous)); }
    Answer(const Answer &) = delete;
    Answer &operator=(const Answer &) = delete;
    QStringList asked;

private:
    platform::QuestionFunction m_previous;
};

// Yields an empty array when the file cannot be opened, so a comparison with the junk bytes also
// fails if the file was removed or renamed.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each slot builds its own window or library against a fresh data folder prepared by init, so no
// test sees notes written by another.
class NotesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void editorWritesTheLibrary();
    void tagsAreTidied_data();
    void tagsAreTidied();
    void overviewShowsAndFiltersThem();
    void damagedLibrarySaidOnceAndKept();
    void unavailableLibrary();
    void newLibraryOnlyAfterYes();

private:
    QString libraryPath() const;
    // Held by pointer so init, and unavailableLibrary, can replace the folder; the old temporary
    // folder is deleted when replaced.
    std::unique_ptr<QTemporaryDir> m_data;
};

void NotesTest::init()
{
    // Each test its own data folder, so its own library.
    m_data = std::make_unique<QTemporaryDir>();
    // The library's location is taken from this variable, as the path check in
    // editorWritesTheLibrary confirms against libraryPath.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data->path()));
}

QString NotesTest::libraryPath() const { return m_data->filePath(QStringLiteral("squadlens/library.sqlite")); }

// Typing in the editor must reach the file at once, be readable by a second Library on the same
// path, and come back unchanged when the player is shown again.
void NotesTest::editorWritesTheLibrary()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, *m_data));
    QCOMPARE(form.library().state(), store::Library::State::Ready);
    QCOMPARE(QString::fromStdString(form.library().path()), libraryPath());
    form.openFiles({kOld, kNew});
    // No message box may appear for a usable library; later tests rely on a box meaning a damaged
    // or unavailable one.
    QVERIFY(boxes.boxes.empty());

    auto *editor = uitest::child<ui::NotesEditor>(&form, "NotesEditor");
    QVERIFY(!editor->isVisible());
    uitest::child<QAction>(&form, "ActionNotes")->trigger();
    QVERIFY(editor->isVisible());
    QVERIFY(editor->player().has_value());
    const store::PlayerKey first = *editor->player();
    QCOMPARE(first.club, std::string(analysis.teamId(Side::New)));

    auto *note = uitest::child<QPlainTextEdit>(editor, "NoteEdit");
    auto *tags = uitest::child<QLineEdit>(editor, "TagsEdit");
    QVERIFY(note->isEnabled());
    note->setPlainText(QStringLiteral("продать летом"));
    // Return in the tags field saves; focus is set first so the key press goes to that field.
    tags->setFocus();
    // Leading and trailing spaces and the empty part between the two commas are expected to
    // vanish, leaving exactly two tags.
    tags->setText(QStringLiteral(" аренда ,следить,, "));
    QTest::keyClick(tags, Qt::Key_Return);

    // Read back through a library of its own, as another window would.
    {
        store::Library other(libraryPath().toStdString());
        QCOMPARE(other.open(), store::Library::State::Ready);
        const auto kept = other.note(first);
        QVERIFY(kept.has_value());
        QCOMPARE(kept->note, std::string("продать летом"));
        QCOMPARE(kept->tags, (std::vector<std::string>{"аренда", "следить"}));
    }
    // After saving, the field is rewritten in the tidied form, tags joined by comma and space.
    QCOMPARE(tags->text(), QStringLiteral("аренда, следить"));

    // Another player: his own (empty) note; back: the note again.
    form.ComboBox3Change(1);
    QVERIFY(editor->player() != first);
    QVERIFY(note->toPlainText().isEmpty());
    note->setPlainText(QStringLiteral("следить"));
    form.ComboBox3Change(0); // the note typed is saved when another player is shown
    QCOMPARE(note->toPlainText(), QStringLiteral("продать летом"));
    QCOMPARE(tags->text(), QStringLiteral("аренда, следить"));
    {
        store::Library other(libraryPath().toStdString());
        QCOMPARE(other.open(), store::Library::State::Ready);
        QCOMPARE(other.allNotes().size(), std::size_t{2});
    }
    // Off the skills page the editor goes; back, it comes.
    auto *pages = uitest::child<QTabWidget>(&form, "PageControl1");
    // Leaving the skills page hides the editor without turning the action off, so returning shows
    // it again; only a second trigger hides it for good.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet2));
    QVERIFY(!editor->isVisible());
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    QVERIFY(editor->isVisible());
    uitest::child<QAction>(&form, "ActionNotes")->trigger();
    QVERIFY(!editor->isVisible());
    QVERIFY(boxes.boxes.empty());
}

// Worked cases for tidying: runs of spaces inside a tag shrink to one ("a  b" to "a b"), empty
// parts are dropped, duplicates are removed and the rest sorted, and input of only commas and
// spaces keeps no tags.
void NotesTest::tagsAreTidied_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << QStringLiteral("продать") << QStringLiteral("продать");
    QTest::newRow("spaces and empties") << QStringLiteral("  a  b , ,c ,") << QStringLiteral("a b, c");
    QTest::newRow("twice, sorted") << QStringLiteral("следить, аренда, следить") << QStringLiteral("аренда, следить");
    QTest::newRow("none") << QStringLiteral(" , ") << QString();
}

void NotesTest::tagsAreTidied()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    store::Library library(libraryPath().toStdString());
    QCOMPARE(library.open(), store::Library::State::Ready);
    ui::NotesEditor editor(&library);
    // An arbitrary key; the editor needs no opened game files to save for it.
    const store::PlayerKey key{"7", "42"};
    editor.showPlayer(key);
    uitest::child<QLineEdit>(&editor, "TagsEdit")->setText(typed);
    editor.save();
    const auto note = library.note(key);
    // The empty case passes whether save stored no note or a note with no tags, since both give an
    // empty string here.
    QCOMPARE(note ? ui::NotesEditor::tagLine(note->tags) : QString(), kept);
}

void NotesTest::overviewShowsAndFiltersThem()
{
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, *m_data));
    form.openFiles({kOld, kNew});
    auto *pages = uitest::child<QTabWidget>(&form, "PageControl1");
    pages->setCurrentIndex(static_cast<int>(Page::Overview));
    auto *page = uitest::child<ui::OverviewPage>(&form, "OverviewPage");
    const Overview *overview = page->overview();
    QVERIFY(overview && overview->rowCount() > 10);
    // Two players noted; the second is a leaver, known by the older file's club.
    int leaver = -1;
    // The loop stops at the first leaver found, so leaver is the lowest leaver row.
    for (int row = 0; row < overview->rowCount() && leaver < 0; ++row)
        if (overview->row(row).status == Status::Leaver)
            leaver = row;
    QVERIFY(leaver >= 0);
    // Row 3 is an arbitrary ordinary row; row 4 is left without a note to check empty cells.
    form.library().set(ui::overviewKey(*overview, 3), "продать летом", {"аренда", "продать"});
    form.library().set(ui::overviewKey(*overview, leaver), "ушёл в ЦСКА", {"следить"});
    // Without notes the table has the overview's own columns; the library
    // read again (as after the editor wrote to it), the notes' two follow.
    QAbstractItemModel *shown = page->grid()->model();
    // Until setLibrary is called the model has not read the library, so notes set directly above
    // stay unseen and the extra columns are absent.
    QCOMPARE(shown->columnCount(), ui::OverviewModel::Columns);
    page->setLibrary(&form.library());

    const int tags = ui::OverviewModel::Tags, mark = ui::OverviewModel::NoteMark;
    QCOMPARE(shown->columnCount(), ui::OverviewModel::ShownColumns);
    QCOMPARE(shown->headerData(tags, Qt::Horizontal).toString(), QStringLiteral("Метки"));
    QCOMPARE(shown->index(3, tags).data().toString(), QStringLiteral("аренда, продать"));
    // A noted player gets a bullet in the mark column, and the full note text is its tooltip.
    QCOMPARE(shown->index(3, mark).data().toString(), QStringLiteral("\u2022"));
    QCOMPARE(shown->index(3, mark).data(Qt::ToolTipRole).toString(), QStringLiteral("продать летом"));
    QCOMPARE(shown->index(leaver, tags).data().toString(), QStringLiteral("следить"));
    QVERIFY(shown->index(4, tags).data().toString().isEmpty());
    QVERIFY(shown->index(4, mark).data().toString().isEmpty());

    // A word starting with # matches a tag; several such words must all match one row, so "#аренда
    // #следить" finds nothing as no row has both; plain words match note text.
    const struct {
        const char *search;
        std::vector<int> rows;
    } searches[] = {
        {"#аренда", {3}},
        {"#следить", {leaver}},
        {"#аренда #продать", {3}},
        {"#аренда #следить", {}},
        {"#нет", {}},
        {"летом", {3}},
        {"ЦСКА", {leaver}},
    };
    auto *search = uitest::child<QLineEdit>(page, "OverviewSearch");
    for (const auto &s : searches) {
        search->setText(QString::fromUtf8(s.search));
        std::vector<int> rows;
        for (int r = 0; r < shown->rowCount(); ++r)
            rows.push_back(static_cast<const ui::OverviewFilter *>(shown)->overviewRow(shown->index(r, 0)));
        QCOMPARE(rows, s.rows);
    }
    search->clear();
    // Clearing the search must bring back every overview row, not just those with notes.
    QCOMPARE(shown->rowCount(), overview->rowCount());

    // A tag typed in the editor shows in the overview at once.
    pages->setCurrentIndex(static_cast<int>(Page::TabSheet1));
    uitest::child<QAction>(&form, "ActionNotes")->trigger();
    auto *editor = uitest::child<ui::NotesEditor>(&form, "NotesEditor");
    const store::PlayerKey chosen = *editor->player();
    uitest::child<QLineEdit>(editor, "TagsEdit")->setText(QStringLiteral("лидер"));
    // save is called directly instead of pressing Return; the overview shows the new tag without
    // another setLibrary call.
    editor->save();
    pages->setCurrentIndex(static_cast<int>(Page::Overview));
    search->setText(QStringLiteral("#лидер"));
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(ui::overviewKey(*overview, static_cast<const ui::OverviewFilter *>(shown)->overviewRow(shown->index(0, 0))),
             chosen);
    QCOMPARE(shown->index(0, tags).data().toString(), QStringLiteral("лидер"));
    QVERIFY(boxes.boxes.empty());
}

// A file that is not a database where the library should be must be reported in exactly one box
// that names its path, and must never be overwritten.
void NotesTest::damagedLibrarySaidOnceAndKept()
{
    QVERIFY(QDir().mkpath(QFileInfo(libraryPath()).absolutePath()));
    const QByteArray junk("this is not a database, but somebody's file\n");
    uitest::writeBytes(libraryPath(), junk.toStdString());
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, *m_data));
    // QTRY waits because the box may be shown only after the event loop has run.
    QTRY_COMPARE(boxes.boxes.size(), std::size_t{1});
    QVERIFY2(boxes.boxes[0].text.contains(libraryPath()), qPrintable(boxes.boxes[0].text));
    QCOMPARE(form.library().state(), store::Library::State::Damaged);
    form.openFiles({kOld, kNew});
    uitest::child<QAction>(&form, "ActionNotes")->trigger();
    auto *editor = uitest::child<ui::NotesEditor>(&form, "NotesEditor");
    // With a damaged library both fields are disabled, so nothing can be typed that would be lost.
    QVERIFY(!uitest::child<QPlainTextEdit>(editor, "NoteEdit")->isEnabled());
    QVERIFY(!uitest::child<QLineEdit>(editor, "TagsEdit")->isEnabled());
    // Gives pending events a chance to run, so a second box, if queued, would be counted.
    QTest::qWait(20);
    QCOMPARE(boxes.boxes.size(), std::size_t{1}); // once
    QCOMPARE(readAll(libraryPath()), junk);
}

void NotesTest::unavailableLibrary()
{
    // The data folder is a file: no library can be made there.
    m_data = std::make_unique<QTemporaryDir>();
    const QString blocked = m_data->filePath(QStringLiteral("file"));
    uitest::writeBytes(blocked, "x");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, *m_data));
    QTRY_COMPARE(boxes.boxes.size(), std::size_t{1});
    QCOMPARE(form.library().state(), store::Library::State::Unavailable);
    form.openFiles({kOld, kNew});
    // Opening game files must not repeat the box shown at start.
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
}

// Starting a new library must ask first; a no keeps the damaged file untouched, a yes moves it
// aside under a broken- name and opens a fresh library.
void NotesTest::newLibraryOnlyAfterYes()
{
    QVERIFY(QDir().mkpath(QFileInfo(libraryPath()).absolutePath()));
    const QByteArray junk("not a library");
    uitest::writeBytes(libraryPath(), junk.toStdString());
    uitest::BoxRecorder boxes;
    Analysis analysis;
    TForm1 form(analysis);
    QVERIFY(uitest::showForm(form, *m_data));
    QTRY_COMPARE(boxes.boxes.size(), std::size_t{1});
    auto *newLibrary = uitest::child<QAction>(&form, "ActionNewLibrary");
    {
        Answer no(false);
        newLibrary->trigger();
        QCOMPARE(no.asked.size(), 1);
        QCOMPARE(form.library().state(), store::Library::State::Damaged);
        QCOMPARE(readAll(libraryPath()), junk);
    }
    {
        Answer yes(true);
        newLibrary->trigger();
        QCOMPARE(yes.asked.size(), 1);
    }
    // Checked after the yes Answer has been destroyed, so the state does not depend on the
    // replaced question function.
    QCOMPARE(form.library().state(), store::Library::State::Ready);
    const QStringList aside = QDir(QFileInfo(libraryPath()).absolutePath())
                                  .entryList({QStringLiteral("library.sqlite.broken-*")}, QDir::Files);
    // Exactly one file was set aside, and it still holds the original junk bytes.
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(QFileInfo(libraryPath()).absoluteDir().filePath(aside.front())), junk);
    // The editor writes to the new library.
    form.openFiles({kOld, kNew});
    uitest::child<QAction>(&form, "ActionNotes")->trigger();
    auto *editor = uitest::child<ui::NotesEditor>(&form, "NotesEditor");
    uitest::child<QPlainTextEdit>(editor, "NoteEdit")->setPlainText(QStringLiteral("новая"));
    editor->save();
    // Only the note just saved is in the new library; nothing from the damaged file carried over.
    QCOMPARE(form.library().allNotes().size(), std::size_t{1});
}

// QtTest runs init before each slot, so each one starts with its own empty data folder.
QTEST_MAIN(NotesTest)
#include "notes_test.moc"
