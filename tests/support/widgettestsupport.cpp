#include "widgettestsupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QtTest>

#include <utility>

namespace vox::test {

void RecordingMessageBoxes::present(QWidget*, MessageStyle style, const QString& title,
                                    const QString& text, OpenBox* box)
{
    shown.append({style, title, text});
    const qsizetype index = shown.size() - 1;
    opened(box, [this, index] { shown[index].closedByProgram = true; });
    if (const std::function<void()> step = std::exchange(whileOpen, {}))
        step();
}

QString ScriptedFileChooser::openFileName(QWidget*, const QString& caption, const QString& filter)
{
    asked.append({false, caption, {}, filter});
    return nextAnswer();
}

QString ScriptedFileChooser::saveFileName(QWidget*, const QString& caption,
                                          const QString& suggested, const QString& filter,
                                          const QString&)
{
    asked.append({true, caption, suggested, filter});
    return nextAnswer();
}

QString ScriptedFileChooser::nextAnswer()
{
    return answers.isEmpty() ? QString() : answers.takeFirst();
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
