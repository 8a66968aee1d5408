#pragma once

#include <QString>

class QWidget;

namespace vox {

class FileResult;

// The three kinds of message box the programs show, by their Windows style numbers. Every
// box has one OK button.
enum class MessageStyle
{
    Stop = 16,        // failures
    Exclamation = 48, // hints
    Information = 64, // the installer's results
};

// The seam for message boxes: production shows a real box and waits for OK; tests record
// the box and answer it.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    // Returns once the box is answered. Until then the window of `parent` and the windows
    // above it stay open, whatever asks them to close (WindowCloseHold): the caller, which
    // waits inside one of them, goes on in a window that is still there.
    void show(QWidget* parent, MessageStyle style, const QString& title, const QString& text);

protected:
    // Shows the box and waits for its answer.
    virtual void present(QWidget* parent, MessageStyle style, const QString& title,
                         const QString& text) = 0;
};

class StandardMessageBoxes final : public MessageBoxes
{
protected:
    void present(QWidget* parent, MessageStyle style, const QString& title,
                 const QString& text) override;
};

// A file that could not be read or written: a stop-icon box naming the file and the reason.
inline const QString kFileErrorTitle = QStringLiteral("FILE ERROR");
void ShowFileError(MessageBoxes& messages, QWidget* parent, const FileResult& result);

} // namespace vox
