#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vox {

class Session;

inline const QString kPortOkLine = QString(42, u' ') + QStringLiteral("PORT OK");

// The modem's port as the dialer keeps it for the run: which of COM1 to COM4 the COM port
// dialog's option buttons select, the lines the dialog has written on its surface, and the
// opening of the selected port. The dialog is a view of it, made when Setup > Com Port is
// chosen; start-up opens the port through it without any dialog.
//
// What the dialog shows is taken at its first need (the configured `CommPort` selected, no
// lines), which may be the opening at start-up, and lasts until the dialog's Done; the next
// need takes it anew. A device that goes away while its port is open is reported once, in a
// box over the dialer's window.
class ComPortState final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPortCount = 4;

    // `dialerWindow` owns this and the boxes shown at start-up and on a lost device.
    ComPortState(Session& session, QWidget* dialerWindow);

    // The port whose option button is selected, 1 to kPortCount; 0 while none is.
    int selectedPort();
    // An option button picked: its port becomes `CommPort` at once, saved by Done and opened
    // at the next start unless Select opens it now.
    void selectPort(int port);

    // Opens the selected port, which becomes `CommPort`; with none selected `CommPort`
    // stays. Re-opening the open port does nothing; a failure shows "INCORRECT PORT" over
    // `boxParent` and leaves no port open; a success writes a "PORT OK" line.
    void OpenCommPort(QWidget* boxParent);

    // The lines written on the dialog's surface so far, top to bottom.
    const QStringList& surfaceLines();

    // The dialog is done: what it showed is dropped, to be taken anew at the next need.
    void discard();

signals:
    // A line was added to surfaceLines().
    void lineWritten(const QString& line);

private:
    struct Shown
    {
        int selectedPort; // 0: none
        QStringList surfaceLines;
    };

    Shown& shown();
    void writeLine(const QString& text);

    Session& m_session;
    QWidget* m_dialerWindow;
    std::optional<Shown> m_shown;
};

} // namespace vox
