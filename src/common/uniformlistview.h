#pragma once

#include <QListView>

namespace vox {

// A list whose lines all take the room of the first. It places its lines in batches between
// events, so that a list of a million lines shows at once and its window answers while the
// rest are placed. Asked where a line is, or which line is at a point, before the batches
// are done, it places all its lines at once first: a click, a key or a scroll to a line far
// down the list finds its line even then.
class UniformListView : public QListView
{
    Q_OBJECT

public:
    explicit UniformListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;

private:
    // Places the lines not placed yet, if any; whether there were some.
    bool placeLinesLeft() const;
};

} // namespace vox
