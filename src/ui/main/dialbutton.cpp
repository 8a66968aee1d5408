#include "ui/main/dialbutton.h"

#include "ui/main/phonelistmodel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace vox {
namespace {

bool isPhoneListLine(const QMimeData* mime)
{
    return mime && mime->hasFormat(PhoneListModel::kMimeType);
}

} // namespace

QString DialButton::phoneListLine(const QMimeData* mime)
{
    return isPhoneListLine(mime) ? QString::fromUtf8(mime->data(PhoneListModel::kMimeType))
                                 : QString();
}

DialButton::DialButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAcceptDrops(true);
}

void DialButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (isPhoneListLine(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DialButton::dragMoveEvent(QDragMoveEvent* event)
{
    if (isPhoneListLine(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DialButton::dropEvent(QDropEvent* event)
{
    if (!isPhoneListLine(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit lineDropped(phoneListLine(event->mimeData()));
}

} // namespace vox
