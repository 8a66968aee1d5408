#include "ui/log/callsummarymodel.h"

namespace vox {

CallSummaryModel::CallSummaryModel(SummaryGrouping grouping, QList<CallGroupTotal> groups,
                                   QObject* parent)
    : QAbstractTableModel(parent), m_grouping(grouping), m_groups(std::move(groups))
{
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
    const CallGroupTotal& group = m_groups[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(group, index.column());
    case SortRole:
        return sortKey(group, index.column());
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

QVariant CallSummaryModel::sortKey(const CallGroupTotal& group, int column) const
{
    switch (column) {
    case KeyColumn:
        if (m_grouping == SummaryGrouping::ByName)
            return group.key.toCaseFolded();
        return group.key.isEmpty() ? QStringLiteral("~") : group.key;
    case CallsColumn:
        return qlonglong(group.calls);
    case TimeColumn:
        return qlonglong(group.seconds);
    }
    return {};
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
