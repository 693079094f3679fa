#pragma once
// The user's library: a note and tags per player, kept in one SQLite file in
// the desktop's data folder. A player is known by his club's id and his own,
// so his note follows him across snapshots and seasons. Nothing else of the
// user is written there.
//
// Nothing is lost: every change is one transaction in write-ahead-log mode,
// with a busy timeout, so two windows open at once both write safely. A file
// that cannot be read as a library (not a database, damaged, another
// program's) or that a newer version wrote is never written to: `open` says
// so, and only `setAside` (the user's choice) moves it out of the way, kept
// beside as "library.sqlite.broken-DATE".
//
// Texts are UTF-8. Plain C++ over the sqlite3 C API; no Qt.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace squadlens::store {

struct PlayerKey {
    std::string club;   // the club's id, as its files spell it
    std::string player; // the player's id
    friend auto operator<=>(const PlayerKey &, const PlayerKey &) = default;
};

struct PlayerNote {
    PlayerKey key;
    std::string note;              // free text, may be empty
    std::vector<std::string> tags; // each tidied (see tidyTag), sorted, none twice
    std::int64_t changed = 0;      // when note or tags last changed: seconds since 1970, UTC
    friend bool operator==(const PlayerNote &, const PlayerNote &) = default;
};

// A tag as kept: spaces at both ends gone, runs of white space one space, a
// comma (which parts tags where they are typed and written) a space. Empty
// for a tag of white space only, which is not kept.
std::string tidyTag(std::string_view tag);

class Library {
public:
    enum class State {
        Closed,      // not opened yet
        Ready,       // reads and writes
        Damaged,     // not a library, or a damaged one: left as it is
        Newer,       // written by a newer version: left as it is
        Unavailable, // the file or its folder cannot be opened or made
    };

    // The library the window and the report use:
    // $XDG_DATA_HOME/squadlens/library.sqlite, $XDG_DATA_HOME being
    // ~/.local/share when unset or not absolute.
    static std::string defaultPath();
    // The schema this version reads and writes.
    static constexpr int kSchemaVersion = 1;

    explicit Library(std::string path);
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // Opens the file, making it (and its folder) when missing, and brings an
    // older schema up to date. Anything but Ready leaves the file untouched.
    State open();
    State state() const { return m_state; }
    // Why the library is not Ready (UTF-8, the language of the program).
    const std::string &reason() const { return m_reason; }
    const std::string &path() const { return m_path; }

    // The user's choice for a library that is not Ready: the file (and its
    // log) is renamed to PATH.broken-YYYY-MM-DD (a number added when that is
    // taken) and a new library is opened. Returns the new name of the old
    // file, or nothing when there was none; throws squadlens::Error when the
    // file cannot be moved.
    std::optional<std::string> setAside();

    // Reads; nothing when not Ready.
    std::optional<PlayerNote> note(const PlayerKey &key) const;
    // Every player of a club with a note or a tag, by player id.
    std::vector<PlayerNote> notesOfClub(std::string_view club) const;
    // Every player of every club, by club then player.
    std::vector<PlayerNote> allNotes() const;
    // The club's tags in use, sorted.
    std::vector<std::string> tagsOfClub(std::string_view club) const;
    // The club's players with the tag, by player id.
    std::vector<std::string> playersWithTag(std::string_view club, std::string_view tag) const;

    // Writes, each one transaction; `changed` is now. A player left with no
    // note and no tags is removed. Throw squadlens::Error when not Ready or
    // when the write fails (a full disk, a folder gone read-only); the
    // library then holds what it held before.
    void setNote(const PlayerKey &key, std::string_view note);
    void setTags(const PlayerKey &key, const std::vector<std::string> &tags);
    void set(const PlayerKey &key, std::string_view note, const std::vector<std::string> &tags);

    // What merging notes from another machine did.
    struct MergeResult {
        int playersAdded = 0;  // players the library did not know
        int notesAdded = 0;    // notes taken where the library had none
        int tagsAdded = 0;     // tags a known player did not have
        int unchanged = 0;     // players the library already held as they are
        int notesSkipped = 0;  // notes that differ from the library's own, which is kept
    };
    // Merges `notes` in one transaction: never deletes or overwrites a note,
    // adds what is missing. `changed` of a merged player is the later of the
    // two.
    MergeResult merge(const std::vector<PlayerNote> &notes);

private:
    State fail(State state, std::string reason);
    void close();
    void write(const PlayerKey &key, const std::optional<std::string_view> &note,
               const std::optional<std::vector<std::string>> &tags);

    std::string m_path;
    sqlite3 *m_db = nullptr;
    State m_state = State::Closed;
    std::string m_reason;
};

} // namespace squadlens::store
