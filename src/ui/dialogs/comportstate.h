#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vox {

class Session;
enum class ModemCheck;

inline const QString kPortOkLine = QString(42, u' ') + QStringLiteral("PORT OK");
// The line beside the Device frame, between Select and Done, when the "AT" check after
// Select found no modem on the port that opened.
inline const QString kNoModemLine = QStringLiteral("PORT OPEN, NO MODEM ANSWERED");

// The modem's port as the dialer keeps it for the run: which of COM1 to COM4 the COM port
// dialog's option buttons select, the lines the dialog has written on its surface, and the
// opening of the selected port. The dialog is a view of it, made when Setup > Com Port is
// chosen; start-up opens the port through it without any dialog.
//
// What the dialog shows is taken at its first need (the configured `CommPort` selected, no
// lines), which may be the opening at start-up, and lasts until the dialog's Done; the next
// need takes it anew. A device that goes away while its port is open is reported once, in a
// box over the dialer's window, and the lines its opening wrote go.
//
// Every opening is followed by the port's "AT" check, whose outcome the port keeps for the
// About window. The start-up's check says nothing; the one after Select sets checkLine() to
// kNoModemLine when no modem answered, until the next opening.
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
    // `boxParent` and leaves no port open; a success writes a "PORT OK" line and starts the
    // check, silently (the start-up's opening).
    void OpenCommPort(QWidget* boxParent);
    // Select in the dialog: OpenCommPort, and the check's outcome on the surface when no
    // modem answered.
    void openOnSelect(QWidget* boxParent);

    // The lines written on the dialog's surface so far, top to bottom.
    const QStringList& surfaceLines();
    // The line beside the Device frame, between Select and Done: what Select's check found,
    // when it found no modem; empty otherwise.
    const QString& checkLine();

    // The dialog is done: what it showed is dropped, to be taken anew at the next need.
    void discard();

signals:
    // A line was added to surfaceLines(), or checkLine() changed.
    void lineWritten(const QString& line);

private:
    struct Shown
    {
        int selectedPort; // 0: none
        QStringList surfaceLines;
        QString checkLine;
    };

    Shown& shown();
    void writeLine(const QString& text);
    void setCheckLine(const QString& text);
    bool openAndCheck(QWidget* boxParent);
    void takeModemCheck(ModemCheck outcome, int commPort);
    void forgetOpening();

    Session& m_session;
    QWidget* m_dialerWindow;
    std::optional<Shown> m_shown;
    // The port whose check Select started and whose outcome is still to be written; -1 when
    // none is (the start-up's check, or the dialog was done before the answer).
    int m_checkToWrite = -1;
};

} // namespace vox
