/*
 * Builds the skills page around SkillsModel: a chooser whose entries are read from the model's
 * comparison, a PlayerCard, the skills grid, and an optional bottom widget. The keys and the
 * chooser only emit playerChosen, while choosePlayer does the work. It asks the comparison for one
 * entry's skill rows, moves them into the model and shows the pair on the card. placeCard stacks
 * card, grid and bottom widget again on each resize, on each change of the card's height, and when
 * the bottom widget is shown, hidden or asks for layout.
 */
#include "ui/skills_page.h"

#include "core/cell_texts.h"
#include "report/table_sizes.h"
#include "ui/design_parts.h"
#include "ui/models/result_models.h"
#include "ui/platform/anchors.h"
#include "ui/platform/fonts.h"
#include "ui/platform/label.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text_models.h"
#include "ui/player_card.h"

#include <QComboBox>
#include <QEvent>
#include <QCursor>
#include <QKeySequence>
#include <QListView>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace squadlens::ui {

SkillsPage::SkillsPage(SkillsModel *model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("TabSheet1"));
    setFont(platform::designFont(11));
    labelAt(this, "Label9", tr("Выбрать игрока:"), QPoint(0, 10));
    m_chooser = named(new QComboBox(this), "ComboBox3");
    m_chooser->setGeometry(88, 8, 354, 21);
    m_chooser->setEditable(false);
    m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The chooser lists the entries of the comparison the skills table shows.
    m_chooserModel = new platform::LinesModel(
        [this] { return m_model->comparison() ? m_model->comparison()->chooser().size() : std::size_t{0}; },
        [this](std::size_t i) { return chooserText(*m_model->comparison(), static_cast<int>(i)); }, this);
    // Both functions read m_model->comparison() on each call, so with no comparison the list is
    // empty, and showComparison only needs refresh() to follow a new one.
    m_chooser->setModel(m_chooserModel);
    if (auto *list = qobject_cast<QListView *>(m_chooser->view()))
        list->setUniformItemSizes(true);
    m_chooser->setMaxVisibleItems(20);
    // activated fires only on a user's choice, not on setCurrentIndex, so the page's own index
    // changes never emit playerChosen.
    connect(m_chooser, &QComboBox::activated, this, &SkillsPage::playerChosen);
    m_chooser->setToolTip(tr("Игрок (предыдущий и следующий: PgUp и PgDn или Alt+↑ и Alt+↓)"));
    // On this page, the previous or next player of the chooser.
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::Key_PageUp), -1}, std::pair{QKeySequence(Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::ALT | Qt::Key_Up), -1},
                                     std::pair{QKeySequence(Qt::ALT | Qt::Key_Down), 1}}) {
        auto *s = new QShortcut(keys, this);
        // WidgetWithChildrenShortcut limits the keys to focus inside this page, leaving PgUp and
        // PgDn alone elsewhere.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, step = step] { stepPlayer(step); });
    }

    m_grid = named(new platform::StringGrid(m_model, this), "StringGrid3");
    m_grid->setGeometry(0, 36, 440, 426);
    m_grid->setFont(platform::designFont(7));
    m_grid->setColumnWidths(kSkillsTableWidths);
    m_grid->setRowHeight(kSkillsRowHeight);
    // All 24 skills fit the design page; under the strip the last ones scroll.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is ignored; the column only matters for text colours in colourMeaning.
    m_grid->setToolTipRule([](int col, int, const CellPaint &paint) { return colourMeaning(col, paint); });

    auto *anchors = new platform::ContainerAnchors(this, kPageDesignSize, platform::WhileHidden::FollowParent);
    // Only the chooser is anchored, and only sideways. The grid's geometry, including the one set
    // above, is redone by placeCard.
    anchors->anchor(m_chooser, Qt::LeftEdge | Qt::RightEdge);
    m_grid->setStretchColumn(0);

    // The card between the chooser and the table, which gives it room.
    m_card = new PlayerCard(this);
    // The card's height decides where the table starts, so each change of it places everything
    // again.
    connect(m_card, &PlayerCard::heightChanged, this, &SkillsPage::placeCard);
    placeCard();
}

namespace {
// The card's top, and the room below the table, as the design leaves them.
constexpr int kCardTop = 33;
constexpr int kTableBottomRoom = 4;
} // namespace

void SkillsPage::placeCard()
{
    // The table keeps the design's right margin. With design width W the table is W − 440 pixels
    // narrower than the page, so a page 100 pixels wider than the design gets a 540-pixel table.
    const int width = this->width() - (kPageDesignSize.width() - 440);
    const int cardHeight = m_card->sizeHint().height();
    m_card->setGeometry(0, kCardTop, width, cardHeight);
    // For example, a 120-pixel card puts the table's top at 33 + 120 + 2 = 155.
    const int top = kCardTop + cardHeight + 2;
    int bottom = height() - kTableBottomRoom;
    // A hidden bottom widget takes no room, and its geometry is left as it was.
    if (m_bottom && !m_bottom->isHidden()) {
        const int below = m_bottom->sizeHint().height();
        m_bottom->setGeometry(0, bottom - below, width, below);
        bottom -= below + 2;
    }
    // Clamped at zero for a page too short to hold the card and the bottom widget together.
    m_grid->setGeometry(0, top, width, std::max(0, bottom - top));
}

