/*
 * Translates the program's own texts: a process-wide language setting decides whether a Russian
 * UTF-8 text is returned unchanged or looked up in a fixed table of Russian–English pairs. The
 * formatting overload fills numbered placeholders after translating the pattern. The table is
 * turned into a hash map on the first English lookup and kept for the rest of the run. Its keys
 * and values view string literals, so views taken from it never dangle. In English, a Russian text
 * missing from the table comes back as given, and calls to say after setLanguage see the new
 * setting.
 */
#include "core/language.h"

#include <atomic>
#include <unordered_map>

namespace squadlens {
namespace {

// Atomic so that setLanguage and any say() may run on different threads without a data race. Each
// say() reads it once, so one text is translated wholly in one language even if the setting
// changes meanwhile. It starts as Russian, so a program that never calls setLanguage speaks
// Russian.
std::atomic<Language> g_language{Language::Russian};

// Russian, then English. Every message, caption and table text the program
// itself writes; a text missing here is shown in Russian.
constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    // Messages of the choice of a file and of the pair.
    {"Неверный файл команды", "Not a team file"},
    {"Ошибка", "Error"},
    {"Внимание", "Attention"},
    {"Открыты файлы разных команд!\nПроверка дат отключена, игроки сопоставлены по номерам",
     "The files are of different teams!\nThe dates are not checked; players are paired by their ids"},
    {"Выбрать файл на начало периода", "Choose the file at the start of the period"},
    {"Выбрать файл на конец периода", "Choose the file at the end of the period"},
    {"не выбран", "not chosen"},
    {"Файл на начало периода должен быть старше файла на его конец",
     "The file at the start of the period must be older than the file at its end"},
    {"Файл на конец периода должен быть новее файла на его начало",
     "The file at the end of the period must be newer than the file at its start"},
    {" от ", " of "},
    // Where a team file is at fault.
    {"Файл: %1, строка %2", "File: %1, line %2"},
    {", игрок %1", ", player %1"},
    {", поле «%1»", ", field \"%1\""},
    {"дата", "date"},
    // Figures that are not what their field needs.
    {"«%1» не является целым числом", "'%1' is not a valid integer value"},
    {"«%1» не является числом", "'%1' is not a valid floating point value"},
    {"«%1» не является датой", "'%1' is not a valid date and time"},
    {"Индекс списка вне допустимого диапазона (%1)", "List index out of bounds (%1)"},
    {"Игрок", "Player"},
    {"Поз.", "Pos."},
    {"Стоимость", "Value"},
    {"РУ", "Rating"},
    {"ЗП", "Salary"},
    // Files and archives.
    {"Не удаётся открыть файл %1", "Cannot open file %1"},
    {"Не удаётся открыть файл %1 (%2)", "Cannot open file %1 (%2)"},
    {"Ошибка чтения файла %1", "Read error on file %1"},
    {"Файл %1 не является обычным файлом", "The file %1 is not a regular file"},
    {"Файл %1 слишком велик (больше %2 МБ)", "The file %1 is too large (over %2 MB)"},
    {"Файл %1 слишком велик (больше %2 байт)", "The file %1 is too large (over %2 bytes)"},
    {"Архив %1: элемент %2 %3", "Archive %1: the entry %2 %3"},
    {"повреждён и не может быть распакован", "is damaged and cannot be unpacked"},
    {"слишком велик (больше 64 МБ в распакованном виде)", "is too large (over 64 MB unpacked)"},
    {"выходит за пределы папки распаковки", "leaves the folder it is unpacked into"},
    {"встречается в архиве больше одного раза", "is in the archive more than once"},
    {"является символической ссылкой", "is a symbolic link"},
    {"зашифрован", "is encrypted"},
    {"Архив %1: не удалось записать элемент %2 в папку %3", "Archive %1: the entry %2 could not be written to the folder %3"},
    {"Архив %1 не найден", "The archive %1 is not found"},
    {"Не удалось открыть архив %1", "The archive %1 cannot be opened"},
    {"Файл %1 не является архивом ZIP или повреждён", "The file %1 is not a ZIP archive or is damaged"},
    {"Папка распаковки %1 не может быть создана: по этому пути находится файл",
     "The folder %1 to unpack into cannot be made: a file stands at its path"},
    {"Не удалось создать папку распаковки %1", "The folder %1 to unpack into cannot be made"},
    {"Архив %1 не открыт", "The archive %1 is not open"},
    {"В архиве %1 нет файла команды %2", "The archive %1 holds no team file %2"},
    {"В архиве %1 несколько файлов команды %2, различающихся только регистром букв (%3); неясно, какой из них открыть",
     "The archive %1 holds several team files %2 that differ in letter case only (%3); which one to open is unclear"},
    {"Не удалось определить папку программы", "The program's folder cannot be found"},
    {"%1 или %2", "%1 or %2"},
    // Tables.
    {"Скилл", "Skill"},
    {"Прогресс", "Change"},
    {"Разница", "Difference"},
    {"Игроки, ", "Players, "},
    {"Средний РУ:", "Mean rating:"},
    {"Общая стоимость:", "Total value:"},
    {"Общая ЗП:", "Total salary:"},
    {"новичок клуба", "newcomer"},
    {"покинул клуб", "left the club"},
    // The skills.
    {"Навесы", "Crossing"},
    {"Игра головой", "Heading"},
    {"Удар", "Shooting"},
    {"Дальний удар", "Long shots"},
    {"Дриблинг", "Dribbling"},
    {"Опека", "Marking"},
    {"Пас", "Passing"},
    {"Пенальти", "Penalties"},
    {"Штрафной удар", "Free kicks"},
    {"Угловой удар", "Corners"},
    {"Отбор", "Tackling"},
    {"Техника", "Technique"},
    {"Выбор позиции", "Positioning"},
    {"Работоспособность", "Work rate"},
    {"Скорость", "Pace"},
    {"Мощь", "Strength"},
    {"Выносливость", "Stamina"},
    {"Видение поля", "Vision"},
    {"Контроль мяча", "Ball control"},
    {"Лидерство", "Leadership"},
    {"Выбор позиции (вр)", "Positioning (GK)"},
    {"Реакция (вр)", "Reflexes (GK)"},
    {"Игра на выходах (вр)", "Rushing out (GK)"},
    {"Игра руками (вр)", "Handling (GK)"},
    // The report tool's pages.
    {"Зарплаты", "Salaries"},
    {"Скиллы", "Skills"},
    {"Скиллы: ", "Skills: "},
    {"Изменения", "Changes"},
    {"Прогресс РУ", "Rating change"},
    {"Изменение стоимости", "Value change"},
    {"Статус", "Status"},
    // Seasons.
    {"Неверная дата «%1»", "A wrong date \"%1\""},
    {"Файл другого клуба: «%1» (%2)", "A file of another club: \"%1\" (%2)"},
    {"Снимок той же даты %1, что и %2, изменённый позже", "A snapshot of the same date %1 as %2, which was modified later"},
    {"Тот же файл, что и %1", "The same file as %1"},
    {"Рейтинг «%1» слишком велик", "The rating \"%1\" is too large"},
    {"Сумма рейтингов слишком велика", "The sum of the ratings is too large"},
    {"Отчёт нельзя записать в файл %1: это один из входных файлов",
     "The report cannot be written to the file %1: it is one of the input files"},
    {"-o указывает на входной файл %1", "-o names an input file: %1"},
    {"Не удалось прочитать папку %1", "The folder %1 cannot be read"},
    {"Дата", "Date"},
    {"Файл", "File"},
    {"Причина", "Reason"},
    {"Игроков", "Players"},
    {"Средний РУ", "Mean rating"},
    {"Общая стоимость", "Total value"},
    {"Общая ЗП", "Total salary"},
    {"Не вошли в сезон", "Left out of the season"},
    {", снимков: ", ", snapshots: "},
    {"История сезона: ", "Season history: "},
    {"Команда", "The squad"},
    {"Игроки", "Players"},
    {"С", "From"},
    {"По", "To"},
    {"РУ с", "Rating from"},
    {"РУ по", "Rating to"},
    {"Стоимость с", "Value from"},
    {"Стоимость по", "Value to"},
    {"ЗП с", "Salary from"},
    {"ЗП по", "Salary to"},
    {"Прогресс сезона: ", "Season progress: "},
    {"Линия", "Line"},
    {"Дат", "Dates"},
    {"Недель", "Weeks"},
    {"Рост скиллов", "Skill points gained"},
    {"Падение скиллов", "Skill points lost"},
    {"В неделю", "Per week"},
    // The report tool: its command line, its output and its end.
    {"неизвестный формат «%1»", "unknown format '%1'"},
    {"неизвестная таблица «%1»", "unknown table '%1'"},
    {"неизвестный язык «%1»", "unknown language '%1'"},
    {"неизвестный параметр «%1»", "unknown option '%1'"},
    {"параметру %1 нужно значение", "option %1 needs a value"},
    {"пустое имя файла отчёта", "the output file name is empty"},
    {"для --history нужна папка или файлы команды", "--history needs a folder or team files"},
    {"пустое имя файла команды", "a team file name is empty"},
    {"с --history --table принимает только progress", "with --history, --table takes progress only"},
    {"--club сочетается только с --history", "--club goes with --history only"},
    {"пустой номер клуба", "the club id is empty"},
    {"в файлах нет клуба %1; найдены: %2", "no file is of club %1; found: %2"},
    {"«%1» (%2), файлов: %3", "\"%1\" (%2), files: %3"},
    {"ни одного", "none"},
    {"Заметки", "Notes"},
    {"Заметки не показаны: %1", "Notes are not shown: %1"},
    {"--notes сочетается только со сравнением в --format html или с --table overview",
     "--notes goes with a comparison's --format html or --table overview only"},
    {"--table progress сочетается только с --history", "--table progress goes with --history only"},
    {"--format bbcode и markdown не сочетаются с --history", "--format bbcode and markdown do not go with --history"},
    {"нужны два файла команды, OLD и NEW", "two team files are needed, OLD and NEW"},
    {"--table сочетается только с --format csv или tsv", "--table goes with --format csv or tsv only"},
    {"--format tsv принимает только --table overview", "--format tsv takes --table overview only"},
    {"для истории нужны два снимка одного клуба, а загружен только один",
     "a history needs two snapshots of one club, and 1 was loaded"},
    {"для истории нужны два снимка одного клуба, а не загружено ни одного",
     "a history needs two snapshots of one club, and 0 were loaded"},
    {"сравнение не выполнено", "the comparison did not run"},
    {"Ошибка записи в стандартный вывод", "Write error on standard output"},
    {"Ошибка записи в стандартный вывод (%1)", "Write error on standard output (%1)"},
    {"Ошибка записи в файл %1 (%2)", "Write error on file %1 (%2)"},
    {"Не удаётся создать файл %1", "Cannot create file %1"},
    {"Недостаточно памяти, чтобы записать отчёт", "Out of memory while writing the report"},
    {"Недостаточно памяти", "Out of memory"},
    // The summary strip.
    {"Игроков: %1 · выросли %2, упали %3, без изменений %4 · ушли %5, пришли %6",
     "Players: %1 · risen %2, fallen %3, unchanged %4 · left %5, joined %6"},
    {"Скиллы: %1 / %2", "Skills: %1 / %2"},
    {"РУ по линиям: ", "Rating by line: "},
    {"защ.", "def."},
    {"полуз.", "mid."},
    {"нап.", "fwd."},
    // The library of notes.
    {"Не удаётся создать папку %1 (%2)", "Cannot make folder %1 (%2)"},
    {"%1 не является файлом", "%1 is not a file"},
    {"Не удаётся открыть библиотеку %1 (%2)", "Cannot open library %1 (%2)"},
    {"%1 не является библиотекой заметок Squadlens", "%1 is not a Squadlens notes library"},
    {"Библиотека %1 записана более новой версией программы",
     "Library %1 was written by a newer version of the program"},
    {"Библиотека заметок %1 повреждена", "Notes library %1 is damaged"},
    {"Не удаётся переименовать %1 (%2)", "Cannot rename %1 (%2)"},
    {"Библиотека заметок не открыта", "The notes library is not open"},
    {"Заметка не сохранена: %1", "The note was not saved: %1"},
    {"Заметки не сохранены: %1", "The notes were not saved: %1"},
    {"Файл не является файлом заметок: первая строка должна быть «%1»",
     "Not a notes file: its first line must be \"%1\""},
    {"строка %1: полей %2, а не 5", "line %1: %2 fields, not 5"},
    {"строка %1: нет номера клуба или игрока", "line %1: no club or player id"},
    {"%1: пропущена %2", "%1: skipped %2"},
    {"Добавлено: игроков %1, заметок %2, меток %3. Без изменений: %4. "
     "Пропущено заметок, отличных от заметок библиотеки: %5. Пропущено строк файла: %6.",
     "Added: %1 players, %2 notes, %3 tags. Unchanged: %4. "
     "Skipped notes that differ from the library's: %5. Skipped lines of the file: %6."},
    {"пустое имя файла заметок", "the notes file name is empty"},
    {"--export-notes и --import-notes пишутся одни", "--export-notes and --import-notes go alone"},
};

// A function-local static, so the map is built once, on the first English lookup, and its
// construction is thread-safe under the language's rules; a run that stays in Russian never builds
// it. Lookup is by exact bytes: texts that differ in one character or in punctuation, as "Игроки"
// and "Игроки, ", are different keys.
const std::unordered_map<std::string_view, std::string_view> &english()
{
    // Pairs are inserted in table order; if a Russian key were listed twice, the range constructor
    // would keep its first English text and drop the later one. The string_views point into the
    // constexpr array's literals, so no text is copied.
    static const std::unordered_map<std::string_view, std::string_view> map(std::begin(kEnglish), std::end(kEnglish));
    return map;
}

} // namespace

