/*
 * Shows an Overview of a Comparison as a text table and filters and sorts it for the view. show()
 * resets the model and, if asked, builds the Overview at once; otherwise ensureBuilt() builds it
 * later. Two columns past the overview's own show the tags and the note mark, read from the
 * library for both clubs of the comparison; setNotes() re-reads them and can change how many
 * columns the table has. cell() counts the header as row 0, so overview row r is cell row r + 1,
 * while data() and OverviewFilter use overview rows directly. OverviewFilter reads the model's
 * overview and notes to keep or drop rows and to order them.
 */
#include "ui/models/overview_model.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "ui/platform/colours.h"

#include <QCoreApplication>

#include <cmath>

namespace squadlens::ui {

// Every header ends up in Windows-1251. The overview's own headers go through say() in UTF-8, and
// the two note headers come from Qt's translation as UTF-8.
OverviewModel::OverviewModel(QObject *parent) : TextTableModel(parent)
{
    // The header in the window's language, set before any window is made.
    for (int col = 0; col < kOverviewColumns; ++col)
        m_header[static_cast<std::size_t>(col)] = toCp1251(say(toUtf8(overviewHeader(col))));
    m_header[Tags] = QCoreApplication::translate("OverviewModel", "Метки").toStdString();
    m_header[NoteMark] = QCoreApplication::translate("OverviewModel", "Заметка").toStdString();
    for (const int col : {Tags, NoteMark})
        m_header[static_cast<std::size_t>(col)] = toCp1251(m_header[static_cast<std::size_t>(col)]);
}

// Re-reads the notes for `library`. If the table still has notes, or still has none, only the two
// note columns are redrawn. If notes appear or disappear, the model is reset.
void OverviewModel::setNotes(const store::Library *library)
{
    m_library = library;
    const bool had = !m_notes.empty();
    OverviewNotes before = std::move(m_notes);
    readNotes();
    // True when notes were present before and after, or absent both times. In that case the column
    // count stays the same.
    if (had == !m_notes.empty()) {
        if (had && rowCount() > 0)
            emit dataChanged(index(0, Tags), index(rowCount() - 1, NoteMark));
        return;
    }
    // The notes' columns come or go: the table changes its shape.
    OverviewNotes after = std::move(m_notes);
    // The old notes go back in place while beginResetModel runs, so the view still sees the old
    // shape. The new notes are swapped in only inside the reset.
    m_notes = std::move(before);
    beginResetModel();
    m_notes = std::move(after);
    endResetModel();
}

// Clears the notes first, so every early return leaves the model with no notes. Notes are read
// only when there is an overview and a library that is Ready.
void OverviewModel::readNotes()
{
    m_notes = OverviewNotes();
    if (!m_overview || !m_library || m_library->state() != store::Library::State::Ready)
        return;
    const Comparison &c = m_overview->comparison();
    std::vector<store::PlayerNote> notes = m_library->notesOfClub(toUtf8(c.newSquad().teamId()));
    // When the comparison spans two clubs, the old club's notes are added too. This lets players
    // who left still find their notes.
    if (c.oldSquad().teamId() != c.newSquad().teamId()) {
        std::vector<store::PlayerNote> old = m_library->notesOfClub(toUtf8(c.oldSquad().teamId()));
        notes.insert(notes.end(), std::make_move_iterator(old.begin()), std::make_move_iterator(old.end()));
    }
    m_notes = OverviewNotes(*m_overview, notes);
}

// The overview is dropped before the comparison is replaced, because it is built from that
// comparison. With `build` false, the overview stays empty until ensureBuilt().
void OverviewModel::show(std::shared_ptr<const Comparison> comparison, bool build)
{
    beginResetModel();
    m_overview.reset();
    m_comparison = std::move(comparison);
    if (build && m_comparison)
        m_overview = std::make_unique<const Overview>(m_comparison);
    readNotes();
    endResetModel();
    if (m_overview)
        emit built(*m_overview);
}

// Returns true only when this call built the overview. It returns false when the overview already
// exists or there is no comparison.
bool OverviewModel::ensureBuilt()
{
    if (m_overview || !m_comparison)
        return false;
    beginResetModel();
    m_overview = std::make_unique<const Overview>(m_comparison);
    readNotes();
    endResetModel();
    emit built(*m_overview);
    return true;
}

// The skill headers' colour depends on the line, so only that span of headers is announced as
// changed.
void OverviewModel::setHeaderLine(std::optional<LineGroup> line)
{
    if (line == m_headerLine)
        return;
    m_headerLine = line;
    emit headerDataChanged(Qt::Horizontal, FirstSkill, Columns - 1);
}

// Gives cell text in the file's code page, valid until `scratch` changes.
std::string_view OverviewModel::cell(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= ShownColumns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(col)];
    // A changed position is written as "old -> new" in `scratch`. data() swaps the ASCII arrow for
    // a real one.
    if (col == Position && m_overview && positionChanged(row - 1)) {
        const Comparison &c = m_overview->comparison();
        const PairRow &pair = c.rows()[static_cast<std::size_t>(row - 1)];
        scratch.assign(c.oldSquad().player(pair.oldPlayer).position());
        scratch += " -> ";
        scratch += c.newSquad().player(pair.newPlayer).position();
        return scratch;
    }
    if (col == Tags)
        return m_notes.tagsCp1251(row - 1);
    if (col == NoteMark)
        return m_notes.note(row - 1).empty() ? std::string_view() : std::string_view("\x95"); // a bullet
    return m_overview ? m_overview->cellText(col, row - 1, scratch) : std::string_view();
}