void SkillsPage::setBottomWidget(QWidget *widget)
{
    m_bottom = widget;
    // `widget` must not be null. As a child of the page, it is deleted with the page.
    m_bottom->setParent(this);
    m_bottom->installEventFilter(this);
    placeCard();
}

bool SkillsPage::eventFilter(QObject *watched, QEvent *event)
{
    // ShowToParent and HideToParent come when the widget is shown or hidden within the page,
    // LayoutRequest when its layout asks for new room.
    if (watched == m_bottom && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
                                event->type() == QEvent::LayoutRequest))
        placeCard();
    return QWidget::eventFilter(watched, event);
}

void SkillsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void SkillsPage::setSeason(std::shared_ptr<const Season> season) { m_card->setSeason(std::move(season)); }

std::optional<Error> SkillsPage::showRow(int row)
{
    const Comparison *c = m_model->comparison();
    // No comparison, or a row outside it, changes nothing and reports no error.
    if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows().size()))
        return std::nullopt;
    const PairRow &pair = c->rows()[static_cast<std::size_t>(row)];
    // Only a player who stayed is looked up in the chooser, and the first entry with his old
    // player is taken.
    if (pair.status == Status::Stayed) {
        const auto &chooser = c->chooser();
        for (std::size_t entry = 0; entry < chooser.size(); ++entry)
            if (chooser[entry].oldPlayer == pair.oldPlayer)
                return choosePlayer(static_cast<int>(entry));
    }
    {
        // Reached when no entry matches. The chooser and the table are emptied and the card alone
        // shows the pair.
        const QSignalBlocker block(m_chooser);
        m_chooser->setCurrentIndex(-1);
    }
    m_model->setRows(-1, std::nullopt);
    m_card->showPlayer(m_model->shownComparison(), m_model->dates(), row, {pair.oldPlayer, pair.newPlayer});
    return std::nullopt;
}

int SkillsPage::chosenPlayer() const { return m_chooser->currentIndex(); }

std::optional<Error> SkillsPage::showComparison()
{
    {
        const QSignalBlocker block(m_chooser);
        m_chooserModel->refresh();
        m_chooser->setCurrentIndex(-1);
    }
    std::optional<Error> failure;
    // With an empty chooser the card is told to show no player: row -1 and no pair.
    if (m_model->comparison() && !m_model->comparison()->chooser().empty())
        failure = choosePlayer(0);
    else
        m_card->showPlayer(m_model->shownComparison(), m_model->dates(), -1, {});
    // Both scroll bars go back to the start, so a new comparison never opens part way down.
    m_grid->scrollToTop();
    m_grid->horizontalScrollBar()->setValue(0);
    return failure;
}

std::optional<Error> SkillsPage::choosePlayer(int index)
{
    const Comparison *c = m_model->comparison();
    if (c == nullptr)
        return std::nullopt;
    SkillRows rows = c->skills(index);
    // The rows are shown even when stoppedBy holds an error; the error is only passed back.
    std::optional<Error> failure = rows.stoppedBy;
    {
        const QSignalBlocker block(m_chooser);
        m_chooser->setCurrentIndex(index);
    }
    // The pair is read out before `rows` is moved into the model.
    const Comparison::SkillPlayers players{rows.oldPlayer, rows.newPlayer};
    m_model->setRows(index, std::move(rows));
    m_card->showPlayer(m_model->shownComparison(), m_model->dates(), pairingRowOf(*c, index), players);
    return failure;
}

void SkillsPage::stepPlayer(int step)
{
    const int count = m_chooser->count();
    if (count == 0)
        return;
    const int current = m_chooser->currentIndex();
    // With no current entry a step starts from an end: forward picks 0 and back picks the last.
    // Otherwise the step is clamped, so at entry 4 of 5 a forward step stays at 4 and nothing is
    // emitted.
    const int next = current < 0 ? (step > 0 ? 0 : count - 1) : std::clamp(current + step, 0, count - 1);
    if (next != current)
        emit playerChosen(next);
}

void SkillsPage::setCursors(const QCursor &arrow, const QCursor &hand)
{
    setCursor(arrow);
    m_grid->setCursor(arrow);
    m_chooser->setCursor(hand);
}

QString SkillsPage::colourMeaning(int col, const CellPaint &paint)
{
    QStringList lines;
    if (paint.background == PaleGreen)
        lines << tr("Бледно-зелёный фон: скилл вырос");
    if (paint.background == PaleRed)
        lines << tr("Бледно-красный фон: скилл упал");
    // Text colours are only explained on the skill columns before Progress.
    if (paint.text && col < SkillsColumn::Progress) {
        if (*paint.text == clGreen)
            lines << tr("Зелёный: важный скилл для позиции игрока");
        if (*paint.text == clBlue)
            lines << tr("Синий: полезный скилл для позиции игрока");
        if (*paint.text == clRed)
            lines << tr("Красный: малозначимый скилл для позиции игрока");
    }
    // With no matching colour the result is an empty string.
    return lines.join(QLatin1Char('\n'));
}

} // namespace squadlens::ui
