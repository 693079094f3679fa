#pragma once
// The note and the tags of one player, edited: the note as free text, the
// tags as one line with commas between them. What was typed is saved to the
// library when the editing ends (the line left or Enter pressed, the note
// left, another player shown), in one transaction for note and tags.
// Without a library that is ready, the editor says so and edits nothing.

#include "store/library.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace squadlens::ui {

class NotesEditor : public QWidget {
    Q_OBJECT
public:
    // Edits through `library` (not owned; may change state while shown).
    explicit NotesEditor(store::Library *library, QWidget *parent = nullptr);

    // The player edited from now on, his note and tags read from the
    // library; what was typed for the player before is saved first. None:
    // nothing to edit.
    void showPlayer(const std::optional<store::PlayerKey> &key, const QString &caption = {});
    const std::optional<store::PlayerKey> &player() const { return m_key; }
    // Saves what was typed, if anything changed.
    void save();
    // Reads the player's note again (the library changed underneath).
    void reload();

    // The tags as typed: split at commas, each tidied, the empty ones left out.
    static std::vector<std::string> tagsOf(const QString &line);
    static QString tagLine(const std::vector<std::string> &tags);

signals:
    // The player's note or tags were written to the library.
    void saved(const squadlens::store::PlayerKey &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();

    store::Library *m_library;
    std::optional<store::PlayerKey> m_key;
    QLabel *m_caption;
    QPlainTextEdit *m_note;
    QLineEdit *m_tags;
    // What the library held when it was read, to save changes only.
    QString m_savedNote, m_savedTags;
};

} // namespace squadlens::ui
