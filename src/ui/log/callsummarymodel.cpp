#include "ui/log/callsummarymodel.h"

#include <algorithm>
#include <numeric>

namespace vox {

CallSummaryModel::CallSummaryModel(SummaryGrouping grouping, QList<CallGroupTotal> groups,
                                   QList<QString> nameKeys, QObject* parent)
    : QAbstractTableModel(parent), m_grouping(grouping), m_groups(std::move(groups)),
      m_keys(std::move(nameKeys)), m_order(size_t(m_groups.size()))
{
    std::iota(m_order.begin(), m_order.end(), qsizetype(0));
    const bool byName = m_grouping == SummaryGrouping::ByName;
    if (byName && m_keys.size() == m_groups.size())
        return;
    // A summary put together by hand comes without its names' keys. Undated calls sort after
    // every month.
    m_keys.clear();
    m_keys.reserve(m_groups.size());
    for (const CallGroupTotal& group : std::as_const(m_groups)) {
        if (byName)
            m_keys.append(CallNameKey(group.key));
        else
            m_keys.append(group.key.isEmpty() ? QStringLiteral("~") : group.key);
    }
}

int CallSummaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_groups.size());
}

int CallSummaryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CallSummaryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const CallGroupTotal& group = this->group(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(group, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == KeyColumn ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                           : int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant CallSummaryModel::displayText(const CallGroupTotal& group, int column) const
{
    switch (column) {
    case KeyColumn:
        return SummaryKeyText(group.key, m_grouping);
    case CallsColumn:
        return QString::number(group.calls);
    case TimeColumn:
        return CallSecondsText(group.seconds);
    }
    return {};
}

bool CallSummaryModel::before(int column, qsizetype a, qsizetype b) const
{
    switch (column) {
    case CallsColumn:
        return m_groups[a].calls < m_groups[b].calls;
    case TimeColumn:
        return m_groups[a].seconds < m_groups[b].seconds;
    default:
        return m_keys[a] < m_keys[b];
    }
}

void CallSummaryModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    const auto inOrder = [this, column, order](qsizetype a, qsizetype b) {
        return order == Qt::AscendingOrder ? before(column, a, b) : before(column, b, a);
    };
    // The summary comes sorted by its keys: the table's first sort finds nothing to move.
    if (std::is_sorted(m_order.begin(), m_order.end(), inOrder))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Equal rows keep the order they had.
    std::vector<qsizetype> sorted = m_order;
    std::stable_sort(sorted.begin(), sorted.end(), inOrder);
    std::vector<int> rowOf(sorted.size()); // of each group, its new row
    for (size_t row = 0; row < sorted.size(); ++row)
        rowOf[size_t(sorted[row])] = int(row);
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (const QModelIndex& index : kept)
        moved.append(this->index(rowOf[size_t(m_order[size_t(index.row())])], index.column()));
    m_order = std::move(sorted);
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QVariant CallSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case KeyColumn:
        return SummaryKeyHeading(m_grouping);
    case CallsColumn:
        return QStringLiteral("Calls");
    case TimeColumn:
        return QStringLiteral("Total time");
    }
    return {};
}

} // namespace vox
