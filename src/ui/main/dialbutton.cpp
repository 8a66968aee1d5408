#include "ui/main/dialbutton.h"

#include "ui/main/phonelistmodel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace vox {

DialButton::DialButton(const QString& text, const QObject* phoneList, QWidget* parent)
    : QPushButton(text, parent), m_phoneList(phoneList)
{
    setAcceptDrops(true);
}

QString DialButton::droppedLine(const QMimeData* mime, const QObject* source) const
{
    return takesDrop(mime, source) ? QString::fromUtf8(mime->data(PhoneListModel::kMimeType))
                                   : QString();
}

bool DialButton::takesDrop(const QMimeData* mime, const QObject* source) const
{
    return source && source == m_phoneList && mime && mime->hasFormat(PhoneListModel::kMimeType);
}

void DialButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (takesDrop(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DialButton::dragMoveEvent(QDragMoveEvent* event)
{
    if (takesDrop(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DialButton::dropEvent(QDropEvent* event)
{
    if (!takesDrop(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit lineDropped(droppedLine(event->mimeData(), event->source()));
}

} // namespace vox
