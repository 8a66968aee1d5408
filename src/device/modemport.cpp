#include "device/modemport.h"

#include "device/modemcommands.h"
#include "device/serialdevicemap.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#include <climits>
#include <thread>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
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

// QSerialPort names the lock file of a port after the path it opens. A link (a stable name
// under /dev/serial/by-id, a soft modem's link to its pseudo-terminal) is opened as the
// device it leads to, so that the lock is the one every other serial program takes and
// looks for: named after the device itself, whatever name reached it.
QString deviceBehindLinks(const QString& device)
{
#ifdef Q_OS_UNIX
    const QString target = QFileInfo(device).canonicalFilePath();
    if (!target.isEmpty())
        return target;
#endif
    return device; // missing, or a loop of links: the opening fails with the system's reason
}

} // namespace

ModemPort::ModemPort(const SerialDeviceMap* devices, QObject* parent)
    : QObject(parent), m_devices(devices)
{
    // Also the bound of what a flooding device can make the program hold: QSerialPort
    // reads no more from the device until the buffer has been read.
    m_serial.setReadBufferSize(CommQueueSize);
    connect(&m_serial, &QSerialPort::readyRead, this, &ModemPort::readInput);
    connect(&m_serial, &QSerialPort::errorOccurred, this, &ModemPort::handleError);
    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &ModemPort::checkTimedOut);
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
    const QString device = m_devices ? m_devices->deviceName(commPort) : QString();
    // The open port is the same port only on the same device: once "voxtal.ports" names
    // another for it (the user pointed it at the modem after the opening), it is opened anew.
    if (isOpen() && m_openPortNumber == commPort && device == m_device)
        return {PortOpening::AlreadyOpen, deviceName(), {}};
    CloseCommPort();

    PortOpening opening;
    opening.device = device;
    if (opening.device.isEmpty()) {
        opening.reason = tr("No device is configured for COM%1.").arg(commPort);
        return opening;
    }
    m_serial.setPortName(deviceBehindLinks(opening.device));
    m_serial.setBaudRate(kModemBaudRate);
    m_serial.setDataBits(QSerialPort::Data8);
    m_serial.setParity(QSerialPort::NoParity);
    m_serial.setStopBits(QSerialPort::OneStop);
    m_serial.setFlowControl(QSerialPort::SoftwareControl);
    if (!openDevice()) {
        opening.reason = m_serial.errorString();
        m_serial.clearError();
        return opening;
    }
    m_openPortNumber = qint16(commPort);
    m_device = opening.device;
    m_lastCheck = {ModemCheck::NotChecked, commPort};
    applyFlowControlCharacters();
    opening.outcome = PortOpening::Opened;
    return opening;
}

