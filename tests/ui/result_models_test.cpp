// The result models give each cell's colours and alignment as roles, by the
// colour table: checked over the sample squads against what each cell says.

#include "core/analysis.h"
#include "core/cell_texts.h"
#include "ui/models/result_models.h"
#include "ui/platform/colours.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace squadlens;

namespace {

QColor foreground(const QAbstractItemModel &m, int col, int row)
{
    return m.index(row - 1, col).data(Qt::ForegroundRole).value<QColor>();
}

QColor background(const QAbstractItemModel &m, int col, int row)
{
    return m.index(row - 1, col).data(Qt::BackgroundRole).value<QColor>();
}

QVariant alignment(const QAbstractItemModel &m, int col, int row)
{
    return m.index(row - 1, col).data(Qt::TextAlignmentRole);
}

QString text(const QAbstractItemModel &m, int col, int row) { return m.index(row - 1, col).data().toString(); }

} // namespace

class ResultModelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void summaryCellsAreColouredByTheirChangeAndMarkers_data();
    void summaryCellsAreColouredByTheirChangeAndMarkers();
    void skillsAreColouredForTheChosenPlayer();

private:
    QTemporaryDir m_dir;
    Analysis m_analysis;
    ui::Shown m_shown;
};

void ResultModelsTest::initTestCase()
{
    m_analysis.setScratchFolder(m_dir.filePath(QStringLiteral("scratch")).toStdString());
    const auto [older, newer] =
        m_analysis.chooseBoth(SQUADLENS_SOURCE_DIR "/examples/old.dat", SQUADLENS_SOURCE_DIR "/examples/new.zip");
    QVERIFY(!older.error && !newer.error);
    QVERIFY(m_analysis.comparison());
    m_shown = {m_analysis.comparison(), m_analysis.headerDates()};
}

void ResultModelsTest::summaryCellsAreColouredByTheirChangeAndMarkers_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("rating") << int(SummaryTable::Rating);
    QTest::newRow("value") << int(SummaryTable::Value);
    QTest::newRow("salary") << int(SummaryTable::Salary);
}

void ResultModelsTest::summaryCellsAreColouredByTheirChangeAndMarkers()
{
    QFETCH(int, table);
    const auto kind = static_cast<SummaryTable>(table);
    ui::SummaryModel model(kind);
    // Nothing shown: an empty row, uncoloured.
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!background(model, SummaryColumn::Change, 1).isValid());

    model.show(m_shown);
    const QColor green = platform::toQColor(PaleGreen), red = platform::toQColor(PaleRed);
    // Less is better for the salary: its fall is the club's gain.
    const bool lessIsBetter = kind == SummaryTable::Salary;
    int rises = 0, falls = 0, newcomers = 0, leavers = 0;
    for (int row = 1; row <= model.rowCount(); ++row) {
        // Aligned as the columns are: the name left, the position centred,
        // the figures right.
        QCOMPARE(alignment(model, SummaryColumn::Player, row).toInt(), int(Qt::AlignLeft | Qt::AlignTop));
        QCOMPARE(alignment(model, SummaryColumn::Position, row).toInt(), int(Qt::AlignHCenter | Qt::AlignTop));
        for (const int col : {int(SummaryColumn::OldFigure), int(SummaryColumn::NewFigure), int(SummaryColumn::Change)})
            QCOMPARE(alignment(model, col, row).toInt(), int(Qt::AlignRight | Qt::AlignTop));

        // The change's background by its sign (the totals row's too).
        const QString change = text(model, SummaryColumn::Change, row);
        const bool rise = change != QStringLiteral("n/a") && !change.startsWith(QLatin1Char('-')) &&
                          change.contains(QRegularExpression(QStringLiteral("[1-9]")));
        const bool fall = change.startsWith(QLatin1Char('-')) && change.contains(QRegularExpression(QStringLiteral("[1-9]")));
        const QColor expected = rise ? (lessIsBetter ? red : green) : fall ? (lessIsBetter ? green : red) : QColor();
        QVERIFY2(background(model, SummaryColumn::Change, row) == expected, qPrintable(change));
        QVERIFY(!foreground(model, SummaryColumn::Change, row).isValid());
        rises += rise;
        falls += fall;

        // The markers in their colours, on no background of their own.
        for (int col = 0; col < SummaryColumn::Change; ++col) {
            const QString cell = text(model, col, row);
            const QColor ink = cell == QStringLiteral("новичок клуба") ? QColor(0, 128, 0)
                               : cell == QStringLiteral("покинул клуб") ? QColor(255, 0, 0)
                                                                         : QColor();
            QCOMPARE(foreground(model, col, row), ink);
            QVERIFY(!background(model, col, row).isValid());
            newcomers += ink == QColor(0, 128, 0);
            leavers += ink == QColor(255, 0, 0);
        }
    }
    // The sample pair has every kind of cell.
    QVERIFY(rises > 0 && falls > 0 && newcomers > 0 && leavers > 0);
    // The header row is the grid's own.
    for (const int role : {Qt::ForegroundRole, Qt::BackgroundRole, Qt::TextAlignmentRole})
        QVERIFY(!model.headerData(SummaryColumn::Change, Qt::Horizontal, role).isValid());
}

void ResultModelsTest::skillsAreColouredForTheChosenPlayer()
{
    ui::SkillsModel model;
    model.show(m_shown);
    const Comparison &c = *m_shown.comparison;
    // No player chosen: the skill names and values uncoloured.
    for (int row = 1; row < kSkillsRows; ++row)
        for (int col = 0; col < kSkillsColumns; ++col) {
            QVERIFY(!foreground(model, col, row).isValid());
            QVERIFY(!background(model, col, row).isValid());
        }

    int coloured = 0;
    for (int entry = 0; entry < static_cast<int>(c.chooser().size()); ++entry) {
        model.setRows(entry, c.skills(entry));
        const std::string chooser = chooserText(c, entry);
        const char group = chooser.back();
        for (int row = 1; row < kSkillsRows; ++row) {
            // The names and values in the skill's colour for his group.
            const QColor ink = positionGroup(chooser) ? platform::toQColor(PositionSkillColours(row, group)) : QColor();
            for (const int col : {int(SkillsColumn::Skill), int(SkillsColumn::OldValue), int(SkillsColumn::NewValue)}) {
                QCOMPARE(foreground(model, col, row), ink);
                QVERIFY(!background(model, col, row).isValid());
            }
            // The progress on the background of its sign.
            const int progress = text(model, SkillsColumn::Progress, row).toInt();
            QCOMPARE(background(model, SkillsColumn::Progress, row),
                     progress > 0   ? platform::toQColor(PaleGreen)
                     : progress < 0 ? platform::toQColor(PaleRed)
                                    : QColor());
            coloured += progress != 0;
            // Drawn at the text's own place, not aligned.
            for (int col = 0; col < kSkillsColumns; ++col)
                QVERIFY(!alignment(model, col, row).isValid());
        }
    }
    QVERIFY(coloured > 0);

    // A new comparison shown: no player chosen until the window chooses one.
    model.show(m_shown);
    QVERIFY(!foreground(model, SkillsColumn::Skill, 1).isValid());
}

QTEST_MAIN(ResultModelsTest)
#include "result_models_test.moc"
