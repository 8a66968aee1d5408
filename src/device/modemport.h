#pragma once

#include "device/modemreply.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <chrono>

// The serial port of the modem. One port is open at a time, from a successful opening
// (at start-up or on Select in the COM port dialog) to the end of the run.
//
// The modem's replies are read at two times only: while a call is being set up (from the
// dial command to the next command, usually the hang-up) and during the "AT" check after
// an opening. Both wait without blocking: the answer comes as a signal. At every other
// time incoming bytes are read and thrown away so that they never pile up, and nothing
// read is kept beyond the line being assembled (see ModemReplyReader).
//
// Line settings, and how the Windows device control block (DCB) of the original form maps
// onto QSerialPort and termios:
//
//   DCB field              value              here
//   BaudRate               2400               setBaudRate(2400): B2400 in c_ispeed/c_ospeed
//   ByteSize               8                  setDataBits(Data8): CS8
//   Parity                 0 (none)           setParity(NoParity): PARENB cleared
//   StopBits               0 (one)            setStopBits(OneStop): CSTOPB cleared
//   fOutX, fInX            set                setFlowControl(SoftwareControl): IXON | IXOFF;
//                                             IXANY, which QSerialPort adds, is cleared
//                                             again, so only DC1 resumes output
//   XonChar, XoffChar      17, 19             c_cc[VSTART] = 17, c_cc[VSTOP] = 19
//   fChEvt                 set                nothing: replies are read as they arrive
//                                             (readyRead), without an event character
//   XonLim, XoffLim        100, queue - 100   cannot be set on Linux: the tty layer sends
//                                             XOFF and XON at thresholds of its own
//   queue sizes            CommQueueSize      the receive queue is QSerialPort's read buffer
//                                             (setReadBufferSize); the kernel's queues keep
//                                             their sizes, and QSerialPort's write buffer
//                                             grows as needed
//
// Every other setting stays as QSerialPort leaves an opened port: raw mode, receiver on,
// modem status lines ignored (CLOCAL). The settings are given before the port is opened,
// so a device that refuses them fails to open rather than running half set up.
namespace vox {

class SerialDeviceMap;

// Bytes of the receive and transmit queues of the port.
inline constexpr int CommQueueSize = 1024;
static_assert(CommQueueSize > 100, "the queue must hold a dial command and the XON limit");

inline constexpr qint32 kModemBaudRate = 2400;
inline constexpr char kXonChar = 17;  // DC1
inline constexpr char kXoffChar = 19; // DC3
inline constexpr int kXonLimit = 100;
inline constexpr int kXoffLimit = CommQueueSize - 100;

struct PortOpening
{
    enum Outcome
    {
        AlreadyOpen, // that port was open already: nothing was done
        Opened,
        Failed, // no port is open now, whatever was open before
    };
    Outcome outcome = Failed;
    QString device; // the device that was (or was to be) opened
    QString reason; // the system's reason for a failure
};

// What the "AT" check found on the open port.
enum class ModemCheck
{
    NotChecked,    // the port is open and no check has ended since it opened
    ModemAnswered, // "OK" within the check time
    NoAnswer,      // nothing within the time: not a modem, or one switched off
    Error,         // "ERROR" (or another result than OK): no modem the dialer can use
    PortClosed,    // no port is open, or it closed before an answer came
};

struct ModemCheckResult
{
    ModemCheck outcome = ModemCheck::PortClosed;
    int commPort = -1; // the port checked; -1 with PortClosed
};

// A modem answers "AT" within milliseconds; this leaves room for a slow one.
inline constexpr std::chrono::milliseconds kModemCheckTime{2000};

// How long an opening waits for the device's lock file to go. QSerialPort locks an open port
// with a file in the system's lock directory (/var/lock) named after the device, and a
// program that lets go of a port removes that file a moment after it closed the device. A
// pseudo-terminal's number goes to the next program that asks for one as soon as the device
// closes, so that program can find its new device locked for that moment. A port that
// another program really holds stays locked, and the opening fails after this time.
inline constexpr std::chrono::milliseconds kPortReleaseTime{500};

enum class SendOutcome
{
    Sent,        // the bytes have left the program
    NoPort,      // nothing was sent: no port is open
    WriteFailed, // the port refused the bytes, or did not take them in time
    DeviceLost,  // the device went away; deviceLost() has been emitted
};

class ModemPort final : public QObject
{
    Q_OBJECT

public:
    // `devices` names the device of each port and must outlive the port; without one, every
    // opening fails.
    explicit ModemPort(const SerialDeviceMap* devices, QObject* parent = nullptr);
    ~ModemPort() override;

