/*
 * Adapts the core's Windows-1251 texts to Qt models, converting each cell or line only when a view
 * asks for it. TextTableModel treats table row 0 as its header and shifts every view row down by
 * one. LinesModel caches its line count and reads it again only in refresh, inside a model reset.
 * paintRole turns a cell's paint into Qt roles, and tableHtml renders any model as an HTML table.
 */
#include "ui/platform/text_models.h"

#include "core/cp1251.h"
#include "ui/platform/colours.h"

#include <algorithm>

namespace squadlens::platform {

QString tableHtml(const QAbstractItemModel &model)
{
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>");
    for (int c = 0; c < model.columnCount(); ++c)
        html += QStringLiteral("<th>") + model.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int r = 0; r < model.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            const int align = index.data(Qt::TextAlignmentRole).toInt();
            // A cell is right-aligned in the HTML only when its alignment role has the AlignRight
            // bit; every other alignment gets a plain cell.
            html += (align & Qt::AlignRight ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                    index.data(Qt::DisplayRole).toString().toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QVariant paintRole(const CellPaint &paint, int role)
{
    // A cell left to the default painting answers nothing for every role, even when it has colours
    // set.
    if (paint.redraw == Redraw::None)
        return {};
    switch (role) {
    case Qt::ForegroundRole: return paint.text ? QVariant(toQColor(*paint.text)) : QVariant();
    case Qt::BackgroundRole: return paint.background ? QVariant(toQColor(*paint.background)) : QVariant();
    case Qt::TextAlignmentRole:
        // Only a cell drawn again aligned gets an alignment, and every alignment is anchored to
        // the top, so Align::Right becomes AlignRight | AlignTop as an int.
        if (paint.redraw != Redraw::Aligned)
            return {};
        switch (paint.align) {
        case Align::Left: return static_cast<int>(Qt::AlignLeft | Qt::AlignTop);
        case Align::Center: return static_cast<int>(Qt::AlignHCenter | Qt::AlignTop);
        case Align::Right: return static_cast<int>(Qt::AlignRight | Qt::AlignTop);
        }
        return {};
    default: return {};
    }
}

QString fromCp1251(std::string_view text)
{
    const std::string utf8 = toUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

int TextTableModel::rowCount(const QModelIndex &parent) const
{
    // The header row is not a view row: 5 table rows give 4 view rows, and a table with no rows
    // gives 0 rather than -1.
    return parent.isValid() ? 0 : std::max(0, tableRows() - 1);
}

int TextTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : tableColumns();
}

QVariant TextTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    std::string scratch;
    // scratch lives until fromCp1251 has copied the text that cell's view points into.
    return fromCp1251(cell(index.column(), index.row() + 1, scratch));
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    std::string scratch;
    return fromCp1251(cell(section, 0, scratch));
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The count is read once here; later changes to the source stay unseen until refresh.
LinesModel::LinesModel(Count count, Line line, QObject *parent)
    : QAbstractListModel(parent), m_size(std::move(count)), m_line(std::move(line)),
      m_count(static_cast<int>(m_size()))
{
}

int LinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant LinesModel::data(const QModelIndex &index, int role) const
{
    // Both the cached count and the live size are checked, so a source that shrank before refresh
    // answers nothing instead of reading past its end.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_count ||
        static_cast<std::size_t>(index.row()) >= m_size())
        return {};
    return fromCp1251(m_line(static_cast<std::size_t>(index.row())));
}

void LinesModel::refresh()
{
    // Lists are replaced whole (a new file, a new chooser), so a reset is
    // what happened.
    beginResetModel();
    m_count = static_cast<int>(m_size());
    endResetModel();
}

} // namespace squadlens::platform
