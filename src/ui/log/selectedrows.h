#pragma once

#include <vector>

class QItemSelectionModel;

namespace vox {

// One flag a row of a list: whether the row is selected. Built from the selection's ranges,
// so a selection of a million lines costs one pass.
std::vector<bool> SelectedRowFlags(const QItemSelectionModel& selection, int rowCount);

} // namespace vox
