// The floor the tsv report is measured against: a plain program that does
// the least a report needs, in one pass and on one thread. It reads both team
// files whole, cuts the player lines' fields, pairs the players by id and
// writes the skills sections of `squadlens-report --format tsv`, byte for
// byte as the tool writes them (from its first "# skills" line to the end).
//
//   floor_report [--lang ru|en] OLD NEW > SKILLS
//   floor_report --no-output OLD NEW
//
// With --no-output it reads, cuts and pairs the same, and works out every
// skill's progress without making a text of it: the floor of the engine's
// own run (bench/engine_run), which writes no report.
//
// Only for the valid files the benchmarks generate and the examples: ids
// and skills spelled as plain numbers, every skill an integer. It checks
// nothing else and is no second implementation of the tool.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kSkills = 24;
constexpr int kFirstSkill = 21;

const char *const kSkillNames[kSkills] = {
    "Навесы",        "Игра головой",      "Удар",         "Дальний удар",       "Дриблинг",
    "Опека",         "Пас",               "Пенальти",     "Штрафной удар",      "Угловой удар",
    "Отбор",         "Техника",           "Выбор позиции", "Работоспособность", "Скорость",
    "Мощь",          "Выносливость",      "Видение поля", "Контроль мяча",      "Лидерство",
    "Выбор позиции (вр)", "Реакция (вр)", "Игра на выходах (вр)", "Игра руками (вр)"};

std::string readFile(const char *path)
{
    std::string bytes;
    std::FILE *f = std::fopen(path, "rb");
    if (f == nullptr)
        return bytes;
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

// Where each line begins and how long it is (lines end at CR LF, CR or LF).
std::vector<std::string_view> lines(const std::string &bytes)
{
    std::vector<std::string_view> out;
    const char *p = bytes.data(), *end = p + bytes.size();
    while (p < end) {
        const char *e = p;
        while (e < end && *e != '\r' && *e != '\n')
            ++e;
        out.emplace_back(p, static_cast<std::size_t>(e - p));
        if (e < end && *e == '\r' && e + 1 < end && e[1] == '\n')
            ++e;
        p = e + 1;
    }
    return out;
}

// A player line's fields: the id, and where the first skill begins.
struct Player {
    std::string_view id;
    const char *skills;
};

Player cut(std::string_view line)
{
    Player p{{}, nullptr};
    int field = 0;
    std::size_t start = 1;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '/')
            continue;
        if (field == 0)
            p.id = line.substr(start, i - start);
        start = i + 1;
        if (++field == kFirstSkill) {
            p.skills = line.data() + start;
            break;
        }
    }
    return p;
}

std::int64_t number(std::string_view text)
{
    std::int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// A cell as the tsv writes it: escapes, and Windows-1251 letters as UTF-8
// (only the letters the dates and names of the files use).
void appendCell(std::string &out, std::string_view text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (b < 0x80)
            out += c;
        else if (b >= 0xC0) {
            const unsigned u = 0x410 + (b - 0xC0);
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            const unsigned u = b == 0xA8 ? 0x401 : b == 0xB8 ? 0x451 : 0xFFFD;
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    bool english = false, output = true;
    int arg = 1;
    if (argc == 5 && std::strcmp(argv[1], "--lang") == 0) {
        english = std::strcmp(argv[2], "en") == 0;
        arg = 3;
    } else if (argc == 4 && std::strcmp(argv[1], "--no-output") == 0) {
        output = false;
        arg = 2;
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: floor_report [--lang ru|en] OLD NEW\n       floor_report --no-output OLD NEW\n");
        return 2;
    }
    const std::string oldBytes = readFile(argv[arg]), newBytes = readFile(argv[arg + 1]);
    const std::vector<std::string_view> oldLines = lines(oldBytes), newLines = lines(newBytes);
    if (oldLines.size() < 4 || newLines.size() < 4)
        return 1;

    // The new players by id: the first of each id, and the next of the
    // same id after each.
    std::vector<Player> newPlayers;
    std::vector<int> nextOfId;
    std::unordered_map<std::int64_t, int> firstNew, lastNew;
    newPlayers.reserve(newLines.size());
    for (std::size_t l = 3; l + 1 < newLines.size(); ++l) {
        const Player p = cut(newLines[l]);
        const int index = static_cast<int>(newPlayers.size());
        newPlayers.push_back(p);
        nextOfId.push_back(-1);
        const auto [it, added] = lastNew.try_emplace(number(p.id), index);
        if (added)
            firstNew.emplace(it->first, index);
        else
            nextOfId[static_cast<std::size_t>(std::exchange(it->second, index))] = index;
    }
    // The skills page shows the first old player of an id.
    std::unordered_map<std::int64_t, const char *> firstOld;

    std::string header = english ? "Skill" : "Скилл";
    header += '\t';
    appendCell(header, oldLines[1].substr(1, 10));
    header += '\t';
    appendCell(header, newLines[1].substr(1, 10));
    header += english ? "\tChange\n" : "\tПрогресс\n";

    std::string out;
    out.reserve(1 << 21);
    int entry = 0;
    volatile std::int64_t progressSum = 0; // the work without output, kept
    for (std::size_t l = 3; l + 1 < oldLines.size(); ++l) {
        const Player o = cut(oldLines[l]);
        const std::int64_t id = number(o.id);
        const char *oldSkills = firstOld.try_emplace(id, o.skills).first->second;
        const auto found = firstNew.find(id);
        if (found == firstNew.end())
            continue;
        const char *newSkills = newPlayers[static_cast<std::size_t>(found->second)].skills;
        if (!output) {
            const char *a = oldSkills, *b = newSkills;
            for (int k = 0; k < kSkills; ++k) {
                const char *aEnd = std::strchr(a, '/'), *bEnd = std::strchr(b, '/');
                progressSum = progressSum + number(std::string_view(b, static_cast<std::size_t>(bEnd - b))) -
                               number(std::string_view(a, static_cast<std::size_t>(aEnd - a)));
                a = aEnd + 1;
                b = bEnd + 1;
            }
            continue;
        }
        for (int q = found->second; q >= 0; q = nextOfId[static_cast<std::size_t>(q)]) {
            out += "# skills ";
            out += std::to_string(entry++);
            out += '\n';
            out += header;
            const char *a = oldSkills, *b = newSkills;
            for (int k = 0; k < kSkills; ++k) {
                const char *aEnd = std::strchr(a, '/'), *bEnd = std::strchr(b, '/');
                const std::string_view older(a, static_cast<std::size_t>(aEnd - a)),
                    newer(b, static_cast<std::size_t>(bEnd - b));
                out += kSkillNames[k];
                out += '\t';
                appendCell(out, older);
                out += '\t';
                appendCell(out, newer);
                out += '\t';
                char digits[24];
                out.append(digits, std::to_chars(digits, digits + sizeof digits, number(newer) - number(older)).ptr);
                out += '\n';
                a = aEnd + 1;
                b = bEnd + 1;
            }
            if (out.size() > (1 << 20)) {
                if (output)
                    std::fwrite(out.data(), 1, out.size(), stdout);
                out.clear();
            }
        }
    }
    if (output)
        std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
