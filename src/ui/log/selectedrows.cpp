#include "ui/log/selectedrows.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace vox {

std::vector<bool> SelectedRowFlags(const QItemSelectionModel& selection, int rowCount)
{
    std::vector<bool> flags(size_t(std::max(rowCount, 0)), false);
    const QItemSelection ranges = selection.selection();
    for (const QItemSelectionRange& range : ranges) {
        const int top = std::max(range.top(), 0);
        const int bottom = std::min(range.bottom(), rowCount - 1);
        for (int row = top; row <= bottom; ++row)
            flags[size_t(row)] = true;
    }
    return flags;
}

} // namespace vox
