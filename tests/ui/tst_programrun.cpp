#include "common/singleinstance.h"
#include "data/phonelist.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

using namespace vox;

// The built dialer as a user starts it: in a working directory of its own, with its modem
// on COM2, under the headless platform.
class TestProgramRun : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The dialers this test starts, and the test itself, find the same lock and socket.
        m_runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
        qputenv("DISPLAY", ":94");
        qunsetenv("WAYLAND_DISPLAY");
        QDir::setCurrent(m_work.path());
        test::writeFile(kPhoneListFile, kPhoneList);
        test::writePortsFile({{2, m_modem.devicePath()}});
        QDir::setCurrent(QDir::tempPath());
        m_files = QDir(m_work.path()).entryList(QDir::Files);
    }
    void cleanup() { m_runtime.reset(); }

    // The system asks the running dialer to end: it ends as Exit ends it, closing the port,
    // and leaves its working directory as it found it.
    void endsThroughItsExitOnSigterm()
    {
        QProcess voxtal;
        QVERIFY(startDialer(voxtal, {}));
        endDialer(voxtal);
    }

    // A box waiting for an answer does not hold the end up: here the first start's hint,
    // shown before the window.
    void endsOnSigtermWhileABoxIsOpen()
    {
        QFile::remove(m_work.filePath(kPhoneListFile));
        m_files = QDir(m_work.path()).entryList(QDir::Files);
        QProcess voxtal;
        voxtal.setProcessEnvironment(dialerEnvironment());
        voxtal.setWorkingDirectory(m_work.path());
        m_finished = std::make_unique<QSignalSpy>(&voxtal, &QProcess::finished);
        voxtal.start(QStringLiteral(VOXTAL_PROGRAM), {});
        QVERIFY(voxtal.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catchesSigterm(voxtal.processId()) || !m_finished->isEmpty(),
                                 60000);
        QVERIFY2(m_finished->isEmpty(), voxtal.readAllStandardError().constData());
        ::kill(pid_t(voxtal.processId()), SIGTERM);
        // Killed afterwards, a dialer that did not end would read as a normal exit.
        const bool ended = m_finished->wait(60000);
        if (!ended)
            voxtal.kill();
        QVERIFY2(ended, "the dialer did not end");
        QCOMPARE(voxtal.exitStatus(), QProcess::NormalExit);
        QCOMPARE(voxtal.exitCode(), 0);
    }

    // Started by a tel: link, the dialer listens for those of later starts on a socket only
    // its user can reach; a second start with a link hands it over and ends without a word
    // (a box would hold it up). No link dials by itself.
    void takesTheLinksOfLaterStarts()
    {
        QProcess voxtal;
        QVERIFY(startDialer(voxtal, {QStringLiteral("tel:+1-800-555-0142")}));
        const QString socket = SingleInstance().handOverSocketPath();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(socket).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 0777, mode_t(S_IRWXU));
        QCOMPARE(info.st_uid, ::geteuid());

        QProcess second;
        second.setProcessEnvironment(dialerEnvironment());
        second.setWorkingDirectory(m_runtime->path());
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(VOXTAL_PROGRAM), {QStringLiteral("tel:+1-407-555-0199")});
        if (!finished.wait(60000))
            second.kill();
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        endDialer(voxtal);
    }

private:
    static QProcessEnvironment dialerEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    // Whether the process has a handler for SIGTERM (SigCgt of /proc/<pid>/status).
    static bool catchesSigterm(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigCgt:"))
                return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
        }
        return false;
    }

    // Started with `arguments` in the working directory, up to its event loop.
    bool startDialer(QProcess& voxtal, const QStringList& arguments)
    {
        voxtal.setProcessEnvironment(dialerEnvironment());
        voxtal.setWorkingDirectory(m_work.path());
        m_finished = std::make_unique<QSignalSpy>(&voxtal, &QProcess::finished);
        voxtal.start(QStringLiteral(VOXTAL_PROGRAM), arguments);
        if (!voxtal.waitForStarted()) {
            qWarning() << voxtal.errorString();
            return false;
        }
        // The port opens as start-up's last step, right before the event loop; a SIGTERM
        // from then on waits for the loop to take it.
        if (!QTest::qWaitFor([&] { return m_modem.heldOpen() || !m_finished->isEmpty(); }, 60000) ||
            !m_finished->isEmpty()) {
            qWarning() << voxtal.readAllStandardError();
            return false;
        }
        return true;
    }

    void endDialer(QProcess& voxtal)
    {
        ::kill(pid_t(voxtal.processId()), SIGTERM);
        // Killed afterwards, a dialer that did not end would read as a normal exit.
        const bool ended = m_finished->wait(60000);
        if (!ended)
            voxtal.kill();
        QVERIFY2(ended, "the dialer did not end");
        QCOMPARE(voxtal.exitStatus(), QProcess::NormalExit);
        QCOMPARE(voxtal.exitCode(), 0);
        QCOMPARE(voxtal.readAllStandardOutput(), QByteArray());
        QCOMPARE(m_modem.read(0), QByteArray()); // nothing was sent to the modem
        QCOMPARE(QDir(m_work.path()).entryList(QDir::Files), m_files);
        QCOMPARE(test::readFile(m_work.filePath(kPhoneListFile)), kPhoneList);
    }

    const QByteArray kPhoneList = EncodePhoneEntry({"Smith", "555-1212"});
    std::unique_ptr<QTemporaryDir> m_runtime;
    QTemporaryDir m_work;
    test::PseudoTerminal m_modem;
    QStringList m_files;
    std::unique_ptr<QSignalSpy> m_finished;
};

QTEST_GUILESS_MAIN(TestProgramRun)
#include "tst_programrun.moc"
