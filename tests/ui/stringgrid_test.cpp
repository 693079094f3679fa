// The string grid: its model over a table of texts, the fixed header row,
// sizes, and how a cell is painted (default way, then the colours its
// model's roles give).

#include "core/cp1251.h"
#include "core/team_file.h"
#include "core/text_table.h"
#include "ui/platform/colours.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text_models.h"
#include "ui_test_support.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

// Registers CellPaint with Qt's meta-type system so it can be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(squadlens::CellPaint)

using namespace squadlens;
using squadlens::platform::StringGrid;
using uitest::countNear;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kPaleGreen(186, 240, 179);
const QColor kPaleRed(255, 176, 176);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The tables hold CP1251 bytes, so Cyrillic text written here in UTF-8 is converted before it goes
// into a cell.
std::string cp(const char *utf8) { return toCp1251(utf8); }

// Dark pixels: the text of the default colour.
int darkPixels(const QImage &image, const QRect &area) { return countNear(image, area, kBlack, 110); }

// Alpha is dropped; each remaining channel becomes one byte of the Rgb that paints take.
Rgb rgb(const QColor &c)
{
    return Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}

// A table of texts whose cells give the paint `paint` sets for them as
// their roles, as the result models give theirs; it notes the table cells
// (column, row) it was asked about.
class PaintedModel final : public platform::TextTableModel {
public:
    using Paint = std::function<CellPaint(int col, int row)>;
    // Only a reference to the table is kept, so the table must outlive the model; the paint
    // function is moved in.
    PaintedModel(const TextTable &table, Paint paint) : m_table(table), m_paint(std::move(paint)) {}

    std::string_view cell(int col, int row, std::string &) const override { return m_table.cell(col, row); }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // Display text and invalid indexes go to the base model unchanged; only the other roles
        // reach the paint function.
        if (role == Qt::DisplayRole || !index.isValid())
            return TextTableModel::data(index, role);
        // Model rows start below the header row, so body row 0 is noted as table row 1: each pair
        // is (column, table row).
        asked.emplace_back(index.column(), index.row() + 1);
        return platform::paintRole(m_paint(index.column(), index.row() + 1), role);
    }
    // Mutable because data() is const; tests read it afterwards to see which cells were asked
    // about.
    mutable std::vector<std::pair<int, int>> asked;

protected:
    int tableRows() const override { return m_table.rowCount(); }
    int tableColumns() const override { return m_table.colCount(); }

private:
    const TextTable &m_table;
    Paint m_paint;
};

// A string grid over such a model.
class PaintedGrid : public StringGrid {
public:
    // The model is made here and parented to the grid, so Qt deletes it together with the grid.
    PaintedGrid(const TextTable &table, PaintedModel::Paint paint) : StringGrid(new PaintedModel(table, std::move(paint)))
    {
        textModel()->setParent(this);
    }
    // The cast holds because textModel() is the PaintedModel the constructor handed to StringGrid.
    const PaintedModel &paintedModel() const { return *static_cast<const PaintedModel *>(textModel()); }
};

} // namespace

// Each slot is one test; those that show a grid wait until it is exposed before grabbing its
// pixels.
class StringGridTest : public QObject {
    Q_OBJECT
private slots:
    void modelShowsRowsBelowTheHeaderInUtf8();
    void modelKeepsItsShapeUntilRefreshed();
    void linesModelFollowsItsList();
    void sectionsHoldTheDesignSizesAndTheGridLine();
    void headerRowIsPaintedAsAFixedRow();
    void defaultPaintingPutsTheTextTwoPixelsIn();
    void aPaintComesBackFromItsRoles_data();
    void aPaintComesBackFromItsRoles();
    void rolesColourBackgroundsAndTexts_data();
    void rolesColourBackgroundsAndTexts();
    void selectedRowKeepsItsCellsColours();
    void readableColoursOnAnyBackground();
    void alignedTextIsClippedInsideItsCell();
    void alignmentPlacesTheText();
    void hundredThousandRowsAreCheap();
};

