/*
 * Lists the comparison's other players with tick boxes, filters them by a search field, and
 * returns the rows ticked. CandidatesModel holds the candidates' pairing rows and the ticked ones,
 * in ticking order, and refuses a fourth tick. CandidatesFilter sits between that model and the
 * list and hides rows the search does not match. A tick from a click, from Space or from setTicked
 * always goes through the model's setData. The model then signals the dialog, which rewrites the
 * status line and enables "Сравнить" only while at least one player is ticked.
 */
#include "ui/players_chooser.h"

#include "core/overview.h"
#include "ui/platform/text_models.h"

#include <QAbstractListModel>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>

namespace squadlens::ui {

// The players to choose from, each with a tick.
class CandidatesModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Keeps every pairing row below summaryRowsDone except `shownRow`, in ascending order;
    // indexOf's binary search relies on that order. With no comparison the list stays empty, so
    // data and matches are never asked for a row.
    CandidatesModel(std::shared_ptr<const Comparison> comparison, int shownRow)
        : m_comparison(std::move(comparison))
    {
        if (!m_comparison)
            return;
        for (int row = 0; row < m_comparison->summaryRowsDone(); ++row)
            if (row != shownRow)
                m_rows.push_back(row);
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // `index` is a row of this model, not of the filter, so it indexes m_rows directly.
        const int row = m_rows[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole: {
            // "Имя, CD (ID 123)", as the skills page's chooser names him.
            const PairTexts t = m_comparison->texts(static_cast<std::size_t>(row));
            return tr("%1, %2 (ID %3)")
                .arg(platform::fromCp1251(t.name), platform::fromCp1251(position(row)), platform::fromCp1251(t.id));
        }
        // The tick is drawn from m_ticked rather than stored per item, so a refused tick never
        // shows as ticked.
        case Qt::CheckStateRole: return isTicked(row) ? Qt::Checked : Qt::Unchecked;
        default: return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole)
            return false;
        // Only a refused fourth tick makes this return false, and then dataChanged is not sent, so
        // the view keeps the box unticked.
        const bool on = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked;
        if (!tick(m_rows[static_cast<std::size_t>(index.row())], on))
            return false;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Makes the items checkable, so a click or Space on them reaches setData with
        // CheckStateRole.
        return QAbstractListModel::flags(index) | Qt::ItemIsUserCheckable;
    }

    // Ticks or unticks pairing row `row`; false when a fourth is refused.
    bool tick(int row, bool ticked)
    {
        // Ticking a row already ticked, or unticking one not ticked, leaves m_ticked as it is but
        // still returns true and emits tickedChanged.
        const auto at = std::find(m_ticked.begin(), m_ticked.end(), row);
        if (!ticked) {
            if (at != m_ticked.end())
                m_ticked.erase(at);
        } else if (at == m_ticked.end()) {
            // With three ticked, a fourth is refused and refused() is sent instead of
            // tickedChanged(), so the status line explains why.
            if (static_cast<int>(m_ticked.size()) >= PlayersChooser::kMostTicked) {
                emit refused();
                return false;
            }
            m_ticked.push_back(row);
        }
        emit tickedChanged();
        return true;
    }
    bool isTicked(int row) const { return std::find(m_ticked.begin(), m_ticked.end(), row) != m_ticked.end(); }
    const std::vector<int> &ticked() const { return m_ticked; }
    // The index of pairing row `row` in the list; -1 when he is not in it.
    int indexOf(int row) const
    {
        // For example, with rows {0, 1, 3, 4} and row 3, lower_bound finds position 2 and the
        // result is 2. Row 2 (the shown player) gives -1.
        const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), row);
        return at != m_rows.end() && *at == row ? static_cast<int>(at - m_rows.begin()) : -1;
    }

    bool matches(int listRow, const OverviewSearch &search) const
    {
        // `listRow` is a source row, as filterAcceptsRow passes it, so it indexes m_rows directly.
        const PairTexts t = m_comparison->texts(static_cast<std::size_t>(m_rows[static_cast<std::size_t>(listRow)]));
        return search.matches(t.id, t.name);
    }

signals:
    void refused();
    void tickedChanged();

