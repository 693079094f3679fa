/*
 * Shows one pairing row of a Comparison as a card: a heading with name, ID and position, then
 * rating, value, salary and skill-sum lines with old, new and change columns, and two season
 * charts. playerCardData works out every text and paint up front. PlayerCard keeps that data with
 * the comparison, dates and row, and fill writes it into the labels. showPlayer and setSeason are
 * the entry points, and both end in drawCharts, which shows the charts only when the player is
 * found in the season. A scheme change re-runs fill so the colours follow it. addForumCopy adds an
 * action that copies the same figures as forum markup.
 */
#include "ui/player_card.h"

#include "core/numbers.h"
#include "core/season.h"
#include "core/squad_skills.h"
#include "core/texts.h"
#include "ui/platform/colours.h"
#include "ui/platform/fonts.h"
#include "ui/platform/line_chart.h"
#include "ui/platform/scheme.h"
#include "ui/platform/text_models.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QChart>
#include <QEvent>
#include <QVBoxLayout>

#include <numeric>
#include <sstream>

namespace squadlens::ui {
namespace {

// The height of the two season charts under the figures.
constexpr int kChartHeight = 120;
const QColor kLineColour(0, 0, 128);

// A player's 24 skills summed; none when any of them is no integer.
std::optional<std::int64_t> skillSum(const SquadSkills &skills, int player)
{
    // A negative index means there is no player on that side.
    if (player < 0)
        return std::nullopt;
    std::int32_t values[kSkillCount];
    if (skills.skills(player, values) != SquadSkills::kAllSkills)
        return std::nullopt;
    // The 64-bit start value makes the sum run in 64 bits, so 24 values of 32 bits cannot overflow
    // it.
    return std::accumulate(std::begin(values), std::end(values), std::int64_t{0});
}

// A positive number gets a plus sign and zero none: 5 gives "+5", 0 gives "0", -3 gives "-3".
std::string signedText(std::int64_t n) { return n > 0 ? "+" + std::to_string(n) : std::to_string(n); }

// The key is read as a yyyymmdd number: dividing by 10000 gives the year, by 100 then modulo 100
// the month, and modulo 100 the day.
QDate dateOf(const SeasonSnapshot &s) { return QDate(s.dateKey / 10000, s.dateKey / 100 % 100, s.dateKey % 100); }

void paintLabel(QLabel *label, const CellPaint &paint)
{
    // A colour the paint leaves unset falls back to black text on a white background before the
    // scheme mapping.
    QPalette p = label->palette();
    // Colours as the light scheme paints them, shown in the scheme in use.
    p.setColor(QPalette::WindowText, platform::shown(paint.text ? platform::toQColor(*paint.text) : QColor(Qt::black)));
    p.setColor(QPalette::Window, platform::shown(paint.background ? platform::toQColor(*paint.background) : QColor(Qt::white)));
    label->setPalette(p);
}

} // namespace

int pairingRowOf(const Comparison &c, int entry)
{
    // Returns -1 for an entry outside the chooser or when no pairing row has that entry's old
    // player; otherwise it returns the first row that matches.
    if (entry < 0 || entry >= static_cast<int>(c.chooser().size()))
        return -1;
    const std::int32_t old = c.chooser()[static_cast<std::size_t>(entry)].oldPlayer;
    const auto &rows = c.rows();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].oldPlayer == old)
            return static_cast<int>(r);
    return -1;
}

