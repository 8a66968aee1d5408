#pragma once

#include "ui/phonelist/numberbox.h"

namespace vox {

// The dial box `TxtDial`: the number to dial. Of what the user types, pastes or drops it
// takes what a number box takes, by the same rule. A click into it, or text dropped on it,
// starts a new number, which the call handling logs without the name picked before.
class DialBox final : public NumberBox
{
    Q_OBJECT

public:
    explicit DialBox(QWidget* parent = nullptr);

signals:
    // A mouse button went down in the box, or text is about to be dropped on it.
    void newNumberStarted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace vox
