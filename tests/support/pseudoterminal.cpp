#include "pseudoterminal.h"

#include "device/portsfile.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <cerrno>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace vox::test {

namespace {

// A new pair: the controlling side's descriptor and the terminal side's name.
std::pair<int, QString> openPair()
{
    int master = -1;
    int terminal = -1;
    char name[256] = {};
    if (::openpty(&master, &terminal, name, nullptr, nullptr) != 0)
        qFatal("openpty failed");
    // The program opens the terminal side by name; the test keeps only its own side.
    ::close(terminal);
    return {master, QString::fromLocal8Bit(name)};
}

} // namespace

PseudoTerminal::PseudoTerminal(DeviceName name)
    : m_linkDir(QDir::tempPath() + QStringLiteral("/vox-pty-XXXXXX"))
{
    std::tie(m_master, m_path) = openPair();
    if (name == DeviceName::System) {
        // A number that is locked already is locked by a program that sees another
        // pseudo-terminal under it: this one is kept open meanwhile, so the next pair
        // gets another number.
        std::vector<int> locked;
        while (!LockFileOf(m_path).isEmpty() && locked.size() < 100) {
            locked.push_back(m_master);
            std::tie(m_master, m_path) = openPair();
        }
        for (const int master : locked)
            ::close(master);
        return;
    }
    const QString link = m_linkDir.filePath(QStringLiteral("tty"));
    if (!m_linkDir.isValid() || !QFile::link(m_path, link))
        qFatal("no link to %s", qPrintable(m_path));
    m_path = link;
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

QString LockFileOf(const QString& device)
{
    const QString target = QFileInfo(device).canonicalFilePath();
    const QString path = target.isEmpty() ? device : target;
    QString name = path.startsWith(u"/dev/") ? path.mid(5) : path;
    name.replace(u'/', u'_');
    for (const char* dir : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                            "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock"}) {
        const QString path = QString::fromLatin1(dir) + QStringLiteral("/LCK..") + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

void PseudoTerminal::takeModemCheck()
{
    if (read(3) != "AT\r")
        qFatal("the port's opening sent no AT check");
}

void writePortsFile(const QList<QPair<int, QString>>& ports)
{
    QByteArray lines;
    for (const auto& [port, path] : ports)
        lines += "COM" + QByteArray::number(port) + '=' + path.toLocal8Bit() + '\n';
    writeFile(kPortsFile, lines);
}

} // namespace vox::test
