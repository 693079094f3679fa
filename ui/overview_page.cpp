/*
 * Builds the overview page: a search field, a line combo, a changes-only box and a smallest-change
 * spin box stand in one row above a FrozenColumnGrid, which shows OverviewModel through
 * OverviewFilter. Every control except the line combo feeds the filter directly. The line combo
 * goes through lineChosen because the model's header also follows the chosen line. Column widths
 * are measured once, from sample texts in the grid's font. saveState and restoreState keep the
 * filters and the sort in Settings, and rowOpened maps an opened grid row back to its pairing row
 * and to a skills chooser entry.
 */
#include "ui/overview_page.h"

#include "core/cell_texts.h"
#include "core/texts.h"
#include "report/table_sizes.h"
#include "ui/design_parts.h"
#include "ui/models/overview_model.h"
#include "ui/platform/anchors.h"
#include "ui/platform/fonts.h"
#include "ui/platform/settings.h"
#include "ui/platform/string_grid.h"
#include "ui/skills_page.h"
#include "ui/summary_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>

#include <array>

namespace squadlens::ui {
namespace {

// Design widths of the name column (frozen) and of a cell's padding: the
// text stands 2 pixels in on either side, and a sorted column keeps room for
// its sort indicator.
constexpr int kNameWidth = 150;
// 4 pixels (2 on each side of the text), the sort indicator's width, and 1 more.
constexpr int kPadding = 4 + platform::GridHeader::kSortIndicatorWidth + 1;

} // namespace

OverviewPage::OverviewPage(QWidget *parent)
    : QWidget(parent), m_model(new OverviewModel(this)), m_filter(new OverviewFilter(m_model, this))
{
    setObjectName(QStringLiteral("OverviewPage"));
    // Every control in one row above the table, which takes the rest.
    m_search = named(new QLineEdit(this), "OverviewSearch");
    // The controls use fixed design coordinates; only the grid is anchored, so they keep these
    // places.
    m_search->setGeometry(0, 4, 130, 21);
    m_search->setPlaceholderText(tr("Имя, ID, #метка"));
    m_search->setClearButtonEnabled(true);
    m_search->setToolTip(tr("Найти игроков по части имени (большие и малые буквы, ё и е не различаются), номера (ID) "
                            "или заметки; #метка — только игроки с этой меткой"));

    m_line = named(new QComboBox(this), "OverviewLine");
    // Each item's data is a LineGroup as int, or -1 for all lines; lineChosen reads it back.
    m_line->setGeometry(134, 4, 104, 21);
    // Item data: the LineGroup, -1 for every line.
    const std::array<std::pair<const char *, int>, 6> lines{{
        {QT_TR_NOOP("все"), -1},
        {QT_TR_NOOP("вратари"), static_cast<int>(LineGroup::Goalkeepers)},
        {QT_TR_NOOP("защитники"), static_cast<int>(LineGroup::Defenders)},
        {QT_TR_NOOP("полузащитники"), static_cast<int>(LineGroup::Midfielders)},
        {QT_TR_NOOP("нападающие"), static_cast<int>(LineGroup::Forwards)},
        {QT_TR_NOOP("прочие"), static_cast<int>(LineGroup::Unknown)},
    }};
    for (const auto &[caption, group] : lines)
        m_line->addItem(tr(caption), group);
    m_line->setToolTip(tr("Только одна линия: вратари, защитники, полузащитники, нападающие или прочие позиции; "
                          "названия скиллов в шапке тогда окрашены по их важности для линии"));

    m_changesOnly = named(new QCheckBox(tr("только изменения"), this), "OverviewChangesOnly");
    m_changesOnly->setGeometry(242, 4, 118, 21);
    m_changesOnly->setToolTip(tr("Скрыть игроков, у которых не изменились ни РУ, ни стоимость, ни зарплата, ни позиция, "
                                 "ни один скилл (ушедших и пришедших тоже)"));

    m_smallest = named(new QDoubleSpinBox(this), "OverviewSmallestChange");
    m_smallest->setGeometry(364, 4, 78, 21);
    m_smallest->setLocale(QLocale(QLocale::Russian)); // "1,5", as the tables write changes
    // Every change of value goes to setSmallestChange at once.
    m_smallest->setRange(0, 99);
    m_smallest->setDecimals(1);
    m_smallest->setSingleStep(1);
    m_smallest->setPrefix(tr("от "));
    m_smallest->setToolTip(tr("Показать только игроков, у которых РУ или какой-нибудь скилл изменился хотя бы на "
                              "столько (в любую сторону); 0 — всех"));

    // The grid shows the filter, not the model, so its row indexes must be mapped back with
    // overviewRow.
    m_grid = named(new platform::FrozenColumnGrid(m_filter, this), "StringGrid_ov");
    m_grid->setGeometry(0, 30, 442, 436);
    m_grid->setFont(platform::designFont(11));
    m_grid->setRowHeight(kSummaryRowHeight);
    m_grid->horizontalHeader()->setToolTip(
        tr("Щелчок по заголовку упорядочивает строки по столбцу, ещё один — в обратном порядке. Двойной щелчок по "
           "игроку (или Enter) открывает его скиллы"));
    // The frozen name column has its own header, which gets the same tooltip.
    m_grid->frozenView()->horizontalHeader()->setToolTip(m_grid->horizontalHeader()->toolTip());
    // A cell's colours mean what they mean on the rating, value, salary and
    // skills pages.
    m_grid->setToolTipRule([](const QModelIndex &index, const CellPaint &paint) {
        switch (index.column()) {
        case OverviewModel::Player:
        case OverviewModel::Position: return QString();
        case OverviewModel::Rating: return SummaryPage::colourMeaning(SummaryTable::Rating, paint);
        case OverviewModel::Value: return SummaryPage::colourMeaning(SummaryTable::Value, paint);
        case OverviewModel::Salary: return SummaryPage::colourMeaning(SummaryTable::Salary, paint);
        case OverviewModel::Tags:
        // The model's own tooltip for these columns is the player's note.
        case OverviewModel::NoteMark: return index.data(Qt::ToolTipRole).toString(); // the note
        // Every column after NoteMark is a skill.
        default: return SkillsPage::colourMeaning(SkillsColumn::Progress, paint); // a skill's progress
        }
    });
    // The widths are set at design size, before the anchors start resizing the grid.
    sizeColumns();

    // The controls keep their place; the table fills the page, whatever
    // its size.
    m_anchors = new platform::ContainerAnchors(this, kPageDesignSize);
    // Anchored on all four edges, the grid stretches both ways with the page.
    m_anchors->anchor(m_grid, kAllEdges);

    connect(m_search, &QLineEdit::textChanged, m_filter, &OverviewFilter::setSearch);
    // This is routed through lineChosen because both the filter and the header colours depend on
    // the line.
    connect(m_line, &QComboBox::currentIndexChanged, this, &OverviewPage::lineChosen);
    connect(m_changesOnly, &QCheckBox::toggled, m_filter, &OverviewFilter::setChangesOnly);
    connect(m_smallest, &QDoubleSpinBox::valueChanged, m_filter, &OverviewFilter::setSmallestChange);
    connect(m_grid, &platform::FrozenColumnGrid::rowOpened, this, &OverviewPage::rowOpened);
    // The model's built signal is forwarded as the page's overviewBuilt.
    connect(m_model, &OverviewModel::built, this, &OverviewPage::overviewBuilt);
}

void OverviewPage::sizeColumns()
{
    // Each column as wide as its name with the sort indicator, or as its
    // widest usual cell; the name column fixed, as on the other pages.
    const QFontMetrics metrics(m_grid->font());
    const auto text = [&metrics](const QString &s) { return metrics.horizontalAdvance(s) + kPadding; };
    // The leaver and newcomer marks come as Windows-1251 and are converted before they are
    // measured.
    const QString leaver = platform::fromCp1251(texts::leaver()), newcomer = platform::fromCp1251(texts::newcomer());
    std::array<int, OverviewModel::ShownColumns> widths{};
    for (int c = 0; c < OverviewModel::ShownColumns; ++c) {
        const int header = text(m_model->headerData(c, Qt::Horizontal).toString());
        // Default sample for skill columns: a two-digit skill and its signed change.
        int cell = text(QStringLiteral("99 +99"));
        switch (c) {
        case OverviewModel::Player: cell = kNameWidth; break;
        case OverviewModel::Position: cell = text(QStringLiteral("CD → LD")); break; // a change of position
        case OverviewModel::Rating:
            // The rating sample takes whichever mark has more characters, not more pixels.
            cell = text(QStringLiteral("99,99 ") + (leaver.size() > newcomer.size() ? leaver : newcomer));
            break;
        case OverviewModel::Value: cell = text(QStringLiteral("+99.999.999")); break;
        case OverviewModel::Salary: cell = text(QStringLiteral("+999.999")); break;
        case OverviewModel::Tags: cell = text(tr("продать, аренда")); break;
        case OverviewModel::NoteMark: cell = text(QStringLiteral("\u2022")); break;
        default: break;
        }
        // The name column is always kNameWidth whatever its header's width; any other column gets
        // the wider of its header and its sample.
        widths[static_cast<std::size_t>(c)] = c == OverviewModel::Player ? kNameWidth : std::max(header, cell);
    }
    m_grid->setColumnWidths(widths);
}

void OverviewPage::showComparison(std::shared_ptr<const Comparison> comparison, bool build)
{
    m_model->show(std::move(comparison), build);
}

void OverviewPage::setLibrary(const store::Library *library)
{
    m_model->setNotes(library);
    // The filter's search and tags depend on the notes, so it is told they changed.
    m_filter->notesChanged();
}

void OverviewPage::ensureBuilt()
{
    m_model->ensureBuilt();
}

const Overview *OverviewPage::overview() const
{
    return m_model->overview();
}

namespace {
const QString kSortColumn = QStringLiteral("overview/sortColumn");
const QString kSortOrder = QStringLiteral("overview/sortOrder");
const QString kSearch = QStringLiteral("overview/search");
const QString kLine = QStringLiteral("overview/line");
const QString kChangesOnly = QStringLiteral("overview/changesOnly");
const QString kSmallest = QStringLiteral("overview/smallestChange");
} // namespace

void OverviewPage::saveState(platform::Settings &settings) const
{
    settings.setValue(kSortColumn, m_grid->sortColumn());
    // The order is stored as 1 for descending and 0 for ascending.
    settings.setValue(kSortOrder, m_grid->sortOrder() == Qt::DescendingOrder ? 1 : 0);
    settings.setValue(kSearch, m_search->text());
    settings.setValue(kLine, m_line->currentIndex());
    settings.setValue(kChangesOnly, m_changesOnly->isChecked());
    settings.setValue(kSmallest, m_smallest->value());
}

void OverviewPage::restoreState(const platform::Settings &settings)
{
    m_search->setText(settings.value(kSearch).toString());
    const int line = settings.value(kLine, 0).toInt();
    // An index saved outside the combo's range falls back to 0, every line; a change of index runs
    // lineChosen through its connection.
    m_line->setCurrentIndex(line >= 0 && line < m_line->count() ? line : 0);
    m_changesOnly->setChecked(settings.value(kChangesOnly, false).toBool());
    m_smallest->setValue(settings.value(kSmallest, 0.0).toDouble());
    // A column kept is clicked as the user clicked it: once for its first
    // order, again for the other one.
    bool ok = false;
    const int column = settings.value(kSortColumn, -1).toInt(&ok);
    // A missing, non-numeric or out-of-range column leaves the grid unsorted.
    if (!ok || column < 0 || column >= m_model->columnCount())
        return;
    const Qt::SortOrder order = settings.value(kSortOrder, 0).toInt() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    // The first click gives the column's first order; a second click is made only if the saved
    // order is the other one.
    m_grid->sortByColumnClick(column);
    if (m_grid->sortOrder() != order)
        m_grid->sortByColumnClick(column);
}

void OverviewPage::lineChosen(int index)
{
    const int group = m_line->itemData(index).toInt();
    const std::optional<LineGroup> line =
        group < 0 ? std::nullopt : std::optional<LineGroup>(static_cast<LineGroup>(group));
    m_filter->setLine(line);
    m_model->setHeaderLine(line);
}

void OverviewPage::rowOpened(const QModelIndex &index)
{
    const Overview *overview = m_model->overview();
    const int row = m_filter->overviewRow(index);
    // Indexes the filter cannot map, and an unbuilt overview, are ignored.
    if (!overview || row < 0 || row >= overview->rowCount())
        return;
    // A player in both files has a chooser entry, the first one of his old
    // row (the one whose skills the row shows); leavers and newcomers none.
    emit rowOpenedAt(row);
    const Comparison &c = overview->comparison();
    const PairRow &pair = c.rows()[static_cast<std::size_t>(row)];
    if (pair.status != Status::Stayed)
        return;
    const auto &chooser = c.chooser();
    // The first chooser entry with the same old player wins; if none matches, playerOpened is not
    // emitted.
    for (std::size_t entry = 0; entry < chooser.size(); ++entry)
        if (chooser[entry].oldPlayer == pair.oldPlayer) {
            emit playerOpened(static_cast<int>(entry));
            return;
        }
}

} // namespace squadlens::ui
