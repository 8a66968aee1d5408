#include "common/uniformlistview.h"

namespace vox {
namespace {

// The lines of one batch: far more than a window shows, placed in well under a millisecond.
constexpr int kLinesABatch = 10000;

} // namespace

UniformListView::UniformListView(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(kLinesABatch);
}

QRect UniformListView::visualRect(const QModelIndex& index) const
{
    const QRect rect = QListView::visualRect(index);
    if (rect.isValid() || !index.isValid() || !placeLinesLeft())
        return rect;
    return QListView::visualRect(index);
}

QModelIndex UniformListView::indexAt(const QPoint& point) const
{
    const QModelIndex index = QListView::indexAt(point);
    if (index.isValid() || !placeLinesLeft())
        return index;
    return QListView::indexAt(point);
}

bool UniformListView::placeLinesLeft() const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0 || QListView::visualRect(model()->index(rows - 1, 0, rootIndex())).isValid())
        return false;
    // Placing lines changes no state a caller sees but where its lines are, which is what it
    // asks for.
    auto* self = const_cast<UniformListView*>(this);
    self->setLayoutMode(QListView::SinglePass);
    self->doItemsLayout(); // the batches left then find the list done
    self->setLayoutMode(QListView::Batched);
    return true;
}

} // namespace vox