PlayerCardData playerCardData(const Comparison &c, int row, Comparison::SkillPlayers skills)
{
    PlayerCardData d;
    // row must be a valid index into c.rows(), and there is no check here; showPlayer checks it
    // before calling.
    const PairRow &pair = c.rows()[static_cast<std::size_t>(row)];
    d.status = pair.status;
    const PairTexts t = c.texts(static_cast<std::size_t>(row));
    d.id = t.id;
    d.name = t.name;
    if (pair.oldPlayer >= 0)
        d.oldPosition = c.oldSquad().player(pair.oldPlayer).position();
    if (pair.newPlayer >= 0)
        d.newPosition = c.newSquad().player(pair.newPlayer).position();

    // The rating, value and salary lines as their pages write and colour
    // the player's row; the side he is not on left empty, and no change.
    const HeaderDates noDates;
    const SummaryTable tables[] = {SummaryTable::Rating, SummaryTable::Value, SummaryTable::Salary};
    for (int i = 0; i < 3; ++i) {
        RowTexts texts;
        // The summary pages number the player's row one higher than c.rows(), hence row + 1;
        // noDates leaves the dates out of the texts.
        summaryRow(&c, tables[i], noDates, row + 1, texts);
        CardFigure &f = d.figures[static_cast<std::size_t>(i)];
        // Captures the loop's table, texts and row by reference, and is called at once within the
        // same pass.
        const auto paint = [&](int col) { return summaryDrawCell(tables[i], col, row + 1, texts.cell[col], texts.change); };
        // A newcomer has no old side and a leaver no new side, and only a player who stayed gets a
        // change; anything left out stays an empty string with default paint.
        if (pair.status != Status::Newcomer) {
            f.oldText = texts.cell[SummaryColumn::OldFigure];
            f.oldPaint = paint(SummaryColumn::OldFigure);
        }
        if (pair.status != Status::Leaver) {
            f.newText = texts.cell[SummaryColumn::NewFigure];
            f.newPaint = paint(SummaryColumn::NewFigure);
        }
        if (pair.status == Status::Stayed) {
            f.change = texts.cell[SummaryColumn::Change];
            f.changePaint = paint(SummaryColumn::Change);
        }
    }

    // The skill sum is the fourth line, after the three summary lines the loop above filled.
    CardFigure &sum = d.figures[PlayerCardData::SkillSum];
    // Skill sums look players up by the indices the caller passed in skills, not by the pairing's
    // squad indices; a side the player is not on is never summed.
    const auto older = pair.status != Status::Newcomer ? skillSum(c.oldSkills(), skills.oldPlayer) : std::nullopt;
    const auto newer = pair.status != Status::Leaver ? skillSum(c.newSkills(), skills.newPlayer) : std::nullopt;
    const std::string none(texts::kNotApplicable);
    if (pair.status != Status::Newcomer)
        sum.oldText = older ? std::to_string(*older) : none;
    if (pair.status != Status::Leaver)
        sum.newText = newer ? std::to_string(*newer) : none;
    if (pair.status == Status::Stayed) {
        // When either sum is missing the change reads as not applicable and keeps its default
        // background; otherwise the background follows the sign of new minus old.
        sum.change = older && newer ? signedText(*newer - *older) : none;
        if (older && newer)
            sum.changePaint.background = changeBackground(signOf(*newer - *older));
    }
    return d;
}

