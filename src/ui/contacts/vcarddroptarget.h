#pragma once

#include <QObject>
#include <QString>

class QMimeData;
class QWidget;

namespace vox {

// Takes vCard files dropped on a widget (the phone list) and hands their path on. A drag
// that brings no vCard file is refused, as the phone list takes no other drops; dragging
// lines out of it works as before.
class VCardDropTarget final : public QObject
{
    Q_OBJECT

public:
    // Makes `surface` take drops; the target belongs to it.
    explicit VCardDropTarget(QWidget* surface);

    // The first local file of the drag whose name ends in ".vcf" or ".vcard" (any letter
    // case); empty when there is none.
    static QString vCardPath(const QMimeData* mime);

signals:
    void vCardDropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vox
