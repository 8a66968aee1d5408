#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// The serial port of the modem. One port is open at a time, from a successful opening
// (at start-up or on Select in the COM port dialog) to the end of the run; the dialer only
// writes to it. Incoming bytes (the modem's "OK" and echoes) are read and thrown away so
// that they never pile up.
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
//   fChEvt                 set                nothing: an event character only matters to
//                                             a program that reads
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
    // nothing; any other opening closes the open port first, so a failure leaves none.
    PortOpening OpenCommPort(int commPort);

    // Writes `command` and waits (a bounded time) until the bytes have left the program,
    // as the pick-up box follows at once. Nothing is sent when no port is open.
    SendOutcome SendModemCommand(const QByteArray& command);

    // Writes what is still pending, then closes the port. Nothing when none is open.
    void CloseCommPort();

signals:
    // The open device went away: it was removed (a USB modem unplugged) or hung up (the far
    // end of a pseudo-terminal closed). The port has been closed already, so Select can open
    // it again.
    void deviceLost(int commPort, const QString& device);

private:
    void handleError(QSerialPort::SerialPortError error);
    void loseDevice();
    void applyFlowControlCharacters();
    bool waitUntilWritten();
    void discardInput();

    const SerialDeviceMap* m_devices;
    QSerialPort m_serial;
    qint16 m_openPortNumber = -1;
    QString m_device; // as the device map named it (QSerialPort shortens /dev names)
    // While waiting for a write, a lost device is only noted and handled afterwards, so
    // the port is never closed under QSerialPort's own wait.
    bool m_waiting = false;
    bool m_lostWhileWaiting = false;
};

} // namespace vox
