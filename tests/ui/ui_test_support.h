#pragma once
// Helpers of the window tests: small team files written as the game writes
// them (Windows-1251, CR LF), a zip of one, message boxes and link openers
// answered by the test, pixel checks.

#include "core/analysis.h"
#include "core/cp1251.h"
#include "core/text_table.h"
#include "ui/Mainunit.h"
#include "ui/platform/open_dialog.h"
#include "ui/platform/settings.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/system.h"
#include "ui/platform/text_models.h"
#include "tests/fixtures/team_file.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

#include <zip.h>

#include <optional>
#include <string>
#include <vector>

namespace uitest {

// Every window of a test remembers its state in a settings file of the
// test's own, and opens a library of notes of its own, both gone when the
// test ends, never the user's.
inline const bool kOwnSettingsFile = [] {
    static QTemporaryDir folder;
    squadlens::platform::Settings::useFile(folder.filePath(QStringLiteral("squadlens.conf")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    return true;
}();

// A grid model over a table of texts the test writes; reset() reads the
// table's size again, as the window's models take a new table when reset.
class TableModel : public squadlens::platform::TextTableModel {
public:
    explicit TableModel(const squadlens::TextTable &table, QObject *parent = nullptr)
        : TextTableModel(parent), m_table(table), m_rows(table.rowCount())
    {
    }
    std::string_view cell(int col, int row, std::string &) const override { return m_table.cell(col, row); }
    void reset()
    {
        beginResetModel();
        m_rows = m_table.rowCount();
        endResetModel();
    }

protected:
    int tableRows() const override { return m_rows; }
    int tableColumns() const override { return m_table.colCount(); }

private:
    const squadlens::TextTable &m_table;
    int m_rows;
};

// A cell of the rating table of the comparison an analysis shows.
inline std::string ratingCell(const squadlens::Analysis &analysis, int col, int row)
{
    std::string scratch;
    return std::string(squadlens::summaryCell(analysis.comparison().get(), squadlens::SummaryTable::Rating,
                                              analysis.headerDates(), col, row, scratch));
}

// A string grid over such a model; refresh() reads the table again.
class TableGrid : public squadlens::platform::StringGrid {
public:
    explicit TableGrid(const squadlens::TextTable &table, QWidget *parent = nullptr)
        : StringGrid(new TableModel(table), parent)
    {
        textModel()->setParent(this);
    }
    void refresh() { static_cast<TableModel *>(textModel())->reset(); }
};

// The one team file fixture of every layer's tests.
using squadlens::fixtures::PlayerLine;
using squadlens::fixtures::playerLine;
using squadlens::fixtures::skillTexts;
using squadlens::fixtures::teamFile;

inline void writeBytes(const QString &path, const std::string &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A zip archive holding `entryName` with `bytes` at its root.
inline void writeZip(const QString &path, const std::string &entryName, const std::string &bytes)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        qFatal("cannot create %s", qPrintable(path));
    zip_source_t *source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
        qFatal("cannot add %s", entryName.c_str());
    if (zip_close(archive) != 0)
        qFatal("cannot close %s", qPrintable(path));
}

// The control named `name` under `root`; the test run stops when there is none.
template <typename T = QWidget> T *child(const QObject *root, const char *name)
{
    T *w = root->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

struct Box {
    QString text, title;
    squadlens::platform::BoxIcon icon;
};

// Answers every message box while it lives and remembers them.
class BoxRecorder {
public:
    BoxRecorder()
    {
        m_previous = squadlens::platform::setMessageBoxFunction(
            [this](const QString &text, const QString &title, squadlens::platform::BoxIcon icon) {
                boxes.push_back({text, title, icon});
                if (onBox)
                    onBox();
            });
    }
    ~BoxRecorder() { squadlens::platform::setMessageBoxFunction(std::move(m_previous)); }
    BoxRecorder(const BoxRecorder &) = delete;
    BoxRecorder &operator=(const BoxRecorder &) = delete;

    std::vector<Box> boxes;
    std::function<void()> onBox; // runs while the box "is shown"

private:
    squadlens::platform::MessageBoxFunction m_previous;
};

class UrlRecorder {
public:
    UrlRecorder()
    {
        m_previous = squadlens::platform::setUrlOpener([this](const QUrl &url) { urls.push_back(url); });
    }
    ~UrlRecorder() { squadlens::platform::setUrlOpener(std::move(m_previous)); }
    UrlRecorder(const UrlRecorder &) = delete;
    UrlRecorder &operator=(const UrlRecorder &) = delete;

    std::vector<QUrl> urls;

private:
    squadlens::platform::UrlOpener m_previous;
};

// The main window of a test: unpacking into the folder "scratch" of `dir`,
// shown, and active when asked; false when it did not get there.
inline bool showForm(TForm1 &form, const QTemporaryDir &dir, bool activate = true)
{
    form.analysis().setScratchFolder(dir.filePath(QStringLiteral("scratch")).toStdString());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    if (!activate)
        return true;
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

// Chooses the file of `side` as the user does: the side's "..." button
// clicked, its dialog answering `path` (none: the dialog cancelled).
inline void chooseThroughButton(QWidget *form, squadlens::Side side, const std::optional<QString> &path)
{
    auto *dialog = child<squadlens::platform::OpenDialog>(
        form, side == squadlens::Side::Old ? "openOldFileDialog" : "openNewFileDialog");
    dialog->setShowFunction([path](const squadlens::platform::OpenDialog &) { return path; });
    QTest::mouseClick(child<QToolButton>(form, side == squadlens::Side::Old ? "openOldFileButton" : "openNewFileButton"),
                      Qt::LeftButton);
}

inline bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of `area` are within `tolerance` of `colour`.
inline int countNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 24)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                ++n;
    return n;
}

} // namespace uitest
