/*
 * Lets the user edit one player's note and tags in a plain text box and a one-line field, and
 * writes both to the library in one set() call when the editing ends. showPlayer saves the
 * previous player's typed text before it switches the key and reloads. reload fills both widgets
 * from the library and records what it read in m_savedNote and m_savedTags; save compares against
 * these, so an unchanged pair writes nothing. A save starts from the tags field's editingFinished
 * or from the note box losing focus, which the event filter catches.
 */
#include "ui/notes_editor.h"

#include "core/error.h"
#include "ui/platform/error_report.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace squadlens::ui {
namespace {

// Both conversions pass the length explicitly, so the whole string converts rather than stopping
// at a null byte.
QString utf8(const std::string &text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

NotesEditor::NotesEditor(store::Library *library, QWidget *parent) : QWidget(parent), m_library(library)
{
    setObjectName(QStringLiteral("NotesEditor"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("NotesCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("NoteEdit"));
    // Tab leaves the box instead of typing a tab, so keyboard users also reach the focus-out save.
    m_note->setTabChangesFocus(true);
    m_note->setPlaceholderText(tr("Заметка: продать летом, на аренду, следить…"));
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * 3 + 10);
    m_tags = new QLineEdit(this);
    m_tags->setObjectName(QStringLiteral("TagsEdit"));
    m_tags->setPlaceholderText(tr("Метки через запятую"));
    m_tags->setToolTip(tr("Метки игрока через запятую, например: продать, аренда"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(m_caption);
    layout->addWidget(m_note);
    auto *tagsRow = new QFormLayout;
    tagsRow->setContentsMargins(0, 0, 0, 0);
    tagsRow->addRow(tr("Метки:"), m_tags);
    layout->addLayout(tagsRow);

    // A QPlainTextEdit has no editingFinished signal, so its focus-out, seen in eventFilter, is
    // the note's save point.
    m_note->installEventFilter(this);
    connect(m_tags, &QLineEdit::editingFinished, this, &NotesEditor::save);
    // With no player yet, both fields start disabled.
    showState();
}

bool NotesEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_note && event->type() == QEvent::FocusOut)
        save();
    return QWidget::eventFilter(watched, event);
}

std::vector<std::string> NotesEditor::tagsOf(const QString &line)
{
    std::vector<std::string> tags;
    // Each comma-separated part goes through store::tidyTag in typed order, and only non-empty
    // results are kept.
    for (const QString &part : line.split(QLatin1Char(',')))
        if (std::string tag = store::tidyTag(utf8(part)); !tag.empty())
            tags.push_back(std::move(tag));
    return tags;
}

QString NotesEditor::tagLine(const std::vector<std::string> &tags)
{
    QStringList parts;
    for (const std::string &tag : tags)
        parts << utf8(tag);
    return parts.join(QStringLiteral(", "));
}

void NotesEditor::showPlayer(const std::optional<store::PlayerKey> &key, const QString &caption)
{
    // m_key still names the previous player here, so his typed text is saved before the switch.
    if (key != m_key)
        save();
    m_key = key;
    m_caption->setText(caption);
    reload();
}

void NotesEditor::reload()
{
    std::optional<store::PlayerNote> note;
    // With no key or a library that is not Ready, both fields are filled empty.
    if (m_key && m_library && m_library->state() == store::Library::State::Ready)
        note = m_library->note(*m_key);
    m_savedNote = note ? utf8(note->note) : QString();
    m_savedTags = note ? tagLine(note->tags) : QString();
    m_note->setPlainText(m_savedNote);
    m_tags->setText(m_savedTags);
    // The caption set by showPlayer is replaced here when the library is not Ready.
    showState();
}

void NotesEditor::showState()
{
    const bool ready = m_library && m_library->state() == store::Library::State::Ready;
    m_note->setEnabled(ready && m_key);
    m_tags->setEnabled(ready && m_key);
    if (!ready)
        m_caption->setText(tr("Библиотека заметок не открыта: заметки недоступны"));
}

void NotesEditor::save()
{
    if (!m_key || !m_library || m_library->state() != store::Library::State::Ready)
        return;
    const QString note = m_note->toPlainText();
    const std::vector<std::string> tags = tagsOf(m_tags->text());
    // The tidied line is compared rather than the raw text, so "a,b" typed over a saved "a, b"
    // writes nothing, if tidyTag keeps both tags.
    const QString tidied = tagLine(tags);
    if (note == m_savedNote && tidied == m_savedTags)
        return;
    const store::PlayerKey key = *m_key;
    // When the write fails, the saved copies keep their old values, so the next save tries again.
    const bool written = platform::runReported([&] { m_library->set(key, utf8(note), tags); });
    if (!written)
        return;
    m_savedNote = note;
    m_savedTags = tidied;
    // The field is rewritten only when it differs, because setText moves the cursor.
    if (m_tags->text() != tidied)
        m_tags->setText(tidied);
    // Emitted only after a successful write.
    emit saved(key);
}

} // namespace squadlens::ui
