#include "common/singleinstance.h"
#include "data/calllog.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "pseudoterminal.h"
#include "ui/main/dialerwindow.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace vox;

namespace {

const QString kSmith = QStringLiteral("Smith").leftJustified(kNameWidth);
const QString kLinkName = QStringLiteral("tel: link");

// A started main window whose list holds Smith, with the modem on COM2 and the dialing
// rules of `region`.
struct Fixture
{
    explicit Fixture(const QString& region = QStringLiteral("US"))
    {
        test::writeFile(kPhoneListFile, EncodePhoneEntry({"Smith", "(407) 555-0199"}) +
                                            EncodePhoneEntry({"Jones", "1-212-555-0100"}));
        QVERIFY(SaveDialingRules({region, {}}));
        test::writePortsFile({{2, modem.devicePath()}});
        window.start();
        window.show();
        modem.takeModemCheck(); // the start-up's
    }

    QString dialBox() { return window.findChild<QLineEdit*>(QStringLiteral("TxtDial"))->text(); }
    // Nothing reached the modem since the window opened its port: a marker sent now comes
    // first.
    bool modemGotNothing()
    {
        session.port().SendModemCommand("MARK");
        return modem.read(4) == "MARK";
    }

    test::TempWorkDir dir;
    test::PseudoTerminal modem;
    PortsFileDeviceMap ports;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock, nullptr, nullptr, &ports, nullptr}};
    DialerWindow window{session};
};

} // namespace

