/*
 * Builds the texts users see for errors: a Windows-1251 field quoted as UTF-8 with a length cap, a
 * message ended by a full stop, the place of a fault in a file, and the messages for texts that
 * are no integer, number or date. Every message goes through say, so it comes out in the language
 * set at that moment.
 */
#include "core/error.h"

#include "core/cp1251.h"
#include "core/language.h"

#include <new>

namespace squadlens {

std::string quoteField(std::string_view cp1251Text)
{
    constexpr std::size_t kMaxQuoted = 200;
    // A text longer than 200 bytes keeps its first 200 (one byte per Windows-1251 character) and
    // gets "..." appended.
    if (cp1251Text.size() <= kMaxQuoted)
        return toUtf8(cp1251Text);
    return toUtf8(cp1251Text.substr(0, kMaxQuoted)) + "...";
}

std::string withFullStop(std::string_view text)
{
    std::string shown(text);
    // The stop is added only after a byte above '.', such as a letter or digit; a text ending in
    // '.', '!', ')' or a space is left as it is.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.')
        shown += '.';
    return shown;
}

std::string reportText(const Error &error)
{
    std::string text = withFullStop(error.what());
    // The place follows on a line of its own, and only when there is one.
    if (!error.place().empty())
        text += "\n" + error.place();
    return text;
}

std::string exceptionText(const std::exception &e)
{
    // Running out of memory is reported with the translated message instead of the library's own
    // what() text.
    if (dynamic_cast<const std::bad_alloc *>(&e) != nullptr)
        return std::string(say("Недостаточно памяти"));
    return e.what();
}

std::string placeInFile(std::string_view file, std::size_t lineNumber, std::string_view playerIdCp1251,
                        std::string_view fieldName)
{
    std::string place = say("Файл: %1, строка %2", {file, std::to_string(lineNumber)});
    // The player and field parts are each left out when their text is empty.
    if (!playerIdCp1251.empty())
        place += say(", игрок %1", {quoteField(playerIdCp1251)});
    if (!fieldName.empty())
        place += say(", поле «%1»", {fieldName});
    return place;
}

// The text is made in the language set when the figure is read: the window
// sets it from the desktop before its first file, the report tool from
// --lang before its first.
Error notInteger(std::string_view cp1251Text)
{
    return Error(say("«%1» не является целым числом", {quoteField(cp1251Text)}));
}

Error notFloat(std::string_view cp1251Text)
{
    return Error(say("«%1» не является числом", {quoteField(cp1251Text)}));
}

Error notDate(std::string_view cp1251Text)
{
    return Error(say("«%1» не является датой", {quoteField(cp1251Text)}));
}

} // namespace squadlens
