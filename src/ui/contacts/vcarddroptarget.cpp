#include "ui/contacts/vcarddroptarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace vox {
namespace {

bool isVCardName(const QString& path)
{
    return path.endsWith(QStringLiteral(".vcf"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".vcard"), Qt::CaseInsensitive);
}

bool isDragEvent(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

} // namespace

VCardDropTarget::VCardDropTarget(QWidget* surface) : QObject(surface)
{
    surface->setAcceptDrops(true);
    surface->installEventFilter(this);
}

QString VCardDropTarget::vCardPath(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && isVCardName(url.toLocalFile()))
            return url.toLocalFile();
    }
    return {};
}

bool VCardDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (!isDragEvent(event->type()))
        return QObject::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = vCardPath(drop->mimeData());
    if (path.isEmpty()) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // After the drop has ended: the import may ask the user things, and the program the
    // file came from waits for the drop meanwhile.
    if (event->type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, path] { emit vCardDropped(path); }, Qt::QueuedConnection);
    return true;
}

} // namespace vox