    // The system's id of the open device (its descriptor), -1 while no port is open.
    qint16 CommId() const;
    // The number of the open port, -1 when none.
    qint16 OpenPortNumber() const { return m_openPortNumber; }
    bool isOpen() const { return m_openPortNumber != -1; }
    // The device the open port runs on; empty when none.
    QString deviceName() const;

    // Opens port `commPort` with the modem's line settings. Re-opening the open port does
    // nothing while the device map still names the device it is open on; any other opening
    // closes the open port first, so a failure leaves none. A device that is locked, or that
    // the user may not open, is tried again until the release time is up (see
    // kPortReleaseTime).
    PortOpening OpenCommPort(int commPort);

    // How long an opening waits for a lock to go (kPortReleaseTime unless a test sets
    // another).
    void setPortReleaseTime(std::chrono::milliseconds time) { m_releaseTime = time; }

    // Writes `command` and waits (a bounded time) until the bytes have left the program,
    // as the pick-up box follows at once. Nothing is sent when no port is open. A reply
    // still awaited for an earlier command is no longer read: what follows answers this
    // one.
    SendOutcome SendModemCommand(const QByteArray& command);

    // SendModemCommand for a dial command, after which the modem's reply is read until its
    // final result code, which dialResult() reports; or until the next command is sent or
    // the port closes, after which nothing is reported. A modem that says nothing (a
    // pseudo-terminal, a dumb device) reports nothing.
    SendOutcome sendDialCommand(const QByteArray& command);

    // Sends "AT" + CR and reports through modemChecked() whether a modem answered, never
    // waiting for it here: the outcome always comes from the event loop, also when no port
    // is open (PortClosed). A command sent before the answer ends the check with what has
    // arrived by then.
    void checkModem();

    // The outcome of the last check, PortClosed whenever no port is open.
    ModemCheckResult lastModemCheck() const { return m_lastCheck; }

    // How long the check waits for an answer (kModemCheckTime unless a test sets another).
    void setModemCheckTime(std::chrono::milliseconds time) { m_checkTime = time; }

    // Writes what is still pending, then closes the port. Nothing when none is open.
    void CloseCommPort();

signals:
    // The open device went away: it was removed (a USB modem unplugged) or hung up (the far
    // end of a pseudo-terminal closed). The port has been closed already, so Select can open
    // it again.
    void deviceLost(int commPort, const QString& device);

    // The final result code the modem answered a dial command with (see IsFailedDial).
    void dialResult(vox::ModemResult result);

    // The "AT" check has ended; lastModemCheck() holds the same outcome.
    void modemChecked(vox::ModemCheck outcome, int commPort);

private:
    enum class Listening
    {
        Nothing,   // input is discarded
        DialReply, // a call is being set up
        ModemCheck,
    };

    bool openDevice();
    void closeDevice();
    void handleError(QSerialPort::SerialPortError error);
    void loseDevice();
    void markClosed();
    void applyFlowControlCharacters();
    bool waitUntilWritten();
    SendOutcome writeCommand(const QByteArray& command);
    void readInput();
    void readReplies(const QByteArray& bytes);
    void takeResult(ModemResult result);
    void listenFor(Listening what);
    void stopListening();
    void endModemCheck(ModemCheck outcome);
    void checkTimedOut();

    const SerialDeviceMap* m_devices;
    QSerialPort m_serial;
    qint16 m_openPortNumber = -1;
    QString m_device; // as the device map named it (QSerialPort shortens /dev names)
    // While waiting for a write, a lost device is only noted and handled afterwards, so
    // the port is never closed under QSerialPort's own wait.
    bool m_waiting = false;
    bool m_lostWhileWaiting = false;

    Listening m_listening = Listening::Nothing;
    ModemReplyReader m_reader;
    QTimer m_checkTimer;
    std::chrono::milliseconds m_checkTime = kModemCheckTime;
    std::chrono::milliseconds m_releaseTime = kPortReleaseTime;
    ModemCheckResult m_lastCheck;
};

} // namespace vox