PlayerCard::PlayerCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PlayerCard"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    setFont(platform::designFont(11));

    // Every card label fills its own background, so the window colour paintLabel sets is actually
    // drawn behind its text.
    const auto label = [this](const char *name, Qt::Alignment align) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        l->setContentsMargins(2, 0, 2, 0);
        return l;
    };
    m_name = label("CardName", Qt::AlignLeft);
    QFont bold = font();
    bold.setBold(true);
    m_name->setFont(bold);
    // A long name gives way to the other texts and ends in "…", whole in
    // its tooltip; every figure keeps its whole width.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The card watches the name label's resizes so that it can elide the name again to the new
    // width.
    m_name->installEventFilter(this);
    m_id = label("CardId", Qt::AlignLeft);
    m_id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_position = label("CardPosition", Qt::AlignLeft);

    // The grid puts the name line across row 0, the date headers in row 1 over columns 1 to 3, and
    // one figure line per row from row 2, with the captions in column 0.
    auto *figures = new QGridLayout;
    figures->setContentsMargins(0, 0, 0, 0);
    figures->setHorizontalSpacing(4);
    figures->setVerticalSpacing(1);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(m_name, 1);
    top->addWidget(m_id);
    top->addWidget(m_position);
    m_compare = new QToolButton(this);
    m_compare->setObjectName(QStringLiteral("CardCompareButton"));
    m_compare->setText(tr("Сравнить с…"));
    m_compare->setToolTip(tr("Поставить игрока рядом с одним–тремя другими на странице «Сравнение игроков»"));
    m_compare->setFocusPolicy(Qt::StrongFocus);
    m_compare->setAutoRaise(false);
    // A click while no player is shown emits nothing.
    connect(m_compare, &QToolButton::clicked, this, [this] {
        if (m_row >= 0)
            emit compareRequested(m_row);
    });
    top->addWidget(m_compare);
    figures->addLayout(top, 0, 0, 1, 4);

    const char *headers[] = {"CardOldDate", "CardNewDate", "CardChange"};
    for (int c = 0; c < 3; ++c) {
        m_header[static_cast<std::size_t>(c)] = label(headers[c], Qt::AlignRight);
        figures->addWidget(m_header[static_cast<std::size_t>(c)], 1, c + 1);
    }
    // Only the change header has fixed text; fill writes the two date headers from m_dates.
    m_header[2]->setText(tr("Изменение"));
    const QString captions[] = {tr("РУ"), tr("Стоимость"), tr("Зарплата"), tr("Сумма скиллов")};
    const char *names[] = {"CardRating", "CardValue", "CardSalary", "CardSkillSum"};
    for (int line = 0; line < PlayerCardData::Lines; ++line) {
        figures->addWidget(new QLabel(captions[line], this), line + 2, 0);
        for (int c = 0; c < 3; ++c) {
            // Object names join the line and the column, such as CardRatingOld or
            // CardSkillSumChange.
            const QByteArray name = QByteArray(names[line]) + (c == 0 ? "Old" : c == 1 ? "New" : "Change");
            QLabel *cell = label(name.constData(), Qt::AlignRight);
            m_cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(c)] = cell;
            figures->addWidget(cell, line + 2, c + 1);
        }
    }
    // The caption column keeps its natural width, while the three figure columns share any extra
    // width equally.
    figures->setColumnStretch(0, 0);
    for (int c = 1; c <= 3; ++c)
        figures->setColumnStretch(c, 1);

    m_charts = new QWidget(this);
    m_charts->setObjectName(QStringLiteral("CardCharts"));
    auto *charts = new QHBoxLayout(m_charts);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->setSpacing(2);
    m_ratingChart = new platform::LineChart(tr("РУ за сезон"), platform::LineChart::Figures::Decimal, m_charts);
    m_ratingChart->setObjectName(QStringLiteral("CardRatingChart"));
    m_skillsChart = new platform::LineChart(tr("Сумма скиллов за сезон"), platform::LineChart::Figures::Whole, m_charts);
    m_skillsChart->setObjectName(QStringLiteral("CardSkillSumChart"));
    for (platform::LineChart *chart : {m_ratingChart, m_skillsChart}) {
        chart->setFixedHeight(kChartHeight);
        // Room at the right for half the last date's label, which stands
        // centred under its point.
        chart->chart()->setMargins(QMargins(2, 2, 26, 2));
        charts->addWidget(chart);
    }
    // The charts stay hidden until drawCharts finds the player in a season.
    m_charts->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addLayout(figures);
    layout->addWidget(m_charts);
    // The card is a white cell with black text in the light scheme, and
    // its figures are painted again when the scheme changes.
    platform::followScheme(this, [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, platform::shown(QColor(Qt::white)));
        p.setColor(QPalette::WindowText, platform::shown(QColor(Qt::black)));
        setPalette(p);
        fill();
    });
}

PlayerCard::~PlayerCard() = default;

void PlayerCard::showPlayer(std::shared_ptr<const Comparison> comparison, const HeaderDates &dates, int row,
                            Comparison::SkillPlayers skills)
{
    // Keeping the shared comparison alive means fill and forumText can read it later.
    m_comparison = std::move(comparison);
    m_dates = dates;
    // A null comparison or a row outside its rows gives -1, which leaves an empty card with no
    // player named.
    m_row = m_comparison && row >= 0 && row < static_cast<int>(m_comparison->rows().size()) ? row : -1;
    m_data = m_row >= 0 ? playerCardData(*m_comparison, m_row, skills) : PlayerCardData{};
    fill();
}

void PlayerCard::setSeason(std::shared_ptr<const Season> season)
{
    // Only the charts depend on the season, so the figures are not rebuilt here.
    m_season = std::move(season);
    drawCharts();
}

