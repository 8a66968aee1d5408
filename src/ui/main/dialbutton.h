#pragma once

#include <QPushButton>

class QMimeData;

namespace vox {

// The Dial button `CmndDial`: a phone list line dropped on it is dialed. Drops from
// anything but the phone list are refused.
class DialButton final : public QPushButton
{
    Q_OBJECT

public:
    explicit DialButton(const QString& text, QWidget* parent = nullptr);

    // The phone list line a drag carries; empty when it comes from anything else.
    static QString phoneListLine(const QMimeData* mime);

signals:
    void lineDropped(const QString& line);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace vox