// tel: links given to the running dialer: the number in the dial box, for the user to dial.
class TestTelLinks : public QObject
{
    Q_OBJECT

private slots:
    void linkFillsTheDialBox_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("dialBox");
        QTest::addColumn<QString>("callName");
        const auto row = [](const char* name, const char* region, const char* link,
                            const char* dialBox, const QString& callName) {
            QTest::newRow(name) << QString::fromLatin1(region) << QString::fromLatin1(link)
                                << QString::fromLatin1(dialBox) << callName;
        };
        row("global number", "US", "tel:+1-800-555-0142", "1-800-555-0142", kLinkName);
        row("full stops and brackets", "US", "tel:+1.800.(555).0142", "1-800-555-0142", kLinkName);
        row("scheme in capitals", "US", "TEL:+18005550142", "1-800-555-0142", kLinkName);
        row("percent-encoded", "US", "tel:%2B1-800-555-0142", "1-800-555-0142", kLinkName);
        row("extension", "US", "tel:+1-800-555-0142;ext=77", "1-800-555-0142,77", kLinkName);
        row("listed, written otherwise", "US", "tel:+1-407-555-0199", "1-407-555-0199", kSmith);
        row("listed, local with a context", "US", "tel:555-0199;phone-context=+1-407",
            "1-407-555-0199", kSmith);
        row("listed, other area", "US", "tel:+1-408-555-0199", "1-408-555-0199", kLinkName);
        row("abroad from the US", "US", "tel:+44-20-7946-0958", "011-44-20-7946-0958", kLinkName);
        row("abroad from Germany", "DE", "tel:+44-20-7946-0958", "00-44-20-7946-0958", kLinkName);
        row("service code", "US", "tel:*21%23", "*21#", kLinkName);
    }
    void linkFillsTheDialBox()
    {
        QFETCH(QString, region);
        QFETCH(QString, link);
        QFETCH(QString, dialBox);
        QFETCH(QString, callName);
        Fixture run(region);
        run.window.takeTelLink(link);
        QCOMPARE(run.dialBox(), dialBox);
        QCOMPARE(run.window.calls().number(), dialBox);
        QCOMPARE(run.window.calls().dialBoxState(), DialBoxState::Holding);
        QCOMPARE(run.window.calls().values().CallName, callName);
        QCOMPARE(run.messages.shown.size(), 0);
        QVERIFY(!run.window.calls().isTiming());
        QVERIFY(run.modemGotNothing()); // the user dials
    }

    // The find box narrows what is shown, not the list the link's entry is looked up in.
    void listedNameOfAnEntryTheFindBoxHides()
    {
        Fixture run;
        run.window.findChild<QAction*>(QStringLiteral("mnufind"))->trigger();
        run.window.findChild<QLineEdit*>(QStringLiteral("TxtFind"))
            ->setText(QStringLiteral("jones"));
        QCOMPARE(run.window.phoneListCount(), 1);
        run.window.takeTelLink(QStringLiteral("tel:+1-407-555-0199"));
        QCOMPARE(run.window.calls().values().CallName, kSmith);
    }

    void badInputIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "tel:+1-800-FLOWERS";
        QTest::newRow("control character") << "tel:+1-800-555\r\nATH0-0142";
        QTest::newRow("encoded control character") << "tel:+1-800-555%0D0142";
        QTest::newRow("10,000 characters") << "tel:" + QString(9996, u'5');
        QTest::newRow("tel: alone") << "tel:";
        QTest::newRow("another scheme") << "sip:+18005550142@example.com";
        QTest::newRow("shell metacharacter") << "tel:+1-800-555-0142;x=$(reboot)";
        QTest::newRow("backquote") << "tel:555`id`";
        QTest::newRow("not a link") << "555-0199";
        QTest::newRow("an option's look") << "--reverse";
    }
    void badInputIsRefused()
    {
        QFETCH(QString, text);
        Fixture run;
        run.window.selectPhoneListLine(0); // Jones, held for dialing
        const CallValues before = run.window.calls().values();
        run.window.takeTelLink(text);
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(run.messages.shown[0].title, QStringLiteral("VOXTAL"));
        QVERIFY2(run.messages.shown[0].text.endsWith(u"\nThe dial box is left as it was."),
                 qPrintable(run.messages.shown[0].text));
        QCOMPARE(run.dialBox(), QStringLiteral("1-212-555-0100").leftJustified(kNumberWidth));
        QCOMPARE(run.window.calls().dialBoxState(), DialBoxState::Holding);
        QCOMPARE(run.window.calls().values().CallName, before.CallName);
        QVERIFY(run.modemGotNothing());
    }

    // A link that comes while a call is set up (the pick-up box up) or timed leaves that
    // call's name and number alone; it fills the dial box once the call is saved or cleared.
    void linkDuringACallWaitsForItsEnd_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cleared") << false;
    }
    void linkDuringACallWaitsForItsEnd()
    {
        QFETCH(bool, save);
        Fixture run;
        CallController& calls = run.window.calls();
        calls.takeEntry(kSmith, QStringLiteral("(407) 555-0199"));
        run.messages.whileOpen = [&] {
            run.window.takeTelLink(QStringLiteral("tel:+1-212-555-0100"));
            QTest::qWait(20);
        };
        calls.dial();
        QVERIFY(calls.isTiming());
        QCOMPARE(calls.values().CallName, kSmith);
        QCOMPARE(calls.number(), QStringLiteral("(407) 555-0199"));
        QVERIFY(run.window.findChild<QLabel*>(QStringLiteral("LblCue"))
                    ->text()
                    .contains(QStringLiteral("tel: link")));
        calls.advanceCallTimer();
        QCoreApplication::processEvents();
        QCOMPARE(run.dialBox(), QStringLiteral("(407) 555-0199")); // still the call's
        if (save)
            calls.saveCall();
        else
            calls.clearCall();
        QTRY_COMPARE(run.dialBox(), QStringLiteral("1-212-555-0100"));
        QCOMPARE(calls.values().CallName, QStringLiteral("Jones").leftJustified(kNameWidth));
        const QByteArray log = test::readFile(kCallLogFile);
        QCOMPARE(log.isEmpty(), !save);
        if (save)
            QVERIFY(log.contains("Smith") && log.contains("(407) 555-0199"));
    }

    // The modem reports the dial failed: the number stays in the dial box while the box
    // says why, and the link comes after it.
    void linkDuringAFailedDialWaitsForItsBox()
    {
        Fixture run;
        CallController& calls = run.window.calls();
        calls.takeEntry(kSmith, QStringLiteral("(407) 555-0199"));
        QString dialBoxUnderTheFailure;
        run.messages.whileOpen = [&] {
            run.window.takeTelLink(QStringLiteral("tel:+1-212-555-0100"));
            run.messages.whileOpen = [&] {
                QTest::qWait(20);
                dialBoxUnderTheFailure = run.dialBox();
            };
            run.modem.write("\r\nBUSY\r\n");
            QTRY_VERIFY(run.messages.boxClosedByProgram());
        };
        calls.dial();
        QCOMPARE(run.messages.shown.size(), 2);
        QCOMPARE(run.messages.shown[1].title, QStringLiteral("DIALING FAILED"));
        QCOMPARE(dialBoxUnderTheFailure, QStringLiteral("(407) 555-0199"));
        QTRY_COMPARE(run.dialBox(), QStringLiteral("1-212-555-0100"));
        QCOMPARE(calls.values().CallName, QStringLiteral("Jones").leftJustified(kNameWidth));
        QVERIFY(!run.window.findChild<QLabel*>(QStringLiteral("LblCue"))
                     ->text()
                     .contains(QStringLiteral("tel: link")));
    }

    void minimisedWindowComesBack()
    {
        Fixture run;
        run.window.showMinimized();
        QTRY_VERIFY(run.window.isMinimized());
        run.window.takeTelLink(QStringLiteral("tel:+1-800-555-0142"));
        QVERIFY(!run.window.isMinimized());
        QVERIFY(run.window.isVisible());
    }

    // A real second start of the program, as a browser makes it, while this window holds the
    // desktop's lock and listens.
    void secondStartHandsItsLinkOver()
    {
        QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        qputenv("DISPLAY", ":95");
        qunsetenv("WAYLAND_DISPLAY");
        Fixture run;
        SingleInstance first;
        QVERIFY(first.tryAcquire());
        QVERIFY(run.window.listenForTelLinks(first.handOverSocketPath()));

        const auto startSecond = [&](const QString& link) {
            QProcess second;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            second.setProcessEnvironment(environment);
            second.setWorkingDirectory(runtime.path());
            QSignalSpy finished(&second, &QProcess::finished);
            second.start(QStringLiteral(VOXTAL_PROGRAM), {link});
            // The window takes the link from this event loop while the second start waits.
            if (!QTest::qWaitFor([&] { return !finished.isEmpty(); }, 60000))
                second.kill(); // a box the second start should not show holds it up
            return second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
        };
        QVERIFY(startSecond(QStringLiteral("tel:+1-407-555-0199")));
        QTRY_COMPARE(run.dialBox(), QStringLiteral("1-407-555-0199"));
        QCOMPARE(run.window.calls().values().CallName, kSmith);

        // A bad one is the running dialer's to refuse: the second start has handed it over.
        QVERIFY(startSecond(QStringLiteral("tel:+1-800-555-0142;ext=1 2")));
        QTRY_COMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(run.dialBox(), QStringLiteral("1-407-555-0199"));
        QVERIFY(run.modemGotNothing());
    }
};

QTEST_MAIN(TestTelLinks)
#include "tst_tellinks.moc"
