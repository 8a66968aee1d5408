#include "common/messages.h"

#include "common/fileresult.h"
#include "common/windowclosehold.h"

#include <QMessageBox>

namespace vox {

void MessageBoxes::show(QWidget* parent, MessageStyle style, const QString& title,
                        const QString& text)
{
    const WindowCloseHold hold(parent);
    present(parent, style, title, text);
}

void StandardMessageBoxes::present(QWidget* parent, MessageStyle style, const QString& title,
                                   const QString& text)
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
    box->exec();
}

void ShowFileError(MessageBoxes& messages, QWidget* parent, const FileResult& result)
{
    if (!result.ok())
        messages.show(parent, MessageStyle::Stop, kFileErrorTitle, result.message());
}

} // namespace vox
