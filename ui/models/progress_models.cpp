/*
 * Table models for the season's progress: one player's figures date by date, the squad's counts of
 * progress per line group, and the ranking of the season's players. Each model holds the season by
 * shared pointer, writes its header once in Windows-1251 in its constructor, and is reset whole
 * when given new data; cell() returns the header for row 0 and data from row 1, while data() and
 * headerData() add colours, alignment and sort orders. buildSeasonProgress computes the squad and
 * ranking tables and a first ranking order, giving up early when a stop is requested.
 */
#include "ui/models/progress_models.h"

#include "core/cp1251.h"
#include "core/language.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "ui/platform/colours.h"

#include <QCollator>

#include <algorithm>
#include <charconv>
#include <numeric>

namespace squadlens::ui {
namespace {

// toStdString gives UTF-8, which toCp1251 turns into the Windows-1251 every header cell is kept
// in.
std::string cp1251(const QString &text) { return toCp1251(text.toStdString()); }

// A number with `decimals` decimals after a comma, as the program writes
// its decimals.
std::string decimalText(double v, int decimals)
{
    char text[352];
    // Fixed format writes exactly `decimals` digits after the point: 2.5 with 2 decimals is
    // "2.50", which the replace turns into "2,50".
    const auto end = std::to_chars(std::begin(text), std::end(text), v, std::chars_format::fixed, decimals).ptr;
    std::string out(text, end);
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

CellPaint paintOf(ChangeDirection direction, bool lessIsBetter, Align align)
{
    // The background follows the change's direction and whether less is better; every model here
    // paints this way and only varies the alignment.
    return CellPaint{std::nullopt, changeBackground(direction, lessIsBetter), Redraw::Aligned, align};
}

} // namespace

std::optional<SeasonProgressTables> buildSeasonProgress(const Season &season, std::stop_token stop)
{
    SeasonProgressTables tables;
    tables.squad = squadProgress(season, stop);
    // A stop during either table drops everything built so far: the caller gets none, never half a
    // result.
    if (stop.stop_requested())
        return std::nullopt;
    tables.ranking = seasonRanking(season, stop);
    if (stop.stop_requested())
        return std::nullopt;
    // The first order of the ranking: points gained, the biggest first (the third argument asks
    // for descending).
    tables.order = sortRanking(tables.ranking, RankingKey::PointsGained, true);
    return tables;
}

std::string changeSuffix(std::int64_t change, bool money)
{
    // No change, no suffix. Money 1500 gives " (+" + AddDots("1500") + ")"; a fall of 3 gives "
    // (-3)", the minus coming from to_string.
    if (change == 0)
        return {};
    const std::string number = std::to_string(change);
    return std::string(" (") + (change > 0 ? "+" : "") + (money ? AddDots(number) : number) + ")";
}

std::string ratingChangeSuffix(float change)
{
    const ChangeDirection direction = growthDirection(change);
    // A change too small to count as a rise or a fall adds nothing; only a rise gets an explicit
    // "+", the rest of the text is formatGrowth's.
    if (direction == ChangeDirection::None)
        return {};
    return std::string(" (") + (direction == ChangeDirection::Rise ? "+" : "") + formatGrowth(change) + ")";
}

// ---- one player ------------------------------------------------------------

PlayerProgressModel::PlayerProgressModel(QObject *parent) : TextTableModel(parent)
{
    // One header slot per column, Date to SkillUps; skill names come from the core's UTF-8 names
    // through say, the others through tr.
    m_header.resize(Columns);
    m_header[Date] = cp1251(tr("Дата"));
    m_header[Rating] = cp1251(tr("РУ"));
    m_header[Value] = cp1251(tr("Стоимость"));
    m_header[Salary] = cp1251(tr("Зарплата"));
    for (int k = 0; k < kSkillCount; ++k)
        m_header[static_cast<std::size_t>(FirstSkill + k)] = toCp1251(say(skillNameUtf8(k)));
    m_header[SkillUps] = cp1251(tr("Апов"));
}

void PlayerProgressModel::setPlayer(std::shared_ptr<const Season> season, int player)
{
    beginResetModel();
    m_season = std::move(season);
    // No season or a player out of range leaves the model empty: player -1, no dates and group 0,
    // which turns off the skill colours.
    m_player = m_season && player >= 0 && player < static_cast<int>(m_season->players().size()) ? player : -1;
    m_dates = m_player >= 0 ? playerProgress(*m_season, m_player) : std::vector<PlayerProgressDate>{};
    m_group = m_player >= 0 ? positionGroup(m_season->players()[static_cast<std::size_t>(m_player)].position) : 0;
    endResetModel();
    // The skill headers' colour depends on m_group, which can change with the player, so the skill
    // columns' headers are announced as changed after the reset.
    emit headerDataChanged(Qt::Horizontal, FirstSkill, SkillUps - 1);
}

std::string_view PlayerProgressModel::cell(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= Columns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(col)];
    // Row 0 is the header, so table row r reads m_dates[r - 1].
    const PlayerProgressDate &d = m_dates[static_cast<std::size_t>(row - 1)];
    const SeriesPoint &f = d.figures;
    switch (col) {
    case Date: return m_season->snapshots()[static_cast<std::size_t>(f.snapshot)].date;
    case Rating:
        scratch = f.rating.text;
        if (d.ratingChange)
            scratch += ratingChangeSuffix(*d.ratingChange);
        return scratch;
    case Value:
    case Salary: {
        const SeasonFigure &money = col == Value ? f.value : f.salary;
        // Only a figure that is a number gets thousands dots; any other text is shown as it is.
        scratch = money.number ? AddDots(money.text) : money.text;
        if (const auto &change = col == Value ? d.valueChange : d.salaryChange)
            scratch += changeSuffix(*change, true);
        return scratch;
    }
    case SkillUps:
        // A date with no earlier snapshot has nothing to count ups against, so its cell is blank.
        if (d.previousSnapshot < 0)
            return {};
        scratch = std::to_string(d.skillUps);
        return scratch;
    default: {
        // Every column past the named ones is a skill; k indexes the figures and the changes
        // alike.
        const auto k = static_cast<std::size_t>(col - FirstSkill);
        scratch = f.skills[k].text;
        if (d.skillChanges[k])
            scratch += changeSuffix(*d.skillChanges[k], false);
        return scratch;
    }
    }
}

ChangeDirection PlayerProgressModel::direction(int col, int row) const
{
    // Rows out of range have no direction, so they take no colour.
    if (row < 0 || row >= static_cast<int>(m_dates.size()))
        return ChangeDirection::None;
    const PlayerProgressDate &d = m_dates[static_cast<std::size_t>(row)];
    switch (col) {
    case Rating: return d.ratingChange ? growthDirection(*d.ratingChange) : ChangeDirection::None;
    // Money takes the sign of its change, the rating growthDirection's threshold, the skills
    // progressDirection.
    case Value: return d.valueChange ? signOf(*d.valueChange) : ChangeDirection::None;
    case Salary: return d.salaryChange ? signOf(*d.salaryChange) : ChangeDirection::None;
    case Date:
    case SkillUps: return ChangeDirection::None;
    default: {
        const auto &change = d.skillChanges[static_cast<std::size_t>(col - FirstSkill)];
        return change ? progressDirection(*change) : ChangeDirection::None;
    }
    }
}

QVariant PlayerProgressModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return TextTableModel::data(index, role);
    const int col = index.column();
    // Only the salary is passed as "less is better"; the date is left-aligned, every number right.
    const CellPaint paint = paintOf(direction(col, index.row()), col == Salary, col == Date ? Align::Left : Align::Right);
    return platform::paintRole(paint, role);
}

