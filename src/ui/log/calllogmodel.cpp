#include "ui/log/calllogmodel.h"

namespace vox {

CallLogModel::CallLogModel(QObject* parent) : QAbstractListModel(parent) {}

void CallLogModel::setLines(CallLogLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void CallLogModel::changeLines(CallLogLines lines, int first, int last)
{
    Q_ASSERT(lines.count() == m_lines.count());
    m_lines = std::move(lines);
    if (first >= 0 && last >= first)
        emit dataChanged(index(first), index(last), {Qt::DisplayRole});
}

int CallLogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.count());
}

QVariant CallLogModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_lines.line(index.row());
    return {};
}

} // namespace vox
