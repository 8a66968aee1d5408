#include "common/instancehandover.h"
#include "common/singleinstance.h"
#include "ui/main/firstinstance.h"
#include "widgettestsupport.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vox;

// A second start of the dialer while one runs: with an argument it hands it over.
class TestSecondInstance : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Both starts look in the same runtime directory, on the same display.
        m_runtime = std::make_unique<QTemporaryDir>();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
        qputenv("DISPLAY", ":93");
        qunsetenv("WAYLAND_DISPLAY");
    }
    void cleanup() { m_runtime.reset(); }

    void secondStartHandsItsLinkToTheRunningDialer()
    {
        SingleInstance first;
        QVERIFY(first.tryAcquire());
        HandOverServer server;
        QVERIFY2(server.listen(first.handOverSocketPath()), qPrintable(server.errorString()));
        QSignalSpy received(&server, &HandOverServer::received);

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(m_runtime->path());
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(VOXTAL_PROGRAM), {QStringLiteral("tel:+1-800-555-0142")});
        if (!finished.wait(60000))
            second.kill(); // a box the second start should not show holds it up
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toString(), QStringLiteral("tel:+1-800-555-0142"));
        // It read and wrote nothing of the dialer's files in its working directory.
        QCOMPARE(QDir(m_runtime->path()).entryList(QDir::Files),
                 QStringList{QFileInfo(first.lockFilePath()).fileName()});
    }

    void withoutATakerTheSecondStartSaysSo_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QString>("text");
        const QString running = QStringLiteral("Voxtally is already running.");
        QTest::newRow("no argument") << QString() << MessageStyle::Exclamation << running;
        QTest::newRow("a dialer that does not listen")
            << "tel:555-0199" << MessageStyle::Exclamation << running;
        QTest::newRow("too long to hand over")
            << QString(10000, u'5') << MessageStyle::Stop
            << "What was given to dial is too long for a telephone number; nothing was passed "
               "to the dialer.";
    }
    void withoutATakerTheSecondStartSaysSo()
    {
        QFETCH(QString, argument);
        QFETCH(MessageStyle, style);
        QFETCH(QString, text);
        test::RecordingMessageBoxes messages;
        SingleInstance first;
        QVERIFY(StartAsFirstInstance(first, messages, argument));
        SingleInstance second;
        QVERIFY(!StartAsFirstInstance(second, messages, argument));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, style);
        QCOMPARE(messages.shown[0].title, QStringLiteral("VOXTAL"));
        QCOMPARE(messages.shown[0].text, text);
    }

private:
    std::unique_ptr<QTemporaryDir> m_runtime;
};

QTEST_GUILESS_MAIN(TestSecondInstance)
#include "tst_secondinstance.moc"
