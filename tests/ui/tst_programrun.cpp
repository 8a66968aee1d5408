#include "data/phonelist.h"
#include "pseudoterminal.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace vox;

// The built dialer as a user starts it: in a working directory of its own, with its modem
// on COM2, under the headless platform.
class TestProgramRun : public QObject
{
    Q_OBJECT

private slots:
    // The system asks the running dialer to end: it ends as Exit ends it, closing the port,
    // and leaves its working directory as it found it.
    void endsThroughItsExitOnSigterm()
    {
        QTemporaryDir runtime;
        QTemporaryDir work;
        test::PseudoTerminal modem;
        const QByteArray phoneList = EncodePhoneEntry({"Smith", "555-1212"});
        {
            const QString previous = QDir::currentPath();
            QDir::setCurrent(work.path());
            test::writeFile(kPhoneListFile, phoneList);
            test::writePortsFile({{2, modem.devicePath()}});
            QDir::setCurrent(previous);
        }
        const QStringList files = QDir(work.path()).entryList(QDir::Files);

        QProcess voxtal;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":94"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        voxtal.setProcessEnvironment(environment);
        voxtal.setWorkingDirectory(work.path());
        QSignalSpy finished(&voxtal, &QProcess::finished);
        voxtal.start(QStringLiteral(VOXTAL_PROGRAM), {});
        QVERIFY2(voxtal.waitForStarted(), qPrintable(voxtal.errorString()));

        // The port opens as start-up's last step, right before the event loop; a SIGTERM
        // from then on waits for the loop to take it.
        QTRY_VERIFY_WITH_TIMEOUT(modem.heldOpen() || !finished.isEmpty(), 60000);
        QVERIFY2(finished.isEmpty(), voxtal.readAllStandardError().constData());
        ::kill(pid_t(voxtal.processId()), SIGTERM);
        if (!finished.wait(60000))
            voxtal.kill();

        QCOMPARE(voxtal.exitStatus(), QProcess::NormalExit);
        QCOMPARE(voxtal.exitCode(), 0);
        QCOMPARE(voxtal.readAllStandardOutput(), QByteArray());
        QCOMPARE(modem.read(0), QByteArray()); // nothing was sent to the modem
        QCOMPARE(QDir(work.path()).entryList(QDir::Files), files);
        QCOMPARE(test::readFile(work.filePath(kPhoneListFile)), phoneList);
    }
};

QTEST_GUILESS_MAIN(TestProgramRun)
#include "tst_programrun.moc"
