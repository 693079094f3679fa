/*
 * Turns what a view shows into forum-ready table text. forumTable collects the columns a table
 * view does not hide and the selected rows, or every row when nothing is selected. It then reads
 * the header texts, each column's alignment, and each cell's text, tone and boldness, and feeds
 * them row by row to report::ForumTable, whose output collects in a string stream. addForumCopy
 * attaches a Ctrl+Shift+C action to the view that puts that text on the clipboard, asking for the
 * markup each time the action fires.
 */
#include "ui/forum_copy.h"

#include "ui/platform/string_grid.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QTableView>

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace squadlens::ui {
namespace {

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Without an alignment role the column is Left. Centre is checked before Right.
Align alignOf(const QModelIndex &index)
{
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (!alignment.isValid())
        return Align::Left;
    const auto flags = Qt::Alignment(alignment.toInt());
    return flags & Qt::AlignHCenter ? Align::Center : flags & Qt::AlignRight ? Align::Right : Align::Left;
}

} // namespace

QString forumTable(const QAbstractItemView &view, report::Markup markup)
{
    const QAbstractItemModel *model = view.model();
    // A view with no model yields an empty string.
    if (!model)
        return {};
    // Only a QTableView can hide columns; for any other view every column is kept.
    const auto *table = qobject_cast<const QTableView *>(&view);
    std::vector<int> columns;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!table || !table->isColumnHidden(c))
            columns.push_back(c);

    std::vector<int> rows;
    // Selection ranges may overlap or come in any order. For example, rows 3–4 and 2–3 are sorted
    // and deduplicated into 2, 3, 4, so each row appears once in model order.
    if (const QItemSelectionModel *selection = view.selectionModel())
        for (const QItemSelectionRange &range : selection->selection())
            for (int r = range.top(); r <= range.bottom(); ++r)
                rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // With no selection, or no selection model, every row is copied.
    if (rows.empty())
        for (int r = 0; r < model->rowCount(); ++r)
            rows.push_back(r);

    std::vector<std::string> header;
    std::vector<Align> aligns;
    for (const int c : columns) {
        header.push_back(utf8(model->headerData(c, Qt::Horizontal).toString()));
        // A column aligns as its first row does.
        aligns.push_back(model->rowCount() > 0 ? alignOf(model->index(0, c)) : Align::Left);
    }
    // Cell tones come from a GridDelegate's cellPaint; with any other delegate, every cell is
    // Plain.
    const auto *delegate = qobject_cast<const platform::GridDelegate *>(view.itemDelegate());
    std::ostringstream out;
    report::ForumTable forum(markup, out, header, aligns);
    // One cell vector is reused for all rows, and each field is overwritten before every row()
    // call.
    std::vector<report::ForumCell> cells(columns.size());
    for (const int r : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QModelIndex index = model->index(r, columns[i]);
            cells[i].text = utf8(index.data(Qt::DisplayRole).toString());
            cells[i].tone = delegate ? report::toneOf(delegate->cellPaint(index)) : report::Tone::Plain;
            const QVariant font = index.data(Qt::FontRole);
            cells[i].strong = font.isValid() && font.value<QFont>().bold();
        }
        forum.row(cells);
    }
    // finish() follows the last row, before the stream's text is read.
    forum.finish();
    const std::string text = out.str();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QAction *addForumCopy(QAbstractItemView *view, std::function<report::Markup()> markup)
{
    auto *copy = new QAction(QCoreApplication::translate("Grid", "Копировать для форума"), view);
    copy->setObjectName(QStringLiteral("ActionForumCopy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // The shortcut fires only while focus is within the view or its children.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    // `markup` is called on each trigger, so the markup in effect at copy time is used.
    QObject::connect(copy, &QAction::triggered, view, [view, markup = std::move(markup)] {
        QGuiApplication::clipboard()->setText(forumTable(*view, markup()));
    });
    // Adding the action to the view makes its shortcut active there; the view also owns it as its
    // parent.
    view->addAction(copy);
    return copy;
}

} // namespace squadlens::ui
