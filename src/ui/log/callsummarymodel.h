#pragma once

#include "data/callsummary.h"
#include "print/callsummaryprint.h"

#include <QAbstractTableModel>
#include <QList>

namespace vox {

// One table of the call summary: a row a name or month with its count of calls and their
// total time. Sorted through SortRole, which gives numbers for the count and the time (in
// seconds) and, for the key, the name without regard to letter case or the month with
// undated calls last.
class CallSummaryModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        KeyColumn,
        CallsColumn,
        TimeColumn,
        ColumnCount,
    };
    static constexpr int SortRole = Qt::UserRole;

    CallSummaryModel(SummaryGrouping grouping, QList<CallGroupTotal> groups,
                     QObject* parent = nullptr);

    SummaryGrouping grouping() const { return m_grouping; }
    const CallGroupTotal& group(int row) const { return m_groups[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant displayText(const CallGroupTotal& group, int column) const;
    QVariant sortKey(const CallGroupTotal& group, int column) const;

    SummaryGrouping m_grouping;
    QList<CallGroupTotal> m_groups;
};

} // namespace vox
