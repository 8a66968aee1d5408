#include "device/modemport.h"

#include "device/serialdevicemap.h"

#include <QDeadlineTimer>

#include <climits>
#include <utility>

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace vox {
namespace {

// How long pending bytes may take to leave the program. They go to the kernel's queue at
// once unless it is full (a modem holding XOFF); at 2400 bit/s a byte takes 4.2 ms on the
// line, so this allows for the whole text twice over and then gives up rather than freeze
// the window.
std::chrono::milliseconds writeWait(qint64 bytes)
{
    return std::chrono::milliseconds(1000 + bytes * 10);
}

} // namespace

ModemPort::ModemPort(const SerialDeviceMap* devices, QObject* parent)
    : QObject(parent), m_devices(devices)
{
    m_serial.setReadBufferSize(CommQueueSize);
    connect(&m_serial, &QSerialPort::readyRead, this, &ModemPort::discardInput);
    connect(&m_serial, &QSerialPort::errorOccurred, this, &ModemPort::handleError);
}

ModemPort::~ModemPort()
{
    CloseCommPort();
    m_serial.disconnect(this);
}

qint16 ModemPort::CommId() const
{
    if (!isOpen())
        return -1;
#ifdef Q_OS_UNIX
    return qint16(qMin<int>(m_serial.handle(), SHRT_MAX));
#else
    return qint16(qMax(0, m_openPortNumber - 1)); // the id Windows gives COMn
#endif
}

QString ModemPort::deviceName() const
{
    return isOpen() ? m_device : QString();
}

PortOpening ModemPort::OpenCommPort(int commPort)
{
    if (isOpen() && m_openPortNumber == commPort)
        return {PortOpening::AlreadyOpen, deviceName(), {}};
    CloseCommPort();

    PortOpening opening;
    opening.device = m_devices ? m_devices->deviceName(commPort) : QString();
    if (opening.device.isEmpty()) {
        opening.reason = tr("No device is configured for COM%1.").arg(commPort);
        return opening;
    }
    m_serial.setPortName(opening.device);
    m_serial.setBaudRate(kModemBaudRate);
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::SoftwareControl);
    // Read and write: nothing is read back, but only a port that is read notices that
    // its device went away.
    if (!m_serial.open(QIODevice::ReadWrite)) {
        opening.reason = m_serial.errorString();
        m_serial.clearError();
        return opening;
    }
    m_openPortNumber = qint16(commPort);
    m_device = opening.device;
    applyFlowControlCharacters();
    opening.outcome = PortOpening::Opened;
    return opening;
}

void ModemPort::applyFlowControlCharacters()
{
#ifdef Q_OS_UNIX
    // Like the rest of the line settings on the original system, unchecked: a tty that
    // took the settings above takes these too.
    termios tio{};
    const int fd = int(m_serial.handle());
    if (::tcgetattr(fd, &tio) != 0)
        return;
    tio.c_iflag &= ~tcflag_t(IXANY);
    tio.c_cc[VSTART] = kXonChar;
    tio.c_cc[VSTOP] = kXoffChar;
    ::tcsetattr(fd, TCSANOW, &tio);
#endif
}

bool ModemPort::waitUntilWritten()
{
    const QDeadlineTimer deadline(writeWait(m_serial.bytesToWrite()));
    m_waiting = true;
    bool written = true;
    while (written && !m_lostWhileWaiting && m_serial.bytesToWrite() > 0)
        written = m_serial.waitForBytesWritten(int(deadline.remainingTime()));
    m_waiting = false;
    return written && !m_lostWhileWaiting;
}

SendOutcome ModemPort::SendModemCommand(const QByteArray& command)
{
    if (!isOpen())
        return SendOutcome::NoPort;
    const bool queued = m_serial.write(command) == command.size();
    const bool written = queued && waitUntilWritten();
    if (std::exchange(m_lostWhileWaiting, false)) {
        loseDevice();
        return SendOutcome::DeviceLost;
    }
    if (!written) {
        // A command that did not go out now must not go out later, in the middle of
        // another call.
        m_serial.clear(QSerialPort::Output);
        m_serial.clearError();
        return SendOutcome::WriteFailed;
    }
    return SendOutcome::Sent;
}

void ModemPort::CloseCommPort()
{
    if (!isOpen())
        return;
    waitUntilWritten();
    m_lostWhileWaiting = false; // gone or not, the port is being closed anyway
    m_openPortNumber = -1;
    m_serial.close();
    m_serial.clearError();
}

void ModemPort::discardInput()
{
    m_serial.readAll();
}

void ModemPort::handleError(QSerialPort::SerialPortError error)
{
    if (!isOpen())
        return;
    // A removed device fails every read; a pseudo-terminal whose far end closed reads as
    // end of file. Either repeats at once for as long as the port stays open. QSerialPort
    // reports end of file with whatever the system said last, "Resource temporarily
    // unavailable" as often as not, so its text is not the reason.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return; // write failures and timeouts are the result of SendModemCommand
    if (m_waiting) {
        m_lostWhileWaiting = true;
        return;
    }
    loseDevice();
}

void ModemPort::loseDevice()
{
    const int port = m_openPortNumber;
    const QString device = m_device;
    m_openPortNumber = -1; // first: closing a dead device reports errors of its own
    m_serial.close();
    m_serial.clearError();
    emit deviceLost(port, device);
}

} // namespace vox
