#include "ui/phonelist/numberbox.h"

#include "common/ansi.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace vox {
namespace {

// Whether a key types anything. The keys that edit or move (Delete, Enter, Escape, the
// Ctrl shortcuts) bring control characters only, which a line edit never inserts.
bool typesText(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() != QChar::Other_Control; });
}

// Qt pastes the X11 selection for Ctrl+Shift+Insert and the clipboard for the other paste
// keys.
QClipboard::Mode pasteSource(const QKeyEvent& event)
{
    const bool selectionKey = event.key() == Qt::Key_Insert &&
                              event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selectionKey && QApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                          : QClipboard::Clipboard;
}

} // namespace

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {}

bool NumberBox::isNumberCharacter(QChar c)
{
    // Without its "+" an international number reads as a national one and dials another
    // line; a pause and the keypad's star and hash are dialed as typed. Letters stay out:
    // W, P and T would be modifiers only apart from the others of a word.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringView(u"-+,*#").contains(c);
}

QString NumberBox::numberCharacters(const QString& text)
{
    QString kept;
    for (const QChar c : toNearestAnsi(text)) { // a full-width digit or a "‑" counts too
        if (isNumberCharacter(c))
            kept += c;
    }
    return kept;
}

void NumberBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteNumber(pasteSource(*event));
        event->accept();
        return;
    }
    // A wrong digit is removed with the Delete key or by typing over it, never with
    // Backspace.
    if (event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    if (typesText(event->text())) {
        typeNumber(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::typeNumber(QKeyEvent* event)
{
    const QString typed = event->text();
    const QString kept = numberCharacters(typed);
    if (kept == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key may bring several characters (a compose sequence, a virtual keyboard); the
    // line edit would insert them all, whatever they are.
    if (!kept.isEmpty() && !isReadOnly())
        insert(kept);
    event->accept(); // what is discarded never replaces a selection
}

void NumberBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (numberCharacters(commit) == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(numberCharacters(commit), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

void NumberBox::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard menu's Paste is known by its text alone (the shortcut follows a tab).
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this,
                    [this] { pasteNumber(QClipboard::Clipboard); });
        }
    }
    menu->exec(event->globalPos());
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection on X11.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QApplication::clipboard()->supportsSelection() &&
        rect().contains(event->position().toPoint())) {
        deselect();
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberBox::dropEvent(QDropEvent* event)
{
    const QMimeData* dropped = event->mimeData();
    if (!dropped || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData number;
    number.setText(numberCharacters(dropped->text()));
    QDropEvent filtered(event->position(), event->possibleActions(), &number, event->buttons(),
                        event->modifiers(), event->type());
    filtered.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&filtered);
    event->setDropAction(filtered.dropAction());
    event->setAccepted(filtered.isAccepted());
}

void NumberBox::pasteNumber(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    // insert() replaces the selection and keeps to the box's length limit.
    insert(numberCharacters(QApplication::clipboard()->text(mode)));
}

} // namespace vox