bool ModemPort::openDevice()
{
    // Read and write: nothing is read back, but only a port that is read notices that
    // its device went away.
    const QDeadlineTimer deadline(m_releaseTime);
    while (!m_serial.open(QIODevice::ReadWrite)) {
        // QSerialPort reports a lock held by a running program as a permission error, the
        // same error as a device the user may not open; only the lock can go meanwhile.
        if (m_serial.error() != QSerialPort::PermissionError || deadline.hasExpired())
            return false;
        m_serial.clearError();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void ModemPort::closeDevice()
{
#ifdef Q_OS_UNIX
    // QSerialPort closes the device first and removes its lock file after. Once the last
    // descriptor of a pseudo-terminal closes, the system gives its number to the next
    // program that asks for one, which would find its new device locked by this program:
    // a copy of the descriptor keeps the device until the lock is gone.
    const int held = ::fcntl(int(m_serial.handle()), F_DUPFD_CLOEXEC, 0);
#endif
    m_serial.close();
    m_serial.clearError();
#ifdef Q_OS_UNIX
    if (held >= 0)
        ::close(held);
#endif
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
    stopListening();
    return writeCommand(command);
}

SendOutcome ModemPort::sendDialCommand(const QByteArray& command)
{
    stopListening();
    if (!isOpen())
        return SendOutcome::NoPort;
    listenFor(Listening::DialReply);
    const SendOutcome sent = writeCommand(command);
    if (sent != SendOutcome::Sent)
        stopListening(); // no reply is coming to a command that did not go out
    return sent;
}

void ModemPort::checkModem()
{
    stopListening();
    if (!isOpen()) {
        endModemCheck(ModemCheck::PortClosed);
        return;
    }
    listenFor(Listening::ModemCheck);
    m_checkTimer.start(m_checkTime);
    // A command that cannot be written gets no answer: the check then ends as NoAnswer
    // when its time is up, or as PortClosed if the device went away.
    writeCommand(AttentionCommand());
}

SendOutcome ModemPort::writeCommand(const QByteArray& command)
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
    // A reply that came while the command was being written waits in the buffer; it is
    // read from the event loop, as every reply is, never inside the caller's call.
    if (m_listening != Listening::Nothing && m_serial.bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &ModemPort::readInput, Qt::QueuedConnection);
    return SendOutcome::Sent;
}

void ModemPort::CloseCommPort()
{
    if (!isOpen())
        return;
    waitUntilWritten();
    m_lostWhileWaiting = false; // gone or not, the port is being closed anyway
    markClosed();
    closeDevice();
}

void ModemPort::markClosed()
{
    m_openPortNumber = -1;
    if (m_listening == Listening::ModemCheck)
        endModemCheck(ModemCheck::PortClosed);
    stopListening();
    m_lastCheck = {ModemCheck::PortClosed, -1};
}

void ModemPort::readInput()
{
    // QSerialPort reads arriving bytes while it waits for a write to finish; a reply among
    // them is taken once the write is done (see writeCommand).
    if (m_waiting && m_listening != Listening::Nothing)
        return;
    const QByteArray bytes = m_serial.readAll();
    if (m_listening != Listening::Nothing)
        readReplies(bytes);
}

void ModemPort::readReplies(const QByteArray& bytes)
{
    for (const ModemResult result : m_reader.feed(bytes)) {
        takeResult(result);
        if (m_listening == Listening::Nothing)
            return; // the rest of the bytes follow the answer awaited: not read
    }
}

void ModemPort::takeResult(ModemResult result)
{
    if (!IsFinalResult(result))
        return;
    const Listening awaited = std::exchange(m_listening, Listening::Nothing);
    m_reader.clear();
    if (awaited == Listening::DialReply)
        emit dialResult(result);
    else if (awaited == Listening::ModemCheck)
        endModemCheck(result == ModemResult::Ok ? ModemCheck::ModemAnswered : ModemCheck::Error);
}

void ModemPort::listenFor(Listening what)
{
    // Whatever came before the command does not answer it.
    m_serial.readAll();
    m_reader.clear();
    m_listening = what;
}

void ModemPort::stopListening()
{
    if (m_listening == Listening::ModemCheck) {
        // A command sent before the answer: what has arrived by now decides.
        readReplies(m_serial.readAll());
        if (m_listening == Listening::ModemCheck)
            endModemCheck(ModemCheck::NoAnswer);
    }
    m_listening = Listening::Nothing;
    m_reader.clear();
}

void ModemPort::endModemCheck(ModemCheck outcome)
{
    m_checkTimer.stop();
    m_listening = Listening::Nothing;
    m_reader.clear();
    const int port = outcome == ModemCheck::PortClosed ? -1 : m_openPortNumber;
    m_lastCheck = {outcome, port};
    // From the event loop: a caller never sees the signal inside its own call.
    QMetaObject::invokeMethod(
        this, [this, outcome, port] { emit modemChecked(outcome, port); }, Qt::QueuedConnection);
}

void ModemPort::checkTimedOut()
{
    if (m_listening == Listening::ModemCheck)
        endModemCheck(ModemCheck::NoAnswer);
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
    markClosed(); // first: closing a dead device reports errors of its own
    closeDevice();
    emit deviceLost(port, device);
}

} // namespace vox
