#pragma once
// "Копировать для форума": a table's selected rows (every row when none is
// selected), with its header, as a forum post's table in BBCode or Markdown
// (report/forum_markup.h), on the clipboard. The cells are the texts the
// table shows, each change in the colour of its meaning.

#include "report/forum_markup.h"

#include <QString>

#include <functional>

class QAbstractItemView;
class QAction;

namespace squadlens::ui {

// The rows of `view` as a forum table: the selected ones in the order shown,
// or all of them when none is selected; its hidden columns left out.
QString forumTable(const QAbstractItemView &view, report::Markup markup);

// Gives `view` the action (named "ActionForumCopy", Ctrl+Shift+C while the
// view has the focus, in its context menu) that puts forumTable on the
// clipboard in the markup `markup()` says at that moment.
QAction *addForumCopy(QAbstractItemView *view, std::function<report::Markup()> markup);

} // namespace squadlens::ui
