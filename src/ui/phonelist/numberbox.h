#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace vox {

// A text box for phone numbers: of what the user types, pastes (by any of the paste keys,
// the context menu or the middle button), drops or composes with an input method, only the
// digits, "-", the "+" of an international number and the dial modifiers "," "*" "#" get
// in; every other character is discarded, Backspace included. What
// brings no number character leaves the box as it was, a selection included. The Delete key
// and typing a digit over a selection still remove text. Text set by the program is taken
// as it is (stored numbers may hold other characters and their padding).
class NumberBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(QWidget* parent = nullptr);

    static bool isNumberCharacter(QChar c);
    // `text` without the characters a number box discards, each taken in its nearest
    // Windows-1252 form first (a full-width digit is a digit, a non-breaking hyphen a "-").
    static QString numberCharacters(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void typeNumber(QKeyEvent* event);
    void pasteNumber(QClipboard::Mode mode);
};

} // namespace vox
