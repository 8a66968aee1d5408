#include "common/messages.h"

#include "common/fileresult.h"
#include "common/windowclosehold.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace vox {
namespace {

// A box comes up over the window it speaks for, often right over the button just clicked
// (the pick-up box's OK lies over Dial): the second click of a double click must not answer
// it unread. Clicks on its button count from a double-click time after it opened; keys do
// at once.
class EarlyClickFilter final : public QObject
{
public:
    explicit EarlyClickFilter(QObject* parent) : QObject(parent) { m_opened.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (m_opened.elapsed() < QApplication::doubleClickInterval())
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_opened;
};

} // namespace

void OpenBox::close()
{
    // Taken first: closing returns into show(), which may be the last to see the handle.
    if (const std::function<void()> close = std::exchange(m_close, {}))
        close();
}

void MessageBoxes::show(QWidget* parent, MessageStyle style, const QString& title,
                        const QString& text, OpenBox* box)
{
    const WindowCloseHold hold(parent);
    present(parent, style, title, text, box);
    if (box)
        box->m_close = {};
}

void MessageBoxes::opened(OpenBox* box, std::function<void()> close)
{
    if (box)
        box->m_close = std::move(close);
}

void StandardMessageBoxes::present(QWidget* parent, MessageStyle style, const QString& title,
                                   const QString& text, OpenBox* openBox)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (style) {
    case MessageStyle::Stop:
        icon = QMessageBox::Critical;
        break;
    case MessageStyle::Exclamation:
        icon = QMessageBox::Warning;
        break;
    case MessageStyle::Information:
        icon = QMessageBox::Information;
        break;
    }
    // On the heap: a box on the stack would be deleted a second time if its parent went
    // while it was open.
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->installEventFilter(new EarlyClickFilter(box));
    opened(openBox, [box = QPointer<QMessageBox>(box)] {
        if (box)
            box->done(QMessageBox::Ok);
    });
    box->exec();
}

void ShowFileError(MessageBoxes& messages, QWidget* parent, const FileResult& result)
{
    if (!result.ok())
        messages.show(parent, MessageStyle::Stop, kFileErrorTitle, result.message());
}

} // namespace vox
