#pragma once

#include <QPushButton>

class QMimeData;

namespace vox {

// The Dial button `CmndDial`: a line dragged onto it from this window's phone list is
// dialed. Drops from anything else are refused: another dialer's list carries lines of the
// same kind, but not the name this window picked with them.
class DialButton final : public QPushButton
{
    Q_OBJECT

public:
    // `phoneList` is only compared with a drag's source, never used.
    DialButton(const QString& text, const QObject* phoneList, QWidget* parent = nullptr);

    // The phone list line a drag from `source` carries; empty unless it comes from the
    // phone list (`source` is null for a drag from another program).
    QString droppedLine(const QMimeData* mime, const QObject* source) const;

signals:
    void lineDropped(const QString& line);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takesDrop(const QMimeData* mime, const QObject* source) const;

    const QObject* m_phoneList;
};

} // namespace vox
