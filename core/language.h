#pragma once
// The program's own texts in the user's language. Russian is the program's
// language and the source of every text; English is its one translation,
// for the window on an English desktop and for `squadlens-report --lang en`.
// Texts of the team files are never translated.

#include <initializer_list>
#include <string>
#include <string_view>

namespace squadlens {

enum class Language { Russian, English };

// For the whole program; Russian until set.
void setLanguage(Language language);
Language language();

// The text in the language set; the Russian text (UTF-8) is its key, and a
// text without an English counterpart stays as it is. The view lives as
// long as the program.
std::string_view say(std::string_view russian);

// The text in `language`, whatever language is set.
std::string_view say(Language language, std::string_view russian);

// The same, with "%1", "%2"... replaced by `args` in order (the arguments
// themselves are not translated).
std::string say(std::string_view russian, std::initializer_list<std::string_view> args);

} // namespace squadlens
