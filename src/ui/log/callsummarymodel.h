#pragma once

#include "data/callsummary.h"
#include "print/callsummaryprint.h"

#include <QAbstractTableModel>
#include <QList>

#include <vector>

namespace vox {

// One table of the call summary: a row a name or month with its count of calls and their
// total time. It sorts itself (the view's header asks it to): by the count or the time, or
// by the key, the name without regard to letter case or the month with undated calls last;
// rows of equal values keep the order they had. The names' keys come with the summary and
// the months' are made once, so a table of hundreds of thousands of names sorts in a moment.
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
    // `nameKeys`: by name, the key of each group (CallSummary::byNameKeys), made here when
    // missing; by month, none.
    CallSummaryModel(SummaryGrouping grouping, QList<CallGroupTotal> groups,
                     QList<QString> nameKeys, QObject* parent = nullptr);

    SummaryGrouping grouping() const { return m_grouping; }
    // The group of a row, in the order shown.
    const CallGroupTotal& group(int row) const { return m_groups[m_order[size_t(row)]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QVariant displayText(const CallGroupTotal& group, int column) const;
    // Whether group `a` (an index into the summary's groups) comes before group `b` by
    // `column`, ascending.
    bool before(int column, qsizetype a, qsizetype b) const;

    SummaryGrouping m_grouping;
    QList<CallGroupTotal> m_groups; // in the summary's order
    QList<QString> m_keys;          // of each group, as the key column sorts it
    std::vector<qsizetype> m_order; // of each row shown, its group
};

} // namespace vox
