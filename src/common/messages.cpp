#include "common/messages.h"

#include "common/fileresult.h"

#include <QMessageBox>

namespace vox {

void StandardMessageBoxes::show(QWidget* parent, MessageStyle style, const QString& title,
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
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void ShowFileError(MessageBoxes& messages, QWidget* parent, const FileResult& result)
{
    if (!result.ok())
        messages.show(parent, MessageStyle::Stop, kFileErrorTitle, result.message());
}

} // namespace vox
