#pragma once

#include "data/callloglines.h"

#include <QAbstractListModel>

namespace vox {

// The call log's lines for a list view. Each line is built when the view asks for it, so
// only the visible ones are ever made.
class CallLogModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CallLogModel(QObject* parent = nullptr);

    const CallLogLines& lines() const { return m_lines; }
    // New lines altogether.
    void setLines(CallLogLines lines);
    // The same number of lines, of which rows first to last (at most) changed.
    void changeLines(CallLogLines lines, int first, int last);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    CallLogLines m_lines;
};

} // namespace vox