QVariant PlayerProgressModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Skill headers take a colour only while a player with a known group is shown; skills are
    // counted from 1 for PositionSkillColours, so the first skill column gives 1.
    if (role == Qt::ForegroundRole && orientation == Qt::Horizontal && m_group != 0 && section >= FirstSkill &&
        section < SkillUps)
        return platform::toQColor(PositionSkillColours(section - FirstSkill + 1, m_group));
    return TextTableModel::headerData(section, orientation, role);
}

// ---- the squad -------------------------------------------------------------

SquadProgressModel::SquadProgressModel(QObject *parent) : TextTableModel(parent)
{
    // Column 0 is the date, then one run of parts per group, placed by column(g, p).
    m_header.resize(kColumns);
    m_header[0] = cp1251(tr("Дата"));
    const QString groups[kGroups] = {tr("Все"), tr("Вр."), tr("Защ."), tr("Полуз."), tr("Нап."), tr("Прочие")};
    const QString parts[Parts] = {tr("с ростом"), tr("рост"), tr("падение")};
    for (int g = 0; g < kGroups; ++g)
        for (int p = 0; p < Parts; ++p)
            m_header[static_cast<std::size_t>(column(g, static_cast<Part>(p)))] =
                cp1251(groups[g] + QLatin1String(": ") + parts[p]);
}

void SquadProgressModel::setProgress(std::shared_ptr<const Season> season, std::vector<SquadProgressDate> dates)
{
    beginResetModel();
    m_season = std::move(season);
    // Without a season the dates are dropped too, so no cell reads snapshots through an empty
    // season pointer.
    m_dates = m_season ? std::move(dates) : std::vector<SquadProgressDate>{};
    endResetModel();
}