bool PlayerCard::chartsShown() const { return !m_charts->isHidden(); }

// Rebuilds every label from m_data, m_dates and m_row alone, which lets a scheme change call it
// again at any time.
void PlayerCard::fill()
{
    const auto text = [](const std::string &s) { return platform::fromCp1251(s); };
    m_header[0]->setText(text(m_dates.oldDate));
    m_header[1]->setText(text(m_dates.newDate));
    if (m_row < 0) {
        // The full name lives in the fullText property; the label's own text may be cut short by
        // elideName, and forumText reads the full one.
        m_name->setProperty("fullText", tr("Игрок не выбран"));
        m_name->setToolTip(QString());
        m_id->clear();
        m_position->clear();
    } else {
        m_name->setProperty("fullText", text(m_data.name));
        m_name->setToolTip(text(m_data.name));
        m_id->setText(tr("ID %1").arg(text(m_data.id)));
        // Both positions when he has both and they differ: "CD → LD".
        QString position;
        CellPaint status;
        switch (m_data.status) {
        case Status::Stayed:
            position = text(m_data.oldPosition);
            if (m_data.newPosition != m_data.oldPosition)
                position += QStringLiteral(" → ") + text(m_data.newPosition);
            break;
        // A leaver's status is written in red and a newcomer's in green; a player who stayed keeps
        // the default paint.
        case Status::Leaver:
            position = text(m_data.oldPosition) + QStringLiteral(" · ") + text(texts::leaver());
            status.text = clRed;
            break;
        case Status::Newcomer:
            position = text(m_data.newPosition) + QStringLiteral(" · ") + text(texts::newcomer());
            status.text = clGreen;
            break;
        }
        m_position->setText(position);
        paintLabel(m_position, status);
        QFont font = m_position->font();
        // The position turns bold only for a player who stayed but changed position.
        font.setBold(m_data.status == Status::Stayed && m_data.newPosition != m_data.oldPosition);
        m_position->setFont(font);
    }
    elideName();
    // Only a player of a comparison the tables show whole is set beside others.
    m_compare->setEnabled(m_row >= 0 && m_row < m_comparison->summaryRowsDone());
    for (int line = 0; line < PlayerCardData::Lines; ++line) {
        const CardFigure &f = m_data.figures[static_cast<std::size_t>(line)];
        const std::pair<const std::string *, const CellPaint *> cells[] = {
            {&f.oldText, &f.oldPaint}, {&f.newText, &f.newPaint}, {&f.change, &f.changePaint}};
        for (int c = 0; c < 3; ++c) {
            QLabel *cell = m_cells[static_cast<std::size_t>(line)][static_cast<std::size_t>(c)];
            // An empty string for a side the player is not on clears a label left over from a
            // previous player.
            cell->setText(text(*cells[c].first));
            paintLabel(cell, *cells[c].second);
        }
    }
    drawCharts();
}

QString PlayerCard::forumText(report::Markup markup) const
{
    // With no player the copy is empty, and the action does not call this then.
    if (m_row < 0)
        return {};
    // QString::toStdString yields UTF-8, so the forum text is UTF-8 throughout.
    const auto utf8 = [](const std::string &cp1251) { return platform::fromCp1251(cp1251).toStdString(); };
    std::ostringstream out;
    // The heading uses the full name, never the elided one, and leaves out the position when it is
    // empty.
    QStringList heading{m_name->property("fullText").toString(), m_id->text()};
    if (!m_position->text().isEmpty())
        heading << m_position->text();
    report::writeForumHeading(markup, heading.join(QStringLiteral(", ")).toStdString(), out);
    // The first column has no header, and the others are headed by the two dates and the change
    // header's text.
    report::ForumTable table(markup, out,
                             {std::string(), utf8(m_dates.oldDate), utf8(m_dates.newDate), m_header[2]->text().toStdString()},
                             {Align::Left, Align::Right, Align::Right, Align::Right});
    const QString captions[] = {tr("РУ"), tr("Стоимость"), tr("Зарплата"), tr("Сумма скиллов")};
    for (int line = 0; line < PlayerCardData::Lines; ++line) {
        const CardFigure &f = m_data.figures[static_cast<std::size_t>(line)];
        table.row({{captions[line].toStdString()},
                   {utf8(f.oldText)},
                   {utf8(f.newText)},
                   {utf8(f.change), report::toneOf(f.changePaint)}});
    }
    table.finish();
    return QString::fromStdString(out.str());
}

