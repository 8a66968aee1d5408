#include "widgettestsupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QtTest>

#include <utility>

namespace vox::test {

void RecordingMessageBoxes::present(QWidget*, MessageStyle style, const QString& title,
                                    const QString& text)
{
    shown.append({style, title, text});
    if (const std::function<void()> step = std::exchange(whileOpen, {}))
        step();
}

bool pressThroughAccessibility(QAbstractButton* button)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    bool clicked = false;
    const QMetaObject::Connection click =
        QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
    actions->doAction(QAccessibleActionInterface::pressAction());
    const bool waited = QTest::qWaitFor([&clicked] { return clicked; });
    QObject::disconnect(click);
    return waited;
}

} // namespace vox::test
