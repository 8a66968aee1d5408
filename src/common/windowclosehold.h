#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vox {

// While it lives, the window of `owner` and every window above it (the window that owns
// that one, and so on) stay open. A close asked for meanwhile, by a button, an accessibility
// action, the window manager, a dialog's done() or the program itself, is held back and
// carried out once the hold has ended and control is back in the event loop, so code that
// waits inside one of those windows never finds the window gone when it goes on.
class WindowCloseHold final : public QObject
{
public:
    explicit WindowCloseHold(QWidget* owner);
    ~WindowCloseHold() override;
    WindowCloseHold(const WindowCloseHold&) = delete;
    WindowCloseHold& operator=(const WindowCloseHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldClose
    {
        QPointer<QWidget> window;
        int dialogResult; // what a dialog's done() was given
    };

    bool holds(const QObject* window) const;
    bool isHeld(const QObject* window) const;

    QList<QPointer<QWidget>> m_windows;
    QList<HeldClose> m_held;
};

} // namespace vox
