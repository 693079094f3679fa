#pragma once
// The window's language, from the desktop's locale: Russian, the program's
// own, for Russian-speaking desktops (and when none is set), with Qt's own
// dialogs and menus in Russian too; English for every other desktop, with
// the program's English translation.

#include <QLocale>

namespace squadlens::platform {

enum class UiLanguage { Russian, English };

UiLanguage languageOf(const QLocale &locale);

// Puts the translations of `language` in place for the whole application
// (an application object must exist); those of a language set before go.
// False when one could not be loaded (the texts then stay Russian).
bool installTranslations(UiLanguage language);

} // namespace squadlens::platform
