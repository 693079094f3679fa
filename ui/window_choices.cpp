/*
 * Reads the remembered scheme and forum markup, applies the scheme at once, and builds one submenu
 * for each choice. Each submenu's actions are checkable and sit in their own QActionGroup, so only
 * one of them is checked at a time. Picking a scheme stores it and applies it immediately; picking
 * a markup stores it and updates m_markup, which markup() returns to whoever copies a table.
 */
#include "ui/window_choices.h"

#include "ui/platform/scheme.h"
#include "ui/platform/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace squadlens::ui {

using platform::SchemeChoice;
using platform::Settings;

WindowChoices::WindowChoices(QWidget *window) : QObject(window)
{
    Settings settings;
    const SchemeChoice chosen = settings.schemeChoice();
    platform::applyScheme(platform::schemeOf(chosen));
    // Any stored value other than Markdown falls to BBCode.
    m_markup = settings.forumMarkup() == Settings::ForumMarkup::Markdown ? report::Markup::Markdown
                                                                         : report::Markup::BBCode;

    m_schemes = new QMenu(tr("Оформление"), window);
    auto *schemeGroup = new QActionGroup(this);
    const struct {
        SchemeChoice choice;
        const char *name;
        QString text;
    } schemes[] = {
        {SchemeChoice::System, "ActionSchemeSystem", tr("Как в системе")},
        {SchemeChoice::Light, "ActionSchemeLight", tr("Светлое")},
        {SchemeChoice::Dark, "ActionSchemeDark", tr("Тёмное")},
    };
    for (const auto &s : schemes) {
        QAction *a = m_schemes->addAction(s.text);
        a->setObjectName(QString::fromLatin1(s.name));
        a->setCheckable(true);
        a->setChecked(s.choice == chosen);
        schemeGroup->addAction(a);
        // Only the choice is captured: a scheme change touches the settings and the application,
        // not this object.
        connect(a, &QAction::triggered, this, [choice = s.choice] {
            Settings().setSchemeChoice(choice);
            platform::applyScheme(platform::schemeOf(choice));
        });
    }
    // The submenu's own action is what the context menus add, named so it can be found.
    m_schemeMenu = m_schemes->menuAction();
    m_schemeMenu->setObjectName(QStringLiteral("ActionScheme"));

    m_markups = new QMenu(tr("Разметка для форума"), window);
    auto *markupGroup = new QActionGroup(this);
    const struct {
        report::Markup markup;
        const char *name;
        QString text;
    } markups[] = {
        {report::Markup::BBCode, "ActionMarkupBBCode", tr("BBCode (форум)")},
        {report::Markup::Markdown, "ActionMarkupMarkdown", tr("Markdown (чат)")},
    };
    for (const auto &m : markups) {
        QAction *a = m_markups->addAction(m.text);
        a->setObjectName(QString::fromLatin1(m.name));
        a->setCheckable(true);
        a->setChecked(m.markup == m_markup);
        markupGroup->addAction(a);
        // m_markup is updated along with the settings, so the next copy uses the new markup
        // without reading the settings again.
        connect(a, &QAction::triggered, this, [this, markup = m.markup] {
            m_markup = markup;
            Settings().setForumMarkup(markup == report::Markup::Markdown ? Settings::ForumMarkup::Markdown
                                                                        : Settings::ForumMarkup::BBCode);
        });
    }
    m_markupMenu = m_markups->menuAction();
    m_markupMenu->setObjectName(QStringLiteral("ActionForumMarkup"));
}

} // namespace squadlens::ui
