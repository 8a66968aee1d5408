#pragma once

#include "common/uniformlistview.h"

namespace vox {

// A list of call log lines. Every line takes the same room, that of the longest line the
// list can hold (72 characters as loaded, 76 once marked in the editor), so a changed line
// is only repainted: the list never lays out its million lines again for it.
class LogLinesView : public UniformListView
{
    Q_OBJECT

public:
    explicit LogLinesView(int longestLine, QWidget* parent = nullptr);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};

} // namespace vox
