#pragma once
// Qt models over the core's tables. Texts are Windows-1251 in the core and
// become UTF-8 here, cell by cell as the view asks, so a squad of any size
// costs nothing until it is on screen.
//
// A model shows what it was last reset to: the window resets each one once
// a choice or a comparison has changed what it shows, so no view can read a
// table in the middle of a change.

#include "core/lines.h"
#include "core/paint_rules.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <string_view>

namespace squadlens::platform {

QString fromCp1251(std::string_view text);

// A view's model as an HTML table (header row, then every row, as shown),
// for printing it.
QString tableHtml(const QAbstractItemModel &model);

// How a model gives a cell's paint (core/paint_rules.h) to its view: the
// text colour as Qt::ForegroundRole, the background as Qt::BackgroundRole,
// and a cell drawn again aligned as Qt::TextAlignmentRole; nothing for a
// cell left as the default painting leaves it, nor for any other role. The
// grid paints a cell back from these roles (ui/platform/string_grid.h).
QVariant paintRole(const CellPaint &paint, int role);

// A table of texts whose row 0 is the horizontal header; view row r shows
// table row r + 1. Subclasses give the cells.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Table row `row` (0: the header), column `col`; Windows-1251. The view
    // lives until `scratch` changes or the model is reset.
    virtual std::string_view cell(int col, int row, std::string &scratch) const = 0;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // Table rows (the header included) and columns, fixed between resets.
    virtual int tableRows() const = 0;
    virtual int tableColumns() const = 0;
};

// A list of texts, one item per line: a file's lines or the chooser's
// entries.
class LinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Count = std::function<std::size_t()>;
    using Line = std::function<std::string(std::size_t)>;

    LinesModel(Count count, Line line, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The source was replaced: read its size again.
    void refresh();

private:
    Count m_size;
    Line m_line;
    int m_count = 0;
};

} // namespace squadlens::platform
