#pragma once

#include "common/clock.h"
#include "common/messages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QAbstractButton;

namespace vox::test {

// A message box that was asked for.
struct ShownMessage
{
    MessageStyle style;
    QString title;
    QString text;
};

// Records every box and answers it with OK: at once, or after `whileOpen`.
class RecordingMessageBoxes final : public MessageBoxes
{
public:
    QList<ShownMessage> shown;
    // Runs once, for the next box, while that box is open: what a user or a screen reader
    // does meanwhile. Spin the event loop in it (QTRY_..., QTest::qWait) as the box's would.
    std::function<void()> whileOpen;

protected:
    void present(QWidget* parent, MessageStyle style, const QString& title,
                 const QString& text) override;
};

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime time) : m_time(std::move(time)) {}
    QDateTime now() const override { return m_time; }
    void set(QDateTime time) { m_time = std::move(time); }

private:
    QDateTime m_time;
};

// A fresh temporary directory as the working directory for the lifetime of the object.
class TempWorkDir
{
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Presses `button` as a screen reader does, through its accessibility action (which works
// in a window a modal box blocks), and waits for the click Qt animates. False when the
// button has no press action or never clicked.
bool pressThroughAccessibility(QAbstractButton* button);

// Whole-file helpers for fixtures (relative names are in the working directory).
void writeFile(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& name);
bool fileExists(const QString& name);

// The source tree, for tests that read shipped files (set by CTest).
QString sourceDir();

// The text of each page of a PDF file, or nothing when pdftotext is not installed.
QStringList pdfPages(const QString& path);

} // namespace vox::test