// Only a player who stayed has both an old and a new position to compare. Any row out of range
// gives false.
bool OverviewModel::positionChanged(int row) const
{
    if (!m_overview || row < 0 || row >= m_overview->rowCount())
        return false;
    const Comparison &c = m_overview->comparison();
    const PairRow &pair = c.rows()[static_cast<std::size_t>(row)];
    return pair.status == Status::Stayed &&
           c.oldSquad().player(pair.oldPlayer).position() != c.newSquad().player(pair.newPlayer).position();
}

QVariant OverviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_overview)
        return {};
    const int col = index.column(), row = index.row();
    // Note columns: the tags are shown in UTF-8, the note itself appears only as a tooltip, and
    // the mark is centred.
    if (col >= kOverviewColumns) {
        const std::string_view note = m_notes.note(row);
        switch (role) {
        case Qt::DisplayRole:
            if (col == Tags) {
                const std::string_view tags = m_notes.tags(row);
                return QString::fromUtf8(tags.data(), static_cast<qsizetype>(tags.size()));
            }
            return note.empty() ? QString() : QStringLiteral("\u2022");
        case Qt::ToolTipRole:
            return QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
        case Qt::TextAlignmentRole:
            return col == NoteMark ? QVariant(int(Qt::AlignHCenter | Qt::AlignVCenter)) : QVariant();
        default:
            return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        // A position that changed, with an arrow the file's code page lacks.
        if (col == Position && positionChanged(row))
            return TextTableModel::data(index, role).toString().replace(QStringLiteral(" -> "), QStringLiteral(" → "));
        return TextTableModel::data(index, role);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole: return platform::paintRole(m_overview->cellPaint(col, row), role);
    case Qt::UserRole: {
        // A NaN key becomes an empty QVariant, so the row has no sort key.
        const double key = m_overview->sortKey(col, row);
        return std::isnan(key) ? QVariant() : QVariant(key);
    }
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ShownColumns)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return TextTableModel::headerData(section, orientation, role);
    case Qt::ForegroundRole:
        // A skill column is coloured by its skill number (counted from 1) and the letter of the
        // chosen line. With no line, or LineGroup::Unknown, the header keeps its default colour.
        if (section >= FirstSkill && m_headerLine && *m_headerLine != LineGroup::Unknown) {
            static constexpr char kGroups[kLineGroups] = {'K', 'D', 'M', 'W'};
            return platform::toQColor(
                PositionSkillColours(section - FirstSkill + 1, kGroups[static_cast<std::size_t>(*m_headerLine)]));
        }
        return {};
    case Qt::InitialSortOrderRole:
        // Columns up to Position, and Tags, start ascending on the first click; all other columns
        // start descending.
        return static_cast<int>(section <= Position || section == Tags ? Qt::AscendingOrder : Qt::DescendingOrder);
    default:
        return {};
    }
}

// ---- OverviewFilter ----

