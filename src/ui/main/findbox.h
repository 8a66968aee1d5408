#pragma once

#include <QLineEdit>

namespace vox {

// The find box over the phone list: its text narrows the list as it is typed. Escape
// closes it, and closed it is empty, so hiding it by any route shows the whole list again.
// Down and Enter hand the keyboard to the list to move through what was found.
class FindBox final : public QLineEdit
{
    Q_OBJECT

public:
    explicit FindBox(QWidget* parent = nullptr);

    // Shown with the keyboard, its text selected to be typed over.
    void open();

signals:
    void closed();
    void toList();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace vox
