#include "common/windowclosehold.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>

namespace vox {
namespace {

int dialogResultOf(const QWidget* window)
{
    const auto* dialog = qobject_cast<const QDialog*>(window);
    return dialog ? dialog->result() : 0;
}

// The close as it was asked for: a dialog ends with the result its done() was given, which
// a plain close() would turn into a rejection.
void carryOutClose(QWidget* window, int dialogResult)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->done(dialogResult);
    else
        window->close();
}

} // namespace

WindowCloseHold::WindowCloseHold(QWidget* owner)
{
    for (QWidget* window = owner ? owner->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        m_windows.append(window);
    // On the application, so the hold sees a close before the window's own event filters
    // (QDialog::done() eats the close event with one) and before the window itself.
    if (!m_windows.isEmpty() && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

WindowCloseHold::~WindowCloseHold()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // Queued: the code that waited goes on to its end before its window closes.
    for (const HeldClose& held : std::as_const(m_held)) {
        if (QWidget* window = held.window) {
            QMetaObject::invokeMethod(
                window, [window, result = held.dialogResult] { carryOutClose(window, result); },
                Qt::QueuedConnection);
        }
    }
}

bool WindowCloseHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || !holds(watched))
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!isHeld(window))
        m_held.append({window, dialogResultOf(window)});
    event->ignore();
    return true;
}

bool WindowCloseHold::holds(const QObject* window) const
{
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [window](const QPointer<QWidget>& held) { return held == window; });
}

bool WindowCloseHold::isHeld(const QObject* window) const
{
    return std::any_of(m_held.begin(), m_held.end(),
                       [window](const HeldClose& held) { return held.window == window; });
}

} // namespace vox
