/*
 * Keeps per-player notes and tags for clubs in a SQLite file, with one row per (club, player) in
 * players and one row per tag in tags. open creates or upgrades the file only after checking that
 * it is this program's library, not newer and not damaged; the outcome is kept in m_state and
 * m_reason. Reads return nothing unless the state is Ready and swallow SQL errors. write and merge
 * each run in one immediate transaction and turn SQL errors into Error. Statement and Transaction
 * wrap the SQLite handles and report failures as SqlError, which is caught at the Library methods.
 */
#include "store/library.h"

#include "core/error.h"
#include "core/language.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

namespace squadlens::store {
namespace {

// "SQLN" in the file's header: a library of this program, not any database.
constexpr int kApplicationId = 0x53514C4E;
// How long a write waits for another window's to end.
constexpr int kBusyMilliseconds = 5000;

// Each step of the schema, from the version before it. Version 1 is the
// first; a later version adds its step here, and a library of any earlier
// version is brought up to date in one transaction when it is opened.
constexpr const char *kSchemaSteps[] = {
    // to version 1
    "CREATE TABLE players ("
    "  club TEXT NOT NULL,"
    "  player TEXT NOT NULL,"
    "  note TEXT NOT NULL DEFAULT '',"
    "  changed INTEGER NOT NULL,"
    "  PRIMARY KEY (club, player)"
    ") WITHOUT ROWID;"
    "CREATE TABLE tags ("
    "  club TEXT NOT NULL,"
    "  player TEXT NOT NULL,"
    "  tag TEXT NOT NULL,"
    "  PRIMARY KEY (club, player, tag)"
    ") WITHOUT ROWID;"
    "CREATE INDEX tags_by_tag ON tags (club, tag, player);",
};
// Entry v is the step from version v to v + 1, so schema version N needs exactly N entries; a
// version raised without its step does not compile.
static_assert(std::size(kSchemaSteps) == Library::kSchemaVersion);

// Seconds since the epoch, stored in the players table's changed column.
std::int64_t now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3 *db, std::string_view sql) : m_db(db)
    {
        // On failure the constructor throws, so a Statement that exists always holds a prepared
        // statement.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the viewed string may end before the
        // statement runs.
        check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &bind(int index, std::int64_t value)
    {
        check(sqlite3_bind_int64(m_stmt, index, value));
        return *this;
    }
    // True while a row is at hand.
    bool step()
    {
        // Any result other than a row or the end (a lock still held after the busy timeout, a
        // constraint) throws.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail();
        return false;
    }
    // Reset after draining lets the same statement be bound and run again, which the tag insert
    // loop in storePlayer relies on.
    void run()
    {
        while (step()) {
        }
        sqlite3_reset(m_stmt);
    }
    std::string text(int col) const
    {
        // column_text comes before column_bytes so that the byte count is that of the text form;
        // SQL NULL gives an empty string.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col))) : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(m_stmt, col); }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    // The extended code is kept so that isDamage can mask it down to its primary code.
    [[noreturn]] void fail() const { throw SqlError(sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db)); }

public:
    struct SqlError {
        int code;
        std::string message;
    };

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
using SqlError = Statement::SqlError;

// sqlite3_exec runs every statement in the text, as the schema steps need. The message is copied
// into the exception before it is freed.
void exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        SqlError e{sqlite3_extended_errcode(db), message ? message : sqlite3_errmsg(db)};
        sqlite3_free(message);
        throw e;
    }
}

std::int64_t pragmaNumber(sqlite3 *db, const char *sql)
{
    Statement s(db, sql);
    // A query with no row reads as 0.
    return s.step() ? s.integer(0) : 0;
}

std::string firstRow(sqlite3 *db, const char *sql)
{
    Statement s(db, sql);
    // A query with no row reads as an empty text, which fails the "ok" and "wal" checks in open.
    return s.step() ? s.text(0) : std::string();
}