private:
    std::string_view position(int row) const
    {
        return m_comparison->texts(static_cast<std::size_t>(row)).position;
    }

    std::shared_ptr<const Comparison> m_comparison;
    std::vector<int> m_rows; // pairing rows, ascending
    std::vector<int> m_ticked;
};

namespace {

// The list filtered by the field's text.
class CandidatesFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setSearch(const QString &text)
    {
        // The search text is passed on as UTF-8, and invalidateFilter makes the proxy ask
        // filterAcceptsRow again for every row.
        m_search = OverviewSearch(text.toUtf8().toStdString());
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        // The cast holds because the constructor sets a CandidatesModel as this filter's source.
        return m_search.empty() || static_cast<const CandidatesModel *>(sourceModel())->matches(sourceRow, m_search);
    }

private:
    OverviewSearch m_search{""};
};

} // namespace

PlayersChooser::PlayersChooser(std::shared_ptr<const Comparison> comparison, int shownRow, QWidget *parent)
    : QDialog(parent), m_model(std::make_unique<CandidatesModel>(std::move(comparison), shownRow))
{
    setObjectName(QStringLiteral("PlayersChooser"));
    setWindowTitle(tr("Сравнить с…"));
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(tr("Отметьте от одного до трёх игроков (щелчок или пробел):"), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PlayersChooserFilter"));
    m_filter->setPlaceholderText(tr("Часть имени или ID"));
    m_filter->setClearButtonEnabled(true);
    layout->addWidget(m_filter);

    auto *filter = new CandidatesFilter(this);
    filter->setSourceModel(m_model.get());
    m_proxy = filter;
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("PlayersChooserList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumSize(300, 240);
    layout->addWidget(m_list, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PlayersChooserStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("Сравнить"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    layout->addWidget(m_buttons);

    // Filtering can remove the current row. The first row that is still shown then becomes
    // current, so Space and the arrow keys keep working.
    connect(m_filter, &QLineEdit::textChanged, this, [this, filter](const QString &text) {
        filter->setSearch(text);
        if (!m_list->currentIndex().isValid() && m_proxy->rowCount() > 0)
            m_list->setCurrentIndex(m_proxy->index(0, 0));
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_model.get(), &CandidatesModel::tickedChanged, this, [this] { showStatus(); });
    connect(m_model.get(), &CandidatesModel::refused, this, [this] { showStatus(true); });
    // Down from the field goes into the list, with the keyboard alone.
    m_filter->installEventFilter(this);
    // Enter in the field accepts only when "Сравнить" is enabled, that is, with at least one
    // player ticked.
    connect(m_filter, &QLineEdit::returnPressed, this, [this] {
        if (m_buttons->button(QDialogButtonBox::Ok)->isEnabled())
            accept();
    });
    if (m_proxy->rowCount() > 0)
        m_list->setCurrentIndex(m_proxy->index(0, 0));
    // The first call disables "Сравнить", since nothing is ticked yet, and shows the count.
    showStatus();
}

PlayersChooser::~PlayersChooser() = default;

const std::vector<int> &PlayersChooser::ticked() const { return m_model->ticked(); }

bool PlayersChooser::setTicked(int row, bool ticked)
{
    // Rows the list does not hold, such as the shown player's or one past summaryRowsDone, return
    // false without any signal.
    const int at = m_model->indexOf(row);
    if (at < 0)
        return false;
    // Goes through setData so that a call ticks the same way as a click, with the same refusal,
    // repaint and status update.
    return m_model->setData(m_model->index(at), ticked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void PlayersChooser::showStatus(bool refused)
{
    const int n = static_cast<int>(m_model->ticked().size());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(n >= 1);
    if (refused)
        m_status->setText(tr("Не больше трёх: на странице четыре игрока. Снимите отметку с другого игрока."));
    else
        m_status->setText(tr("Отмечено: %1 из %2").arg(n).arg(kMostTicked));
}

bool PlayersChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
            // Down and PageDown move the focus into the list and select its first row if none is
            // current. Returning true keeps the field from handling the key as well.
            m_list->setFocus();
            if (!m_list->currentIndex().isValid() && m_proxy->rowCount() > 0)
                m_list->setCurrentIndex(m_proxy->index(0, 0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace squadlens::ui

#include "players_chooser.moc"
