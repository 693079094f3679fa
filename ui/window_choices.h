#pragma once
// The window's own menu of choices, each remembered (platform::Settings):
// its colour scheme ("Оформление": as the desktop, light, dark) and the
// markup a table is copied in for a forum (BBCode or Markdown). Each is a
// submenu, an action to add to the context menus that offer it.

#include "report/forum_markup.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace squadlens::ui {

class WindowChoices : public QObject {
    Q_OBJECT
public:
    // Applies the scheme remembered (the desktop's at first).
    explicit WindowChoices(QWidget *window);

    // The submenus, as actions named "ActionScheme" and "ActionForumMarkup";
    // their choices are named "ActionSchemeSystem", "ActionSchemeLight",
    // "ActionSchemeDark", "ActionMarkupBBCode" and "ActionMarkupMarkdown".
    QAction *schemeMenu() const { return m_schemeMenu; }
    QAction *markupMenu() const { return m_markupMenu; }

    report::Markup markup() const { return m_markup; }

private:
    QMenu *m_schemes, *m_markups;
    QAction *m_schemeMenu, *m_markupMenu;
    report::Markup m_markup;
};

} // namespace squadlens::ui