void PlayerCard::addForumCopy(std::function<report::Markup()> markup)
{
    auto *copy = new QAction(tr("Копировать для форума"), this);
    copy->setObjectName(QStringLiteral("ActionCardForumCopy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    // markup is called at trigger time, so each copy uses the markup chosen at that moment.
    connect(copy, &QAction::triggered, this, [this, markup = std::move(markup)] {
        if (m_row >= 0)
            QGuiApplication::clipboard()->setText(forumText(markup()));
    });
    // The context menu policy below lists this action on a right-click of the card.
    addAction(copy);
    // A click on the card gives it the focus, for the keys.
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool PlayerCard::eventFilter(QObject *watched, QEvent *event)
{
    // Only the name label's resizes lead to eliding again; every event still goes on to the base
    // filter.
    if (watched == m_name && event->type() == QEvent::Resize)
        elideName();
    return QFrame::eventFilter(watched, event);
}

void PlayerCard::elideName()
{
    const QString full = m_name->property("fullText").toString();
    const int room = m_name->contentsRect().width();
    // Before the layout gives the label any width, room is 0 or less and the full text is shown as
    // is.
    m_name->setText(room > 0 ? m_name->fontMetrics().elidedText(full, Qt::ElideRight, room) : full);
}

void PlayerCard::drawCharts()
{
    const bool wasShown = chartsShown();
    std::optional<int> player;
    // A chart needs a season, a player shown, an ID that parses as an integer, and that ID present
    // in the season; failing any one of these, the charts are hidden.
    if (m_season && m_row >= 0)
        if (const auto id = tryStrToInt(m_data.id))
            player = m_season->findPlayer(*id);
    if (player) {
        const auto &snapshots = m_season->snapshots();
        // Each snapshot gives one date on the axis, whether or not the player appears in it.
        std::vector<QDate> dates;
        dates.reserve(snapshots.size());
        for (const SeasonSnapshot &s : snapshots)
            dates.push_back(dateOf(s));
        platform::ChartLine rating{tr("РУ"), kLineColour, {}}, sum{tr("Сумма скиллов"), kLineColour, {}};
        // A line is cut where he is away or the figure is no number.
        int lastRating = -2, lastSum = -2;
        for (const SeriesPoint &p : m_season->series(*player)) {
            const QDate date = dateOf(snapshots[static_cast<std::size_t>(p.snapshot)]);
            if (p.rating.number) {
                if (p.snapshot != lastRating + 1 || rating.runs.empty())
                    rating.runs.emplace_back();
                rating.runs.back().push_back(
                    {date, static_cast<double>(*p.rating.number), platform::fromCp1251(p.rating.text)});
                lastRating = p.snapshot;
            }
            std::int64_t total = 0;
            bool whole = true;
            for (const SeasonFigure &skill : p.skills) {
                // A point enters the skill chart only when every skill has a number; one missing
                // skill skips the point and breaks the run there.
                whole = whole && skill.number.has_value();
                total += skill.number.value_or(0);
            }
            if (whole) {
                if (p.snapshot != lastSum + 1 || sum.runs.empty())
                    sum.runs.emplace_back();
                sum.runs.back().push_back({date, static_cast<double>(total), QString::number(total)});
                lastSum = p.snapshot;
            }
        }
        // The rating chart gets a copy of the dates first, and only then are they moved into the
        // skill chart.
        m_ratingChart->setDates(dates);
        m_skillsChart->setDates(std::move(dates));
        m_ratingChart->setLines({rating});
        m_skillsChart->setLines({sum});
    }
    // With no player, lines from an earlier player stay set in the charts but are hidden.
    m_charts->setHidden(!player);
    // heightChanged fires only when the charts appear or disappear, not when they are only
    // redrawn.
    if (wasShown != chartsShown())
        emit heightChanged();
}

} // namespace squadlens::ui