const ProgressCounts &SquadProgressModel::counts(int col, int row) const
{
    const SquadProgressDate &d = m_dates[static_cast<std::size_t>(row)];
    // With three parts, column 4 gives group (4 - 1) / 3 = 1, the first line group byLine[0], and
    // part (4 - 1) % 3 = 0; group 0 is the whole squad.
    const int group = (col - 1) / Parts;
    return group == 0 ? d.all : d.byLine[static_cast<std::size_t>(group - 1)];
}

std::string_view SquadProgressModel::cell(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= kColumns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(col)];
    if (col == 0)
        return m_season->snapshots()[static_cast<std::size_t>(m_dates[static_cast<std::size_t>(row - 1)].snapshot)].date;
    const ProgressCounts &c = counts(col, row - 1);
    // Nobody of the group to compare at this date: nothing to say.
    if (c.playersCompared == 0)
        return {};
    // The part within the group's run picks which count the cell shows.
    switch (static_cast<Part>((col - 1) % Parts)) {
    case Players: scratch = std::to_string(c.playersGained); break;
    case Gained: scratch = std::to_string(c.pointsGained); break;
    default: scratch = std::to_string(c.pointsLost); break;
    }
    return scratch;
}

QVariant SquadProgressModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return TextTableModel::data(index, role);
    const int col = index.column();
    ChangeDirection direction = ChangeDirection::None;
    if (col > 0) {
        const ProgressCounts &c = counts(col, index.row());
        const auto part = static_cast<Part>((col - 1) % Parts);
        // Points lost are counted as negative numbers: only a positive gain is a rise and only a
        // negative loss a fall.
        if (part == Gained && c.pointsGained > 0)
            direction = ChangeDirection::Rise;
        else if (part == Lost && c.pointsLost < 0)
            direction = ChangeDirection::Fall;
    }
    return platform::paintRole(paintOf(direction, false, col == 0 ? Align::Left : Align::Right), role);
}

// ---- the ranking -----------------------------------------------------------

RankingModel::RankingModel(QObject *parent) : TextTableModel(parent)
{
    // Twelve names, in the order of the columns.
    const QString names[Columns] = {tr("Игрок"),    tr("Рост скиллов"), tr("Падение скиллов"), tr("Прогресс РУ"),
                                    tr("В неделю"), tr("Дат"),          tr("Недель"),          tr("Линия"),
                                    tr("Поз."),     tr("С"),            tr("По"),              tr("ID")};
    for (const QString &name : names)
        m_header.push_back(cp1251(name));
    const QString lines[kLineGroups] = {tr("Вр."), tr("Защ."), tr("Полуз."), tr("Нап.")};
    // One short name per line group; cell indexes them by the LineGroup value.
    for (std::size_t g = 0; g < m_lineNames.size(); ++g)
        m_lineNames[g] = cp1251(lines[g]);
}

void RankingModel::setRanking(std::shared_ptr<const Season> season, std::vector<RankingRow> rows, std::vector<int> order)
{
    beginResetModel();
    m_season = std::move(season);
    m_rows = m_season ? std::move(rows) : std::vector<RankingRow>{};
    m_order = m_season ? std::move(order) : std::vector<int>{};
    // An order of a different size than the rows, none included, falls back to the season's order
    // 0, 1, 2, and so on.
    if (m_order.size() != m_rows.size()) {
        m_order.resize(m_rows.size());
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    // The order given is the first one; a column chosen before sorts again.
    if (m_sortColumn >= 0)
        sortRows();
    // Refiltered after any sort, so the shown rows follow the new order and the line chosen.
    refilter();
    endResetModel();
}

void RankingModel::setLine(std::optional<LineGroup> line)
{
    beginResetModel();
    // The line only filters: the order stays as it is.
    m_line = line;
    refilter();
    endResetModel();
}

void RankingModel::sort(int column, Qt::SortOrder order)
{
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    refilter();
    endResetModel();
}

void RankingModel::sortRows()
{
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Every column the core can sort by goes to sortRanking, which does the descending order
    // itself.
    const auto keyed = [&](RankingKey key) { m_order = sortRanking(m_rows, key, descending); };
    switch (m_sortColumn) {
    case Line: keyed(RankingKey::Line); return;
    case Dates: keyed(RankingKey::Dates); return;
    case Gained: keyed(RankingKey::PointsGained); return;
    case Lost: keyed(RankingKey::PointsLost); return;
    case RatingChange: keyed(RankingKey::RatingChange); return;
    case PerWeek: keyed(RankingKey::PointsPerWeek); return;
    // -1: no column chosen yet, the season's order.
    case -1: keyed(RankingKey::SeasonOrder); return;
    default: break;
    }
    // The columns the core has no key for, in the season's order first.
    m_order = sortRanking(m_rows, RankingKey::SeasonOrder, false);
    const auto &players = m_season ? m_season->players() : std::vector<SeasonPlayer>{};
    const auto player = [&](int row) -> const SeasonPlayer & {
        return players[static_cast<std::size_t>(m_rows[static_cast<std::size_t>(row)].player)];
    };
    const auto by = [&](auto less) {
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](int a, int b) { return descending ? less(b, a) : less(a, b); });
    };
    switch (m_sortColumn) {
    case Name: {
        // Each name's collation key made once: a big season's sort
        // compares keys, not names.
        QCollator collator;
        // Names are compared without case, after turning them from Windows-1251 into QString.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(m_rows.size());
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            keys.push_back(collator.sortKey(platform::fromCp1251(player(static_cast<int>(r)).name)));
        by([&](int a, int b) {
            return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
        });
        break;
    }
    case Id: by([&](int a, int b) { return player(a).id < player(b).id; }); break;
    // Positions sort by their group, not by their text.
    case Position: by([&](int a, int b) { return player(a).group < player(b).group; }); break;
    case First:
        by([&](int a, int b) {
            return m_rows[static_cast<std::size_t>(a)].firstSnapshot < m_rows[static_cast<std::size_t>(b)].firstSnapshot;
        });
        break;
    case Last:
        by([&](int a, int b) {
            return m_rows[static_cast<std::size_t>(a)].lastSnapshot < m_rows[static_cast<std::size_t>(b)].lastSnapshot;
        });
        break;
    case Weeks:
        by([&](int a, int b) { return m_rows[static_cast<std::size_t>(a)].weeks < m_rows[static_cast<std::size_t>(b)].weeks; });
        break;
    default: break;
    }
}

