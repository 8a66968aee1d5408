#include "common/terminationsignal.h"

#include <QSocketNotifier>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace vox {
namespace {

// The handler can reach nothing but a plain global: the socket it writes to, -1 while no
// TerminationSignal lives.
volatile std::sig_atomic_t g_signalSocket = -1;

void writeSignalByte(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full socket already holds a byte the loop has yet to read: this one is not needed.
    [[maybe_unused]] const ssize_t written = ::write(g_signalSocket, &byte, 1);
    errno = savedErrno;
}

void setTerminationAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent)
{
    Q_ASSERT(g_signalSocket == -1);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_sockets) != 0) {
        qWarning("SIGTERM will end the program at once: no socket pair (%s)", std::strerror(errno));
        return;
    }
    m_notifier = new QSocketNotifier(m_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::takeSignal);
    g_signalSocket = m_sockets[0];
    setTerminationAction(writeSignalByte);
}

TerminationSignal::~TerminationSignal()
{
    if (m_sockets[0] == -1)
        return;
    setTerminationAction(SIG_DFL);
    g_signalSocket = -1;
    ::close(m_sockets[0]);
    ::close(m_sockets[1]);
}

void TerminationSignal::takeSignal()
{
    char bytes[16];
    while (::read(m_sockets[1], bytes, sizeof bytes) > 0) {
    }
    emit received();
}

} // namespace vox
