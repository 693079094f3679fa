#pragma once
// The one error type that leaves the core: a conversion, file or archive
// failure, carrying the exact text the user is shown (UTF-8) and, where the
// failure lies in a team file, a second line naming the place.

#include <stdexcept>
#include <string>
#include <string_view>

namespace squadlens {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string &text, std::string place = {})
        : std::runtime_error(text), m_place(std::move(place))
    {
    }

    // "Файл: /home/u/new.dat, строка 7, игрок 100234, поле «РУ»", or empty.
    const std::string &place() const { return m_place; }
    Error at(std::string place) const { return Error(what(), std::move(place)); }

private:
    std::string m_place;
};

// An error as the top-level error report shows it: its text with a full
// stop appended unless it is empty or ends in "." or in a byte that sorts
// before it, then its place, if any, on a second line.
std::string withFullStop(std::string_view text);
std::string reportText(const Error &error);

// The text of any exception as the error report shows it: an Error's or a
// standard exception's own, but "Недостаточно памяти" ("Out of memory") for
// a failed allocation rather than the library's "std::bad_alloc".
std::string exceptionText(const std::exception &e);

// The place line of a failure in a team file: the file as the user chose
// it, the line counted from 1, the player's id (cp1251, quoted short; none
// when the id itself is at fault) and the field's name (UTF-8).
std::string placeInFile(std::string_view file, std::size_t lineNumber, std::string_view playerIdCp1251,
                        std::string_view fieldName);

// A field quoted in a message: Windows-1251 file text shown as UTF-8, cut to
// its first 200 characters and "..." so a huge field makes no huge message.
std::string quoteField(std::string_view cp1251Text);

// "«X» не является целым числом" and its siblings ("'X' is not a valid integer value"
// in English), with the field quoted: made where the text is found wanting,
// to be thrown or kept.
Error notInteger(std::string_view cp1251Text);
Error notFloat(std::string_view cp1251Text);
Error notDate(std::string_view cp1251Text);

} // namespace squadlens