void StringGridTest::modelShowsRowsBelowTheHeaderInUtf8()
{
    // Three table rows: row 0 is the header, leaving two body rows; header cells (0,0) and (1,0)
    // get text, (2,0) stays empty.
    TextTable table(3, 3);
    table.setCell(0, 0, cp("Игрок"));
    table.setCell(1, 0, "x");
    table.setCell(0, 1, cp("Лев Ночевкин"));
    table.setCell(2, 2, "n/a");
    uitest::TableModel model(table);

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Игрок"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString());
    // Body row 0 is table row 1, and the CP1251 name comes back as UTF-8.
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Лев Ночевкин"));
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("n/a"));
    std::string scratch;
    // cell() takes table coordinates, header row included, and gives the raw CP1251 bytes, unlike
    // data().
    QCOMPARE(std::string(model.cell(0, 1, scratch)), std::string(table.cell(0, 1)));
    // Cells can be selected but never edited.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsSelectable);
}

void StringGridTest::modelKeepsItsShapeUntilRefreshed()
{
    // 40 table rows minus the header give 39 body rows.
    TextTable table(5, 40);
    table.setCell(0, 39, "last");
    uitest::TableModel model(table);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // The source shrinks (a new comparison)...
    table.setRowCount(2);
    // ...and a view painting before the reset still sees the old shape, with
    // the rows that are gone reading as empty.
    QCOMPARE(model.rowCount(), 39);
    // Row 38, once table row 39, now lies past the table's end and reads as an empty string rather
    // than failing.
    QCOMPARE(model.data(model.index(38, 0)).toString(), QString());

    // reset() takes the new shape and emits modelReset once: 2 table rows become 1 body row.
    model.reset();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 1);

    // A table of only its header row has no body rows.
    table.setRowCount(1);
    model.reset();
    QCOMPARE(model.rowCount(), 0);
}

void StringGridTest::linesModelFollowsItsList()
{
    // Unlike the table model, the lines model has no header row: index 1 is the second line.
    Lines lines{"1/", cp("/4127/ФК Заречье/")};
    // The model asks the two callbacks for the count and for each entry; they capture `lines` by
    // reference, so changes to it reach the model.
    platform::LinesModel model([&] { return lines.size(); }, [&](std::size_t i) { return std::string(lines[i]); });
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral("/4127/ФК Заречье/"));

    lines = {"/***/"};
    QCOMPARE(model.rowCount(), 2); // until refreshed
    // Index 1 lies past the new one-entry list and reads as empty until the refresh.
    QCOMPARE(model.data(model.index(1)).toString(), QString());
    model.refresh();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0)).toString(), QStringLiteral("/***/"));

    // The chooser's entries are made as they are shown.
    platform::LinesModel chooser([] { return std::size_t{1}; }, [](std::size_t) { return cp("Иван Петров, GK"); });
    // The entry is converted from CP1251 to UTF-8 when it is asked for.
    QCOMPARE(chooser.data(chooser.index(0)).toString(), QStringLiteral("Иван Петров, GK"));
}

