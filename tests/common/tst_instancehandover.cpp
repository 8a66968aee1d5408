#include "common/instancehandover.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <future>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vox;

namespace {

constexpr uid_t kNobody = 65534;

QByteArray lengthBytes(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

// The second start, on a thread of its own: it blocks until the dialer answers, and the
// dialer answers from this thread's event loop.
std::future<HandOver> handOverLater(const QString& path, const QString& text)
{
    return std::async(std::launch::async,
                      [path, text] { return HandOverToRunningInstance(path, text); });
}

HandOver waitFor(std::future<HandOver>& handOver)
{
    while (handOver.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return handOver.get();
}

// A socket file whose server died without removing it.
void leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));
}

// In a child running as another user: 0 when it cannot connect to `path`, 1 when it can
// connect and hand over but gets no answer, 2 when its text is taken.
int otherUsersAttempt(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(9);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(0);
        const QByteArray message = lengthBytes(7) + "tel:911";
        if (::write(fd, message.constData(), size_t(message.size())) != message.size())
            ::_exit(1);
        char answer = 0;
        ::_exit(::read(fd, &answer, 1) == 1 && answer == kHandOverTaken ? 2 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class TestInstanceHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("voxtal-test.socket"));
        m_server = std::make_unique<HandOverServer>();
    }
    void cleanup()
    {
        m_server.reset();
        m_dir.reset();
    }

    void textReachesTheRunningDialer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("tel: link") << "tel:+1-800-555-0142";
        QTest::newRow("letters beyond Latin-1, as they came") << QString::fromUtf8("tel:☎ 0142");
        QTest::newRow("control characters, for the dialer to refuse") << "tel:1\n2\r3";
        QTest::newRow("the longest text") << QString(kMaxHandOverBytes, u'9');
    }
    void textReachesTheRunningDialer()
    {
        QFETCH(QString, text);
        QVERIFY(m_server->listen(m_path));
        QSignalSpy received(m_server.get(), &HandOverServer::received);
        auto handOver = handOverLater(m_path, text);
        QCOMPARE(waitFor(handOver), HandOver::Delivered);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toString(), text);
    }

    void socketIsTheOwnersAlone()
    {
        QVERIFY(m_server->listen(m_path));
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 0777, mode_t(S_IRWXU));
        QCOMPARE(info.st_uid, ::geteuid());
    }

    void anotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("only root can act as another user");
        QVERIFY(m_server->listen(m_path));
        QSignalSpy received(m_server.get(), &HandOverServer::received);
        // Only the socket's own mode stands in the way, not the directory's.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ExeOther));
        QCOMPARE(otherUsersAttempt(m_path), 0);
        // Even through a socket opened to all, the dialer takes nothing from another user.
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0777) == 0);
        QCOMPARE(otherUsersAttempt(m_path), 1);
        QCOMPARE(received.size(), 0);
    }

    void staleSocketOfADeadDialerIsReplaced()
    {
        leaveStaleSocket(m_path);
        QVERIFY2(m_server->listen(m_path), qPrintable(m_server->errorString()));
        QSignalSpy received(m_server.get(), &HandOverServer::received);
        auto handOver = handOverLater(m_path, QStringLiteral("tel:555-0199"));
        QCOMPARE(waitFor(handOver), HandOver::Delivered);
        QTRY_COMPARE(received.size(), 1);
    }

    void withoutADialerNothingIsDelivered()
    {
        QCOMPARE(HandOverToRunningInstance(m_path, QStringLiteral("tel:555-0199")),
                 HandOver::NoDialer);
        leaveStaleSocket(m_path);
        QCOMPARE(HandOverToRunningInstance(m_path, QStringLiteral("tel:555-0199")),
                 HandOver::NoDialer);
    }

    void tooLongATextIsNotSent()
    {
        QVERIFY(m_server->listen(m_path));
        QSignalSpy received(m_server.get(), &HandOverServer::received);
        QCOMPARE(HandOverToRunningInstance(m_path, QString(10000, u'1')), HandOver::TooLong);
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 0);
    }

    // Clients that do not keep to the form: each is dropped, nothing is passed on, and a
    // proper hand-over still gets through while they hang on.
    void badClientsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("sends nothing") << QByteArray();
        QTest::newRow("half a length") << QByteArray("\0\0", 2);
        QTest::newRow("announces too much") << lengthBytes(kMaxHandOverBytes + 1);
        QTest::newRow("announces four gigabytes")
            << lengthBytes(0xffffffffu) + QByteArray(4096, 'x');
        QTest::newRow("stops short of its text") << lengthBytes(100) + "tel:555";
    }
    void badClientsAreDropped()
    {
        QFETCH(QByteArray, sent);
        m_server->setClientTime(std::chrono::milliseconds(500));
        QVERIFY(m_server->listen(m_path));
        QSignalSpy received(m_server.get(), &HandOverServer::received);
        QLocalSocket bad;
        bad.connectToServer(m_path);
        QVERIFY(bad.waitForConnected(5000));
        QSignalSpy dropped(&bad, &QLocalSocket::disconnected);
        bad.write(sent);

        auto handOver = handOverLater(m_path, QStringLiteral("tel:555-0199"));
        QCOMPARE(waitFor(handOver), HandOver::Delivered);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toString(), QStringLiteral("tel:555-0199"));

        QTRY_COMPARE_WITH_TIMEOUT(dropped.size(), 1, 10000);
        QCOMPARE(bad.bytesAvailable(), 0); // no answer: nothing was taken
        QCOMPARE(received.size(), 1);
    }

    void floodingClientCannotHoldTheDialer()
    {
        QVERIFY(m_server->listen(m_path));
        QSignalSpy received(m_server.get(), &HandOverServer::received);
        QLocalSocket flood;
        flood.connectToServer(m_path);
        QVERIFY(flood.waitForConnected(5000));
        QSignalSpy dropped(&flood, &QLocalSocket::disconnected);
        // A proper length, then far more than it announced.
        flood.write(lengthBytes(7) + "tel:911" + QByteArray(1024 * 1024, '9'));
        QTRY_COMPARE_WITH_TIMEOUT(dropped.size(), 1, 10000);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toString(), QStringLiteral("tel:911"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<HandOverServer> m_server;
};

QTEST_GUILESS_MAIN(TestInstanceHandOver)
#include "tst_instancehandover.moc"
