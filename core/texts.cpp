#include "core/texts.h"

#include "core/cp1251.h"
#include "core/language.h"

namespace squadlens::texts {

// Both languages' markers, made once; the one of the language set is given.
const std::string &newcomer()
{
    static const std::string russian = toCp1251("новичок клуба"), english = toCp1251(say(Language::English, "новичок клуба"));
    return language() == Language::Russian ? russian : english;
}

const std::string &leaver()
{
    static const std::string russian = toCp1251("покинул клуб"), english = toCp1251(say(Language::English, "покинул клуб"));
    return language() == Language::Russian ? russian : english;
}

} // namespace squadlens::texts