// A plain store: texts that say() has already returned keep the language they were made in, so a
// caption built before the switch stays as it was.
void setLanguage(Language language) { g_language = language; }

// The setting as it stands now: Russian until setLanguage is first called.
Language language() { return g_language; }

// Returns a view either of the caller's own text (Russian, or English with no counterpart) or of a
// table literal. In the first case the view lives only as long as what the caller passed.
std::string_view say(Language language, std::string_view russian)
{
    // Russian is the source language, so no lookup is done and the map stays unbuilt.
    if (language == Language::Russian)
        return russian;
    const auto &map = english();
    const auto it = map.find(russian);
    // Falling back to the key means a text missing from the table shows in Russian rather than as
    // an empty string.
    return it == map.end() ? russian : it->second;
}

std::string_view say(std::string_view russian)
{
    // Reads the global once and hands it on, so both overloads share one lookup path.
    return say(g_language, russian);
}

std::string say(std::string_view russian, std::initializer_list<std::string_view> args)
{
    // The pattern is translated first and only then filled. So an English pattern may place %1 and
    // %2 in another order than the Russian one, and the arguments still land where they belong.
    const std::string_view pattern = say(russian);
    std::string out;
    // Room for the pattern and 32 more bytes of argument text; longer results simply grow the
    // string.
    out.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only "%" followed by one digit from 1 to 9 is a placeholder, so at most nine arguments
        // can be referred to. "%10" reads as argument 1 followed by a literal "0". A "%" before
        // any other character, or at the pattern's end, is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder past the arguments given, such as "%3" with two arguments, is left
            // alone: the loop falls through, copies the "%", and copies the digit on the next
            // pass.
            if (n < args.size()) {
                // The argument is appended as it stands and never scanned again, so a "%1" inside
                // a name or a path is shown literally. Example: in Russian, say("Ошибка чтения
                // файла %1", {"a%2"}) yields "Ошибка чтения файла a%2".
                out += *(args.begin() + n);
                // Steps over the digit too, so the loop's own ++i lands just after the
                // placeholder.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace squadlens
