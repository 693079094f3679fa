/*
 * Picks the interface language from a locale and installs the matching translators, switching the
 * core's texts along with Qt's.
 */
#include "ui/platform/language.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace squadlens::platform {

UiLanguage languageOf(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Kazakh:
    // The C locale falls in the Russian group, with the languages listed above it.
    case QLocale::C:
        return UiLanguage::Russian;
    default:
        return UiLanguage::English;
    }
}

bool installTranslations(UiLanguage language)
{
    // Qt's own texts (dialog buttons, context menus) and ours.
    static std::unique_ptr<QTranslator> qt, ours;
    // The static translators outlive each call; any installed one is removed first, so switching
    // the language does not stack them.
    for (auto *t : {&qt, &ours})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    // The core's own texts (messages, labels, table headers) follow too.
    setLanguage(language == UiLanguage::Russian ? Language::Russian : Language::English);
    bool loaded = true;
    // Russian installs only Qt's catalogue from Qt's translations folder, English only the
    // program's own from its resources. The result says whether that one load worked; the core
    // language is set either way.
    if (language == UiLanguage::Russian) {
        qt = std::make_unique<QTranslator>();
        loaded = qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (loaded)
            QCoreApplication::installTranslator(qt.get());
        else
            qt.reset();
    } else {
        ours = std::make_unique<QTranslator>();
        loaded = ours->load(QStringLiteral(":/i18n/squadlens_en.qm"));
        if (loaded)
            QCoreApplication::installTranslator(ours.get());
        else
            ours.reset();
    }
    return loaded;
}

} // namespace squadlens::platform