void StringGridTest::sectionsHoldTheDesignSizesAndTheGridLine()
{
    TextTable table(5, 3);
    uitest::TableGrid grid(table);
    const int widths[5] = {168, 28, 79, 77, 63};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    grid.resize(440, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    for (int c = 0; c < 5; ++c) {
        // Each section is one pixel wider than its design width, for the grid line, while the cell
        // rectangle keeps the design width: 168 gives a column of 169.
        QCOMPARE(grid.columnWidth(c), widths[c] + 1);
        QCOMPARE(grid.cellRect(c, 1).width(), widths[c]);
    }
    // Likewise a row height of 17 makes sections of 18, and the header is as tall as a body row.
    QCOMPARE(grid.rowHeight(0), 18);
    QCOMPARE(grid.cellRect(0, 1).height(), 17);
    QCOMPARE(grid.horizontalHeader()->height(), 18);
    QVERIFY(!grid.verticalHeader()->isVisible());
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    // Widths survive a reset that changes the row count.
    table.setRowCount(10);
    grid.refresh();
    // 79 plus the grid line gives 80: the refresh keeps the widths set earlier.
    QCOMPARE(grid.columnWidth(2), 80);
}

void StringGridTest::headerRowIsPaintedAsAFixedRow()
{
    TextTable table(2, 2);
    table.setCell(0, 0, "Header");
    uitest::TableGrid grid(table);
    const int widths[2] = {100, 100};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    grid.resize(220, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // The fixed row stays in view: it is the header, not a body row.
    QCOMPARE(grid.textModel()->rowCount(), 1);
    const QImage header = grid.horizontalHeader()->grab().toImage();
    // Pixel (1,1) lies inside the header's fill, the light grey (240,240,240).
    QCOMPARE(header.pixelColor(1, 1), QColor(240, 240, 240));
    const QRect text(0, 0, 100, 17);
    // Dark pixels in the first column's 100 by 17 area show that its header text is drawn.
    QVERIFY(darkPixels(header, text) > 0);
    // Nothing of the text left of or above the 2-pixel inset.
    QCOMPARE(darkPixels(header, QRect(0, 0, 2, 17)), 0);
    QCOMPARE(darkPixels(header, QRect(0, 0, 100, 2)), 0);
}

void StringGridTest::defaultPaintingPutsTheTextTwoPixelsIn()
{
    TextTable table(2, 3);
    table.setCell(1, 1, "HHHH");
    uitest::TableGrid grid(table);
    const int widths[2] = {60, 60};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    grid.resize(200, 120);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // Grabbed from the viewport, so cell rectangles and image pixels share coordinates.
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.cellRect(1, 1);
    // The top-left pixel lies inside the 2-pixel inset, so it shows the plain white background.
    QCOMPARE(image.pixelColor(cell.topLeft()), kWhite);
    QVERIFY(darkPixels(image, cell) > 0);
    QCOMPARE(darkPixels(image, QRect(cell.left(), cell.top(), 2, cell.height())), 0);
    QCOMPARE(darkPixels(image, QRect(cell.left(), cell.top(), cell.width(), 2)), 0);
    // The first stem of "H" follows the inset within its side bearing.
    QVERIFY(darkPixels(image, QRect(cell.left() + 2, cell.top(), 3, cell.height())) > 0);
}

void StringGridTest::aPaintComesBackFromItsRoles_data()
{
    // Each row gives the paint the model's roles are built from and the paint the delegate must
    // read back from those roles.
    QTest::addColumn<CellPaint>("given");
    QTest::addColumn<CellPaint>("painted");

    // A default CellPaint: no colours and the default painting.
    const CellPaint none;
    CellPaint aligned{std::nullopt, PaleGreen, Redraw::Aligned, Align::Right};
    CellPaint centred{clRed, std::nullopt, Redraw::Aligned, Align::Center};
    CellPaint plainAligned{std::nullopt, std::nullopt, Redraw::Aligned, Align::Left};
    CellPaint atPoint{clBlue, PaleRed, Redraw::AtPoint, Align::Left};
    CellPaint textAtPoint{clGreen, std::nullopt, Redraw::AtPoint, Align::Left};
    CellPaint uncoloured{std::nullopt, std::nullopt, Redraw::AtPoint, Align::Left};
    CellPaint unpainted{clRed, PaleGreen, Redraw::None, Align::Right};
    QTest::newRow("the default painting") << none << none;
    QTest::newRow("aligned right on pale green") << aligned << aligned;
    QTest::newRow("centred red text") << centred << centred;
    QTest::newRow("aligned left, default colours") << plainAligned << plainAligned;
    QTest::newRow("blue on pale red at the point") << atPoint << atPoint;
    QTest::newRow("green text at the point") << textAtPoint << textAtPoint;
    // Drawn again in the default colours: as the default painting.
    QTest::newRow("at the point, default colours") << uncoloured << none;
    // Colours without a redraw change nothing on screen.
    QTest::newRow("colours, no redraw") << unpainted << none;
}

// Runs once per row of the _data function of the same name.
void StringGridTest::aPaintComesBackFromItsRoles()
{
    QFETCH(CellPaint, given);
    QFETCH(CellPaint, painted);
    TextTable table(2, 2);
    PaintedGrid grid(table, [&](int, int) { return given; });
    // Body row 0, column 1: PaintedModel asks its paint function about table row 1.
    const QModelIndex index = grid.textModel()->index(0, 1);
    // The paint goes through paintRole into the roles and comes back through the delegate's
    // cellPaint.
    QCOMPARE(grid.cellDelegate()->cellPaint(index), painted);
    // No role says anything of the header row's paint.
    for (const int role : {Qt::ForegroundRole, Qt::BackgroundRole, Qt::TextAlignmentRole})
        QVERIFY(!grid.textModel()->headerData(1, Qt::Horizontal, role).isValid());
}

void StringGridTest::rolesColourBackgroundsAndTexts_data()
{
    QTest::addColumn<QString>("text");
    // Redraw travels through the data table as an int and is cast back inside the test.
    QTest::addColumn<int>("redraw");
    QTest::addColumn<QColor>("textColour"); // invalid: no colour set
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("expectedBackground");
    QTest::addColumn<QColor>("expectedText");

    QTest::newRow("aligned, pale green") << "1.250" << int(Redraw::Aligned) << QColor() << kPaleGreen
                                         << kPaleGreen << kBlack;
    QTest::newRow("aligned, pale red") << "-500" << int(Redraw::Aligned) << QColor() << kPaleRed << kPaleRed
                                       << kBlack;
    QTest::newRow("aligned, green text") << "WWW" << int(Redraw::Aligned) << kGreen << QColor() << kWhite
                                         << kGreen;
    QTest::newRow("at point, red text") << "WWW" << int(Redraw::AtPoint) << kRed << QColor() << kWhite << kRed;
    QTest::newRow("at point, pale red") << "-1" << int(Redraw::AtPoint) << QColor() << kPaleRed << kPaleRed
                                        << kBlack;
    // Colours without a redraw change nothing on screen.
    QTest::newRow("no redraw") << "WWW" << int(Redraw::None) << kRed << kPaleGreen << kWhite << kBlack;
}

void StringGridTest::rolesColourBackgroundsAndTexts()
{
    QFETCH(QString, text);
    QFETCH(int, redraw);
    QFETCH(QColor, textColour);
    QFETCH(QColor, background);
    QFETCH(QColor, expectedBackground);
    QFETCH(QColor, expectedText);

    TextTable table(2, 2);
    table.setCell(0, 1, text.toStdString());
    // Only column 0 gets a paint, right-aligned with whichever colours the row gives; column 1
    // keeps the default painting.
    PaintedGrid grid(table, [&](int col, int) {
        CellPaint p;
        if (col != 0)
            return p;
        if (textColour.isValid())
            p.text = rgb(textColour);
        if (background.isValid())
            p.background = rgb(background);
        p.redraw = static_cast<Redraw>(redraw);
        p.align = Align::Right;
        return p;
    });
    const int widths[2] = {80, 80};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    // A bold font gives the strokes more pixels close to the set colour, which the countNear check
    // with a tolerance of 40 counts.
    grid.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    grid.resize(200, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.cellRect(0, 1);
    // Both corners must show the expected colour, so the background has to fill the whole cell
    // rectangle, not only the area behind the text.
    QCOMPARE(image.pixelColor(cell.topLeft()), expectedBackground);
    QCOMPARE(image.pixelColor(cell.bottomRight()), expectedBackground);
    QVERIFY2(countNear(image, cell, expectedText, 40) > 0, "text in the expected colour");
    // The model is asked by table row: body row 1, never the header.
    const auto &asked = grid.paintedModel().asked;
    // Cell (0,1), the one holding the text, must have been asked about.
    QVERIFY(std::find(asked.begin(), asked.end(), std::pair(0, 1)) != asked.end());
    for (const auto &[col, row] : asked)
        QVERIFY(row >= 1);
}

void StringGridTest::selectedRowKeepsItsCellsColours()
{
    // Table row 1, the only body row, holds three cells that get different paints.
    TextTable table(3, 3);
    table.setCell(0, 1, cp("новичок клуба"));
    table.setCell(1, 1, "-500");
    table.setCell(2, 1, "name");
    // The paint comes from summaryDrawCell, so the summary's own colours are the ones checked
    // under a selection.
    PaintedGrid grid(table, [&table](int col, int row) {
        // "-500", a fall of the salary, in the change column.
        return summaryDrawCell(SummaryTable::Salary, col == 1 ? 4 : col == 0 ? 2 : 0, row, table.cell(col, row),
                               col == 1 ? ChangeDirection::Fall : ChangeDirection::None);
    });
    const int widths[3] = {110, 80, 80};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    grid.resize(300, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Selecting body row 0 selects table row 1.
    grid.selectRow(0);

    const QImage image = grid.viewport()->grab().toImage();
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    // The tint expected under a selected row's plain cells, derived from the palette's highlight
    // colour.
    const QColor tint = platform::selectedRowBackground(highlight);
    // Inside the frame of the selection colour that runs round the row.
    const auto inner = [](const QRect &cell) { return cell.bottomRight() - QPoint(3, 3); };
    const QRect marker = grid.cellRect(0, 1), change = grid.cellRect(1, 1), plain = grid.cellRect(2, 1);
    for (const QRect &cell : {marker, change, plain}) {
        // The frame crosses the middle of each cell's top and bottom edges, and closes the row at
        // the first cell's left edge and the last cell's right edge.
        QCOMPARE(image.pixelColor(cell.center().x(), cell.top()), highlight);
        QCOMPARE(image.pixelColor(cell.center().x(), cell.bottom()), highlight);
    }
    QCOMPARE(image.pixelColor(marker.left(), marker.center().y()), highlight);
    QCOMPARE(image.pixelColor(plain.right(), plain.center().y()), highlight);
    // The marker: green (kept readable) on a light tint of the selection.
    QCOMPARE(image.pixelColor(inner(marker)), tint);
    QVERIFY(countNear(image, marker, kGreen, 60) > 0);
    // The change keeps its pale background, under dark text.
    QCOMPARE(image.pixelColor(inner(change)), kPaleGreen);
    QVERIFY(countNear(image, change, kBlack, 110) > 0);
    // A plain cell of the row: the tint.
    QCOMPARE(image.pixelColor(inner(plain)), tint);
    // Every text of the row stands out from its background by 4.5 to 1 at
    // least: its darkest pixel against the cell's.
    for (const QRect &cell : {marker, change, plain}) {
        const QColor background = image.pixelColor(inner(cell));
        // A contrast ratio is never below 1, so 1 is the starting value; the scan stays 2 pixels
        // inside every edge, keeping the frame out, and keeps the highest ratio found.
        double best = 1;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
                best = std::max(best, platform::contrastRatio(image.pixelColor(x, y), background));
        // The message prints the ratio reached, so a failure shows how far short the cell fell.
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    }
}

void StringGridTest::readableColoursOnAnyBackground()
{
    const QColor light(204, 228, 247);
    // Every mix of four text colours with four backgrounds: a light colour, pale green, pale red
    // and white.
    for (const QColor &text : {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255), QColor(Qt::white)})
        for (const QColor &background : {light, QColor(186, 240, 179), QColor(255, 176, 176), QColor(Qt::white)}) {
            // Whatever it is given, readableOn must reach 4.5 to 1 against the background.
            const QColor shown = platform::readableOn(text, background);
            QVERIFY(platform::contrastRatio(shown, background) >= 4.5);
            // Only as much darker as it must be: blue stays blue on white.
            if (platform::contrastRatio(text, background) >= 4.5)
                QCOMPARE(shown, text);
        }
    // Black on white gives the top ratio, 21; a colour on itself gives 1.
    QCOMPARE(platform::contrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(platform::contrastRatio(Qt::white, Qt::white), 1.0);
}

void StringGridTest::alignedTextIsClippedInsideItsCell()
{
    TextTable table(3, 2);
    // Sixty W's are far wider than the 50-pixel cell.
    table.setCell(1, 1, std::string(60, 'W'));
    // Every cell uses the aligned redraw, right-aligned; the checks below need the text inside the
    // cell's margins on both sides.
    PaintedGrid grid(table, [](int, int) { return CellPaint{std::nullopt, std::nullopt, Redraw::Aligned, Align::Right}; });
    const int widths[3] = {50, 50, 50};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    grid.resize(200, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.cellRect(1, 1);
    QVERIFY(darkPixels(image, cell) > 0);
    // Nothing in the 2-pixel margins, nothing in the neighbours.
    QCOMPARE(darkPixels(image, QRect(cell.left(), cell.top(), 2, cell.height())), 0);
    // Starting at right() - 1 with a width of 2 covers the cell's last two pixel columns.
    QCOMPARE(darkPixels(image, QRect(cell.right() - 1, cell.top(), 2, cell.height())), 0);
    // Nothing spills into the neighbouring cells, which hold no text of their own.
    QCOMPARE(darkPixels(image, grid.cellRect(0, 1)), 0);
    QCOMPARE(darkPixels(image, grid.cellRect(2, 1)), 0);
}

void StringGridTest::alignmentPlacesTheText()
{
    TextTable table(3, 2);
    for (int c = 0; c < 3; ++c)
        table.setCell(c, 1, "II");
    // Column 0 is left-aligned, 1 centred and 2 right-aligned, all with the aligned redraw.
    PaintedGrid grid(table, [](int col, int) {
        CellPaint p;
        p.redraw = Redraw::Aligned;
        p.align = col == 0 ? Align::Left : col == 1 ? Align::Center : Align::Right;
        return p;
    });
    const int widths[3] = {90, 90, 90};
    grid.setColumnWidths(widths);
    grid.setRowHeight(17);
    grid.resize(300, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage image = grid.viewport()->grab().toImage();
    // Returns the offsets from the cell's left edge of the first and last pixel columns holding
    // dark ink, or -1 for both when there is none.
    auto inkColumns = [&](int col) {
        const QRect cell = grid.cellRect(col, 1);
        int first = -1, last = -1;
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (darkPixels(image, QRect(x, cell.top(), 1, cell.height())) > 0) {
                if (first < 0)
                    first = x - cell.left();
                last = x - cell.left();
            }
        return std::pair(first, last);
    };
    const auto [leftFirst, leftLast] = inkColumns(0);
    const auto [centreFirst, centreLast] = inkColumns(1);
    const auto [rightFirst, rightLast] = inkColumns(2);
    Q_UNUSED(leftLast);
    Q_UNUSED(rightFirst);
    // Left text starts just past the 2-pixel inset, allowing up to two pixels of side bearing:
    // offsets 2 to 4.
    QVERIFY(leftFirst >= 2 && leftFirst <= 4);
    // In the 90-pixel cell the last ink column must fall between 84 and 87, just before the right
    // inset.
    QVERIFY(rightLast <= 90 - 3 && rightLast >= 90 - 6);
    // The ink's midpoint must lie within 3 pixels of 45, the middle of the cell; ink from 40 to
    // 50, for example, gives 45.
    QVERIFY(std::abs((centreFirst + centreLast) / 2 - 45) <= 3);
}

void StringGridTest::hundredThousandRowsAreCheap()
{
    // 100001 table rows: the header plus 100000 body rows, each numbered in column 0.
    TextTable table(5, 100001);
    for (int r = 1; r <= 100000; ++r)
        table.setCell(0, r, std::to_string(r));
    uitest::TableGrid grid(table);
    grid.setRowHeight(17);
    grid.resize(440, 462);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    QElapsedTimer timer;
    // The timing covers the refresh, the scroll to the last row and one full paint of the
    // viewport.
    timer.start();
    grid.refresh();
    grid.scrollToBottom();
    const QImage image = grid.viewport()->grab().toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(grid.textModel()->rowCount(), 100000);
    // Body row 99999 is table row 100000, the last one.
    QCOMPARE(grid.textModel()->data(grid.textModel()->index(99999, 0)).toString(), QStringLiteral("100000"));
    // Only the rows in view are painted: far below a second.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(StringGridTest)
#include "stringgrid_test.moc"
