#include "testsupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

TempWorkDir::TempWorkDir() : m_previous(QDir::currentPath())
{
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        qFatal("cannot make a temporary working directory");
}

TempWorkDir::~TempWorkDir()
{
    QDir::setCurrent(m_previous);
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(name));
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool fileExists(const QString& name)
{
    return QFileInfo::exists(name);
}

QString sourceDir()
{
    const QByteArray dir = qgetenv("VOXTAL_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir);
}

} // namespace vox::test
