#pragma once

#include "common/filechooser.h"
#include "common/messages.h"
#include "testsupport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;

// What tests of windows use besides: message boxes and file dialogs answered by the test,
// and the buttons a screen reader presses.
namespace vox::test {

// A message box that was asked for.
struct ShownMessage
{
    MessageStyle style;
    QString title;
    QString text;
    bool closedByProgram = false; // taken down through its OpenBox before it was answered
};

// Records every box and answers it with OK: at once, or after `whileOpen`. A box the
// program takes down (OpenBox) while `whileOpen` runs is marked so; `whileOpen` can wait
// for that with boxClosedByProgram().
class RecordingMessageBoxes final : public MessageBoxes
{
public:
    QList<ShownMessage> shown;
    // Runs once, for the next box, while that box is open: what a user or a screen reader
    // does meanwhile. Spin the event loop in it (QTRY_..., QTest::qWait) as the box's would.
    std::function<void()> whileOpen;

    // Whether the box now open (the last one shown) was taken down by the program.
    bool boxClosedByProgram() const { return !shown.isEmpty() && shown.last().closedByProgram; }

protected:
    void present(QWidget* parent, MessageStyle style, const QString& title, const QString& text,
                 OpenBox* box) override;
};

// A file dialog that was asked for.
struct AskedFile
{
    bool save;
    QString caption;
    QString suggested; // the path offered (save dialogs)
    QString filter;
};

// Answers file dialogs with `answers` in turn, as if the user chose them; once they are
// used up, as if the user cancelled. Records every dialog asked for.
class ScriptedFileChooser final : public FileChooser
{
public:
    QStringList answers;
    QList<AskedFile> asked;

    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter, const QString& defaultSuffix) override;

private:
    QString nextAnswer();
};

// Presses `button` as a screen reader does, through its accessibility action (which works
// in a window a modal box blocks), and waits for the click Qt animates. False when the
// button has no press action or never clicked.
bool pressThroughAccessibility(QAbstractButton* button);

} // namespace vox::test
