#pragma once

#include <QString>

#include <functional>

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

// A box the program may take down itself before the user answers it: the pick-up box, once
// the modem has said that the call failed. Given to MessageBoxes::show, it is open while the
// box is up, from inside show() until show() returns.
class OpenBox
{
public:
    OpenBox() = default;
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

    bool isOpen() const { return bool(m_close); }
    // Takes the box down as if it had been answered, so that show() returns; nothing when no
    // box is up.
    void close();

private:
    friend class MessageBoxes;
    std::function<void()> m_close;
};

// The seam for message boxes: production shows a real box and waits for OK; tests record
// the box and answer it.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    // Returns once the box is answered, or taken down through `box`. Until then the window
    // of `parent` and the windows above it stay open, whatever asks them to close
    // (WindowCloseHold): the caller, which waits inside one of them, goes on in a window that
    // is still there.
    void show(QWidget* parent, MessageStyle style, const QString& title, const QString& text,
              OpenBox* box = nullptr);

protected:
    // Shows the box and waits for its answer. With `box`, the implementation hands it what
    // takes its box down (opened()) once the box is up; show() closes the handle afterwards.
    virtual void present(QWidget* parent, MessageStyle style, const QString& title,
                         const QString& text, OpenBox* box) = 0;

    static void opened(OpenBox* box, std::function<void()> close);
};

class StandardMessageBoxes final : public MessageBoxes
{
protected:
    void present(QWidget* parent, MessageStyle style, const QString& title, const QString& text,
                 OpenBox* box) override;
};

// A file that could not be read or written: a stop-icon box naming the file and the reason.
inline const QString kFileErrorTitle = QStringLiteral("FILE ERROR");
void ShowFileError(MessageBoxes& messages, QWidget* parent, const FileResult& result);

} // namespace vox