OverviewFilter::OverviewFilter(OverviewModel *model, QObject *parent) : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(model);
    // Rows of a new comparison are filtered and sorted as the controls say.
    setDynamicSortFilter(true);
}

void OverviewFilter::refilter()
{
    // The rows shown worked out anew in one change of the layout: a search
    // keeps or drops rows all over the table, and Qt's row-by-row update
    // would tell the view of every run of them (over a second for a letter
    // typed at 30 000 rows). The selection of rows still shown stays.
    invalidate();
}

// Words starting with '#' are tags, stored tidied; a tag that tidies to empty is dropped. When
// there are no tags, the whole text is searched as typed. Example: "#loan Petrov" filters by tag
// "loan" and searches "Petrov".
void OverviewFilter::setSearch(const QString &text)
{
    QStringList words;
    m_tags.clear();
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word.startsWith(QLatin1Char('#')) && word.size() > 1) {
            if (std::string tag = store::tidyTag(word.mid(1).toUtf8().toStdString()); !tag.empty())
                m_tags.push_back(std::move(tag));
        } else {
            words << word;
        }
    }
    OverviewSearch search((m_tags.empty() ? text : words.join(QLatin1Char(' '))).toUtf8().toStdString());
    m_search = std::move(search);
    refilter();
}

void OverviewFilter::setLine(std::optional<LineGroup> line)
{
    if (line == m_line)
        return;
    m_line = line;
    refilter();
}

void OverviewFilter::setChangesOnly(bool only)
{
    if (only == m_changesOnly)
        return;
    m_changesOnly = only;
    refilter();
}

void OverviewFilter::setSmallestChange(double points)
{
    // Negative values count as 0, which turns this test off.
    const auto smallest = static_cast<float>(std::max(0.0, points));
    if (smallest == m_smallest)
        return;
    m_smallest = smallest;
    refilter();
}

// Returns -1 for an invalid index.
int OverviewFilter::overviewRow(const QModelIndex &index) const
{
    return index.isValid() ? mapToSource(index).row() : -1;
}

// A row must pass every test that is set. Every searched tag must be on the row. The search words
// may match either the row's text or its note.
bool OverviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const Overview *overview = m_model->overview();
    if (!overview)
        return true;
    const OverviewRow &row = overview->row(sourceRow);
    if (m_line && row.group != *m_line)
        return false;
    if (m_changesOnly && !row.changed && !m_model->positionChanged(sourceRow))
        return false;
    // Changes are whole skill points or ratings rounded to a tenth: a small
    // margin keeps 1,3 from falling short of 1,3 in single precision.
    if (m_smallest > 0 && row.largestChange < m_smallest - 1e-4f)
        return false;
    if (!m_tags.empty()) {
        const OverviewNotes &notes = m_model->notes();
        for (const std::string &tag : m_tags)
            if (!notes.hasTag(sourceRow, notes.tagNumber(tag)))
                return false;
    }
    return m_search.empty() || m_search.matches(*overview, sourceRow) ||
           m_search.matches({}, m_model->notes().noteCp1251(sourceRow));
}

// Ties always fall back to the overview row, so the order is stable.
bool OverviewFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const Overview *overview = m_model->overview();
    if (!overview)
        return left.row() < right.row();
    // Rows without a key stay last in either direction (see rowBefore).
    const int col = left.column();
    if (col >= kOverviewColumns) {
        const OverviewNotes &notes = m_model->notes();
        const auto text = [&](int row) { return col == OverviewModel::Tags ? notes.tags(row) : notes.note(row); };
        const std::string_view a = text(left.row()), b = text(right.row());
        // With only one of the two texts empty, the filled one comes first when ascending. When
        // descending, the empty one is reported as less, and Qt's reversal then puts it last.
        if (a.empty() != b.empty())
            return sortOrder() == Qt::AscendingOrder ? !a.empty() : a.empty();
        return a != b ? a < b : left.row() < right.row();
    }
    // For descending order the operands are swapped and the flag is set. This lets rowBefore keep
    // rows without a key last once Qt reverses the order.
    return sortOrder() == Qt::AscendingOrder ? overview->rowBefore(col, left.row(), right.row(), false)
                                             : overview->rowBefore(col, right.row(), left.row(), true);
}

} // namespace squadlens::ui
