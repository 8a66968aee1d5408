#include "common/instancehandover.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vox {
namespace {

constexpr qsizetype kLengthBytes = 4;
// More clients at once than a user clicking links can make: the rest wait their turn in
// the listen queue or are turned away.
constexpr int kMaxClients = 16;

// The socket's mode already keeps other users out; the check also covers a socket that
// another user put where ours was expected.
bool peerIsThisUser(qintptr socket)
{
#ifdef Q_OS_LINUX
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

QByteArray message(const QByteArray& text)
{
    QByteArray bytes(kLengthBytes, '\0');
    qToBigEndian(quint32(text.size()), bytes.data());
    return bytes + text;
}

quint32 announcedLength(const QByteArray& header)
{
    return qFromBigEndian<quint32>(header.constData());
}

} // namespace

HandOverServer::HandOverServer(QObject* parent) : QObject(parent)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HandOverServer::acceptClients);
}

HandOverServer::~HandOverServer()
{
    // The clients go with the server; their last signals no longer reach this object.
    for (QLocalSocket* client : m_server.findChildren<QLocalSocket*>())
        client->disconnect(this);
}

bool HandOverServer::listen(const QString& socketPath)
{
    QLocalServer::removeServer(socketPath);
    return m_server.listen(socketPath);
}

void HandOverServer::acceptClients()
{
    while (QLocalSocket* client = m_server.nextPendingConnection()) {
        if (m_clients >= kMaxClients || !peerIsThisUser(client->socketDescriptor())) {
            client->abort();
            client->deleteLater();
            continue;
        }
        ++m_clients;
        client->setReadBufferSize(kLengthBytes + kMaxHandOverBytes);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readClient(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] {
            --m_clients;
            client->deleteLater();
        });
        // A client that is still there when its time is up is dropped; one gone before
        // takes its timer with it.
        QTimer::singleShot(m_clientTime, client, [client] { client->abort(); });
        readClient(client);
    }
}

void HandOverServer::readClient(QLocalSocket* client)
{
    if (client->state() != QLocalSocket::ConnectedState || client->bytesAvailable() < kLengthBytes)
        return;
    const quint32 length = announcedLength(client->peek(kLengthBytes));
    if (length > quint32(kMaxHandOverBytes)) {
        client->abort();
        return;
    }
    if (client->bytesAvailable() < kLengthBytes + qint64(length))
        return;
    client->skip(kLengthBytes);
    const QByteArray text = client->read(length);
    client->write(&kHandOverTaken, 1);
    client->disconnectFromServer(); // after the answer has gone out
    emit received(QString::fromUtf8(text));
}

HandOver HandOverToRunningInstance(const QString& socketPath, const QString& text,
                                   std::chrono::milliseconds wait)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > kMaxHandOverBytes)
        return HandOver::TooLong;
    const QDeadlineTimer deadline(wait);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())) ||
        !peerIsThisUser(socket.socketDescriptor()))
        return HandOver::NoDialer;
    socket.write(message(bytes));
    socket.waitForBytesWritten(int(deadline.remainingTime()));
    while (socket.bytesAvailable() < 1 && socket.state() == QLocalSocket::ConnectedState &&
           !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    char answer = 0;
    const bool taken = socket.getChar(&answer) && answer == kHandOverTaken;
    return taken ? HandOver::Delivered : HandOver::NoDialer;
}

} // namespace vox
