#pragma once

#include "common/uniformlistview.h"

namespace vox {

class PhoneListModel;

// The phone list box `ListNames`: one tab stop lines up the second column; pressing the
// mouse on a line starts dragging it with the program icon.
class PhoneListView final : public UniformListView
{
    Q_OBJECT

public:
    explicit PhoneListView(QWidget* parent = nullptr);

    // The tab stop in dialog units; a dialog unit is a quarter of the list font's average
    // character width.
    void SetListTabStop(qint16 dialogUnits);
    qint16 tabStopDialogUnits() const { return m_tabStop; }
    int tabStopPixels() const;

    int currentRow() const;
    void selectRow(int row);

    // A bar over the lines (the find box): while it shows, the lines start below it.
    void setTopBar(QWidget* bar);

signals:
    // A line was picked by the mouse, moved to with the keyboard or selected by a screen
    // reader (which counts as the keyboard).
    void entryPicked(bool byKeyboard);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeTopBar();

    qint16 m_tabStop = 55;
    QWidget* m_topBar = nullptr;
};

} // namespace vox