void RankingModel::refilter()
{
    // m_shown holds indices into m_rows in the current order, only those of the line chosen.
    m_shown.clear();
    m_shown.reserve(m_order.size());
    for (const int r : m_order)
        if (!m_line || m_rows[static_cast<std::size_t>(r)].line == *m_line)
            m_shown.push_back(r);
}

const RankingRow &RankingModel::rowAt(int row) const
{
    // `row` counts shown rows; m_shown turns it into a row of m_rows.
    return m_rows[static_cast<std::size_t>(m_shown[static_cast<std::size_t>(row)])];
}

int RankingModel::playerAt(int row) const
{
    // Rows out of range give -1 instead of reading past m_shown.
    return row >= 0 && row < static_cast<int>(m_shown.size()) ? rowAt(row).player : -1;
}

std::string_view RankingModel::cell(int col, int row, std::string &scratch) const
{
    if (col < 0 || col >= Columns)
        return {};
    if (row == 0)
        return m_header[static_cast<std::size_t>(col)];
    const RankingRow &r = rowAt(row - 1);
    const SeasonPlayer &p = m_season->players()[static_cast<std::size_t>(r.player)];
    const auto &snapshots = m_season->snapshots();
    switch (col) {
    case Name: return p.name;
    case Id: scratch = std::to_string(p.id); return scratch;
    case Position: return p.position;
    case Line:
        // An unknown line is left blank.
        return r.line == LineGroup::Unknown ? std::string_view() : m_lineNames[static_cast<std::size_t>(r.line)];
    case Dates: scratch = std::to_string(r.dates); return scratch;
    case First: return snapshots[static_cast<std::size_t>(r.firstSnapshot)].date;
    case Last: return snapshots[static_cast<std::size_t>(r.lastSnapshot)].date;
    // Weeks with one decimal, points per week with two: 3.25 is "3,25".
    case Weeks: scratch = decimalText(r.weeks, 1); return scratch;
    case Gained: scratch = std::to_string(r.pointsGained); return scratch;
    case Lost: scratch = std::to_string(r.pointsLost); return scratch;
    case RatingChange:
        // A player with no rating change shows the not-applicable text.
        scratch = r.ratingChange ? formatGrowth(*r.ratingChange) : std::string(texts::kNotApplicable);
        return scratch;
    default: scratch = decimalText(r.pointsPerWeek, 2); return scratch;
    }
}

QVariant RankingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return TextTableModel::data(index, role);
    const int col = index.column();
    const RankingRow &r = rowAt(index.row());
    ChangeDirection direction = ChangeDirection::None;
    if (col == Gained && r.pointsGained > 0)
        direction = ChangeDirection::Rise;
    else if (col == Lost && r.pointsLost < 0)
        direction = ChangeDirection::Fall;
    else if (col == RatingChange && r.ratingChange)
        direction = growthDirection(*r.ratingChange);
    // Texts to the left, dates centred, numbers to the right.
    const Align align = col == Name || col == Position || col == Line ? Align::Left
                        : col == First || col == Last               ? Align::Center
                                                                    : Align::Right;
    return platform::paintRole(paintOf(direction, false, align), role);
}

QVariant RankingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal)
        return static_cast<int>(section == Name || section >= Line ? Qt::AscendingOrder : Qt::DescendingOrder);
    return TextTableModel::headerData(section, orientation, role);
}

} // namespace squadlens::ui
