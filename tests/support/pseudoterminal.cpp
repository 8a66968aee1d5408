#include "pseudoterminal.h"

#include "device/portsfile.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace vox::test {

PseudoTerminal::PseudoTerminal()
{
    int terminal = -1;
    char name[256] = {};
    if (::openpty(&m_master, &terminal, name, nullptr, nullptr) != 0)
        qFatal("openpty failed");
    // The program opens the terminal side by name; the test keeps only its own side.
    ::close(terminal);
    m_path = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal()
{
    hangUp();
}

QByteArray PseudoTerminal::read(qsizetype count)
{
    QByteArray arrived;
    const QDeadlineTimer deadline(5000);
    while (arrived.size() < count && !deadline.hasExpired()) {
        pollfd readable{m_master, POLLIN, 0};
        if (::poll(&readable, 1, int(deadline.remainingTime())) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer,
                                 size_t(qMin<qsizetype>(sizeof buffer, count - arrived.size())));
        if (n <= 0)
            break;
        arrived.append(buffer, n);
    }
    return arrived;
}

void PseudoTerminal::write(QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, size_t(bytes.size() - done));
        if (n <= 0)
            qFatal("writing to the pseudo-terminal failed");
        done += n;
    }
}

bool PseudoTerminal::writeServingEvents(QByteArrayView bytes)
{
    const int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    qsizetype done = 0;
    const QDeadlineTimer deadline(5000);
    while (done < bytes.size() && !deadline.hasExpired()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd writable{m_master, POLLOUT, 0};
        ::poll(&writable, 1, 10);
    }
    ::fcntl(m_master, F_SETFL, flags);
    return done == bytes.size();
}

void PseudoTerminal::flood(QByteArrayView pattern, const std::atomic<bool>& stop,
                           std::atomic<qint64>& written)
{
    // Without blocking, so that a program that stops reading cannot hold the thread in a
    // write past `stop`.
    const int flags = ::fcntl(m_master, F_GETFL);
    ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    qsizetype offset = 0;
    while (!stop.load()) {
        pollfd writable{m_master, POLLOUT, 0};
        if (::poll(&writable, 1, 100) <= 0 || !(writable.revents & POLLOUT))
            continue;
        const ssize_t n =
            ::write(m_master, pattern.data() + offset, size_t(pattern.size() - offset));
        if (n < 0 && errno == EAGAIN)
            continue;
        if (n <= 0)
            break;
        written += n;
        offset = (offset + n) % pattern.size();
    }
    ::fcntl(m_master, F_SETFL, flags);
}

bool PseudoTerminal::heldOpen() const
{
    pollfd state{m_master, POLLIN, 0};
    return ::poll(&state, 1, 0) >= 0 && !(state.revents & POLLHUP);
}

termios PseudoTerminal::settings() const
{
    // On Linux the controlling side reports the terminal side's settings.
    termios tio{};
    if (::tcgetattr(m_master, &tio) != 0)
        qFatal("tcgetattr failed");
    return tio;
}

void PseudoTerminal::hangUp()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

void writePortsFile(const QList<QPair<int, QString>>& ports)
{
    QByteArray lines;
    for (const auto& [port, path] : ports)
        lines += "COM" + QByteArray::number(port) + '=' + path.toLocal8Bit() + '\n';
    writeFile(kPortsFile, lines);
}

} // namespace vox::test