// A file that is no database, or a damaged one, as opposed to one that
// cannot be reached.
bool isDamage(int code)
{
    // Extended codes keep their primary code in the low 8 bits.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A transaction that rolls back unless committed; it takes the write lock
// at once, so two windows never deadlock on an upgrade.
class Transaction {
public:
    // The busy timeout also covers waiting for this lock.
    explicit Transaction(sqlite3 *db) : m_db(db) { exec(db, "BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        // Runs when an exception unwinds through the transaction; rollback errors are ignored
        // here.
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        // m_done is set only after COMMIT succeeds, so a failed commit throws and the destructor
        // still rolls back.
        exec(m_db, "COMMIT");
        m_done = true;
    }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

bool exists(const std::string &path)
{
    struct stat st {};
    // lstat counts a symbolic link, even a dangling one, as taken, which setAside uses to pick a
    // free name.
    return ::lstat(path.c_str(), &st) == 0;
}

// Makes `folder` and the folders above it, private to the user.
bool makeFolders(const std::string &folder)
{
    // An empty folder means the path had no slash; nothing is made.
    if (folder.empty())
        return true;
    struct stat st {};
    // An existing path that is not a folder fails.
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto slash = folder.find_last_of('/');
    // Parents are made first; slash > 0 stops at the root, so "/a/b" makes "/a" and then "/a/b".
    // EEXIST accepts a folder another process made in between.
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    // "lib.sqlite" and "/lib.sqlite" both give an empty folder: there is no slash in the first,
    // and the second's slash is at 0.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> tidyTags(const std::vector<std::string> &tags)
{
    std::vector<std::string> kept;
    for (const auto &tag : tags)
        if (std::string t = tidyTag(tag); !t.empty())
            kept.push_back(std::move(t));
    std::sort(kept.begin(), kept.end());
    // The result is sorted and free of duplicates, the order merge's binary_search on stored tags
    // needs; tagsOf reads them back sorted by SQL.
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

std::vector<std::string> tagsOf(sqlite3 *db, const PlayerKey &key)
{
    Statement s(db, "SELECT tag FROM tags WHERE club = ?1 AND player = ?2 ORDER BY tag");
    s.bind(1, key.club).bind(2, key.player);
    std::vector<std::string> tags;
    while (s.step())
        tags.push_back(s.text(0));
    return tags;
}

// The players a query of (club, player, note, changed) gives, with their tags.
std::vector<PlayerNote> notesOf(sqlite3 *db, Statement &players)
{
    std::vector<PlayerNote> notes;
    // All players are collected first, then each gets its tags from a query of its own.
    while (players.step())
        notes.push_back({{players.text(0), players.text(1)}, players.text(2), {}, players.integer(3)});
    for (auto &n : notes)
        n.tags = tagsOf(db, n.key);
    return notes;
}

void storePlayer(sqlite3 *db, const PlayerNote &n)
{
    // A player left with no note and no tags loses his players row; the tag rows go below, so
    // nothing of him stays.
    if (n.note.empty() && n.tags.empty()) {
        Statement(db, "DELETE FROM players WHERE club = ?1 AND player = ?2")
            .bind(1, n.key.club)
            .bind(2, n.key.player)
            .run();
    } else {
        Statement(db, "INSERT INTO players (club, player, note, changed) VALUES (?1, ?2, ?3, ?4) "
                      "ON CONFLICT (club, player) DO UPDATE SET note = excluded.note, changed = excluded.changed")
            .bind(1, n.key.club)
            .bind(2, n.key.player)
            .bind(3, n.note)
            .bind(4, n.changed)
            .run();
    }
    // Tags are replaced as a whole: all old rows go, then each tag in n.tags is inserted.
    Statement(db, "DELETE FROM tags WHERE club = ?1 AND player = ?2").bind(1, n.key.club).bind(2, n.key.player).run();
    Statement insert(db, "INSERT INTO tags (club, player, tag) VALUES (?1, ?2, ?3)");
    for (const auto &tag : n.tags)
        insert.bind(1, n.key.club).bind(2, n.key.player).bind(3, tag).run();
}

std::optional<PlayerNote> readPlayer(sqlite3 *db, const PlayerKey &key)
{
    Statement s(db, "SELECT club, player, note, changed FROM players WHERE club = ?1 AND player = ?2");
    s.bind(1, key.club).bind(2, key.player);
    auto notes = notesOf(db, s);
    // The primary key allows at most one row, so the front is the only note.
    if (notes.empty())
        return std::nullopt;
    return std::move(notes.front());
}

std::string today()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    // The local date as year-month-day, used in setAside's file names.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace

// Separators collapse to one space, and leading and trailing ones are dropped. " a,, b " gives "a
// b": the space is written only before the next kept character, so a trailing one never is.
std::string tidyTag(std::string_view tag)
{
    std::string kept;
    bool space = false;
    for (const char c : tag) {
        // A comma parts tags where they are typed and written: it is no
        // part of one.
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            // No space is pending while nothing is kept, which drops leading separators.
            space = !kept.empty();
            continue;
        }
        if (space)
            kept += ' ';
        space = false;
        kept += c;
    }
    return kept;
}

std::string Library::defaultPath()
{
    const char *data = std::getenv("XDG_DATA_HOME");
    std::string folder;
    // XDG_DATA_HOME counts only when it is an absolute path; otherwise HOME/.local/share is used,
    // and "/.local/share" when HOME is unset.
    if (data != nullptr && data[0] == '/') {
        folder = data;
    } else {
        const char *home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    return folder + "/squadlens/library.sqlite";
}

Library::Library(std::string path) : m_path(std::move(path)) {}

Library::~Library()
{
    close();
}

void Library::close()
{
    // m_db is null whenever the library is not open, which close and fail keep true.
    if (m_db != nullptr)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

Library::State Library::fail(State state, std::string reason)
{
    // Every failing state also closes the connection; m_reason becomes the text that write and
    // merge throw.
    close();
    m_state = state;
    m_reason = std::move(reason);
    return m_state;
}

Library::State Library::open()
{
    // open can be called again, as setAside does, and starts from a closed connection.
    close();
    m_reason.clear();
    if (!makeFolders(folderOf(m_path)))
        return fail(State::Unavailable, say("Не удаётся создать папку %1 (%2)", {folderOf(m_path), std::strerror(errno)}));
    struct stat st {};
    if (::stat(m_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return fail(State::Unavailable, say("%1 не является файлом", {m_path}));

    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 may return a handle even on failure; its message is read here and fail's
        // close releases it.
        const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory";
        return fail(State::Unavailable, say("Не удаётся открыть библиотеку %1 (%2)", {m_path, message}));
    }
    sqlite3_busy_timeout(m_db, kBusyMilliseconds);
    // Needed so that SqlError codes are extended codes.
    sqlite3_extended_result_codes(m_db, 1);

    try {
        // Looked at before anything is written: a file that is not ours,
        // damaged or newer is left exactly as it is.
        const std::int64_t application = pragmaNumber(m_db, "PRAGMA application_id");
        const std::int64_t version = pragmaNumber(m_db, "PRAGMA user_version");
        const std::int64_t objects = pragmaNumber(m_db, "SELECT count(*) FROM sqlite_schema");
        // A new or empty file has no id, no version and no tables; a file with content but no id
        // of ours is treated as foreign.
        const bool fresh = application == 0 && version == 0 && objects == 0;
        if (!fresh && application != kApplicationId)
            return fail(State::Damaged, say("%1 не является библиотекой заметок Squadlens", {m_path}));
        // A newer version is left untouched, so an older copy of the program does not write to it.
        if (version > kSchemaVersion)
            return fail(State::Newer,
                        say("Библиотека %1 записана более новой версией программы", {m_path}));
        // A fresh file has nothing to check.
        if (!fresh && firstRow(m_db, "PRAGMA quick_check") != "ok")
            return fail(State::Damaged, say("Библиотека заметок %1 повреждена", {m_path}));

        // Write-ahead logging: readers never wait for a writer, and a write
        // cut short leaves the library as it was before it.
        if (firstRow(m_db, "PRAGMA journal_mode = WAL") != "wal")
            return fail(State::Unavailable, say("Не удаётся открыть библиотеку %1 (%2)", {m_path, "journal"}));

        // Upgrading: steps run from the version read inside the transaction, not the one read
        // above.
        if (version < kSchemaVersion) {
            Transaction t(m_db);
            // Another window may have brought it up to date meanwhile.
            const std::int64_t current = pragmaNumber(m_db, "PRAGMA user_version");
            for (std::int64_t v = current; v < kSchemaVersion; ++v)
                exec(m_db, kSchemaSteps[v]);
            if (current < kSchemaVersion) {
                exec(m_db, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
                exec(m_db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
            }
            t.commit();
        }
    } catch (const SqlError &e) {
        // SQLite errors raised by the checks above, such as reading a file that is no database,
        // end as Damaged; other errors end as Unavailable.
        if (isDamage(e.code))
            return fail(State::Damaged, say("Библиотека заметок %1 повреждена", {m_path}));
        return fail(State::Unavailable, say("Не удаётся открыть библиотеку %1 (%2)", {m_path, e.message}));
    }
    m_state = State::Ready;
    return m_state;
}

// Moves the library out of the way and opens a new, empty one at the same path. The new name is
// path.broken-DATE, with -2, -3 and so on added while that name or its -wal exists. Returns that
// name, or nothing when no file was there. open's state is left in m_state; a failed rename throws
// with the state Closed.
std::optional<std::string> Library::setAside()
{
    close();
    m_state = State::Closed;
    std::optional<std::string> aside;
    if (exists(m_path)) {
        const std::string stem = m_path + ".broken-" + today();
        std::string name = stem;
        for (int n = 2; exists(name) || exists(name + "-wal"); ++n)
            name = stem + "-" + std::to_string(n);
        if (::rename(m_path.c_str(), name.c_str()) != 0)
            throw Error(say("Не удаётся переименовать %1 (%2)", {m_path, std::strerror(errno)}));
        // The log holds the file's last changes: it goes with it.
        for (const char *suffix : {"-wal", "-shm"})
            if (exists(m_path + suffix))
                ::rename((m_path + suffix).c_str(), (name + suffix).c_str());
        aside = name;
    }
    open();
    return aside;
}

std::optional<PlayerNote> Library::note(const PlayerKey &key) const
{
    // Not being Ready and an SQL error both read as no note, so callers cannot tell a missing note
    // from a failure.
    if (m_state != State::Ready)
        return std::nullopt;
    try {
        return readPlayer(m_db, key);
    } catch (const SqlError &) {
        return std::nullopt;
    }
}

std::vector<PlayerNote> Library::notesOfClub(std::string_view club) const
{
    if (m_state != State::Ready)
        return {};
    try {
        Statement s(m_db, "SELECT club, player, note, changed FROM players WHERE club = ?1 ORDER BY player");
        s.bind(1, club);
        return notesOf(m_db, s);
    } catch (const SqlError &) {
        // An error gives an empty list, never part of one.
        return {};
    }
}

std::vector<PlayerNote> Library::allNotes() const
{
    if (m_state != State::Ready)
        return {};
    try {
        Statement s(m_db, "SELECT club, player, note, changed FROM players ORDER BY club, player");
        return notesOf(m_db, s);
    } catch (const SqlError &) {
        return {};
    }
}

std::vector<std::string> Library::tagsOfClub(std::string_view club) const
{
    std::vector<std::string> tags;
    if (m_state != State::Ready)
        return tags;
    try {
        Statement s(m_db, "SELECT DISTINCT tag FROM tags WHERE club = ?1 ORDER BY tag");
        s.bind(1, club);
        while (s.step())
            tags.push_back(s.text(0));
    } catch (const SqlError &) {
        // Cleared so that an error returns no tags at all rather than the ones read before it.
        tags.clear();
    }
    return tags;
}

std::vector<std::string> Library::playersWithTag(std::string_view club, std::string_view tag) const
{
    std::vector<std::string> players;
    if (m_state != State::Ready)
        return players;
    try {
        Statement s(m_db, "SELECT player FROM tags WHERE club = ?1 AND tag = ?2 ORDER BY player");
        s.bind(1, club).bind(2, tag);
        while (s.step())
            players.push_back(s.text(0));
    } catch (const SqlError &) {
        // Cleared on error as in tagsOfClub.
        players.clear();
    }
    return players;
}

// Read, change and store in one transaction: a part given as nullopt keeps its stored value, and
// changed is always set to now. For example, setTags with an empty list on a player with no note
// deletes him.
void Library::write(const PlayerKey &key, const std::optional<std::string_view> &note,
                    const std::optional<std::vector<std::string>> &tags)
{
    if (m_state != State::Ready)
        throw Error(m_reason.empty() ? std::string(say("Библиотека заметок не открыта")) : m_reason);
    try {
        Transaction t(m_db);
        PlayerNote n = readPlayer(m_db, key).value_or(PlayerNote{key, {}, {}, 0});
        if (note)
            n.note = std::string(*note);
        if (tags)
            n.tags = tidyTags(*tags);
        n.changed = now();
        storePlayer(m_db, n);
        t.commit();
    } catch (const SqlError &e) {
        // SQL errors leave the transaction rolled back and reach callers as Error.
        throw Error(say("Заметка не сохранена: %1", {e.message}));
    }
}

void Library::setNote(const PlayerKey &key, std::string_view note)
{
    write(key, note, std::nullopt);
}

void Library::setTags(const PlayerKey &key, const std::vector<std::string> &tags)
{
    write(key, std::nullopt, tags);
}

void Library::set(const PlayerKey &key, std::string_view note, const std::vector<std::string> &tags)
{
    write(key, note, tags);
}

// Merges incoming notes in one transaction, so any SQL error rolls back the whole merge. Incoming
// players with no note and no tags are ignored; new players are stored whole with their own time.
// Known players get the incoming note only if theirs is empty, plus any tags they lack. Known note
// "x" with tags {a} against incoming "y" with {a, b} counts one skipped note and one added tag,
// and is stored with {a, b}.
Library::MergeResult Library::merge(const std::vector<PlayerNote> &notes)
{
    if (m_state != State::Ready)
        throw Error(m_reason.empty() ? std::string(say("Библиотека заметок не открыта")) : m_reason);
    MergeResult result;
    try {
        Transaction t(m_db);
        for (const PlayerNote &incoming : notes) {
            const std::vector<std::string> tags = tidyTags(incoming.tags);
            if (incoming.note.empty() && tags.empty())
                continue;
            const std::optional<PlayerNote> known = readPlayer(m_db, incoming.key);
            if (!known) {
                ++result.playersAdded;
                storePlayer(m_db, {incoming.key, incoming.note, tags, incoming.changed});
                continue;
            }
            PlayerNote n = *known;
            bool changed = false, skipped = false;
            if (!incoming.note.empty() && incoming.note != n.note) {
                if (n.note.empty()) {
                    n.note = incoming.note;
                    ++result.notesAdded;
                    changed = true;
                } else {
                    ++result.notesSkipped;
                    skipped = true;
                }
            }
            for (const auto &tag : tags)
                if (!std::binary_search(n.tags.begin(), n.tags.end(), tag)) {
                    // Inserting at lower_bound keeps n.tags sorted for the next binary_search.
                    n.tags.insert(std::lower_bound(n.tags.begin(), n.tags.end(), tag), tag);
                    ++result.tagsAdded;
                    changed = true;
                }
            if (!changed) {
                // unchanged counts only players with nothing added and no conflicting note.
                if (!skipped)
                    ++result.unchanged;
                continue;
            }
            // The stored time never goes back, even when the incoming one is older.
            n.changed = std::max(n.changed, incoming.changed);
            storePlayer(m_db, n);
        }
        t.commit();
    } catch (const SqlError &e) {
        throw Error(say("Заметки не сохранены: %1", {e.message}));
    }
    return result;
}

} // namespace squadlens::store
