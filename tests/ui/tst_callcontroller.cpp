#include "ui/main/callcontroller.h"

#include "data/calllog.h"
#include "data/phonelist.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "pseudoterminal.h"
#include "ui/dialogs/portmessages.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vox;
using test::readFile;

namespace {

const QString kNumber = QStringLiteral("555-1212") + QString(8, u' ');
const QString kName = QStringLiteral("Smith") + QString(20, u' ');

// A call controller on its own, its modem a pseudo-terminal on COM2, its signals recorded.
struct Calls
{
    Calls()
    {
        test::writePortsFile({{2, modem.devicePath()}});
        session.port().OpenCommPort(2);
    }

    test::TempWorkDir dir;
    test::PseudoTerminal modem;
    PortsFileDeviceMap ports;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock, nullptr, nullptr, &ports, nullptr}};
    CallController calls{session, nullptr};
    QSignalSpy numbers{&calls, &CallController::numberChanged};
    QSignalSpy states{&calls, &CallController::dialBoxStateChanged};
    QSignalSpy lengths{&calls, &CallController::callLengthChanged};
    QSignalSpy started{&calls, &CallController::callStarted};
    QSignalSpy ended{&calls, &CallController::callEnded};
};

QStringList texts(const QSignalSpy& spy)
{
    QStringList all;
    for (const QList<QVariant>& emitted : spy)
        all.append(emitted.at(0).toString());
    return all;
}

QList<DialBoxState> states(const QSignalSpy& spy)
{
    QList<DialBoxState> all;
    for (const QList<QVariant>& emitted : spy)
        all.append(emitted.at(0).value<DialBoxState>());
    return all;
}

} // namespace

class TestCallController : public QObject
{
    Q_OBJECT

private slots:
    // The dial box shows what the call handling sets, and what the user types is only
    // taken: telling the box its own text again would move the cursor under the user.
    void dialBoxFollowsThePickAndNotTheTyping()
    {
        Calls c;
        c.calls.takeEntry(kName, kNumber);
        c.calls.setNumber(QStringLiteral("555-12"));
        c.calls.setNumber(QString()); // emptied by hand: it still looks held
        c.calls.takeEntry(QStringLiteral("baker"), QString(kNumberWidth, u' '));
        QCOMPARE(texts(c.numbers), QStringList({kNumber, QString()}));
        QCOMPARE(states(c.states),
                 QList<DialBoxState>({DialBoxState::Holding, DialBoxState::Idle}));
        QCOMPARE(c.calls.values().CallName, QStringLiteral("baker"));

        c.calls.startTypedNumber();
        QCOMPARE(c.calls.values().CallName, QString(kCallNameWidth, u' '));
        QCOMPARE(c.calls.number(), QString());
    }

    void aCallFromDialToSave()
    {
        Calls c;
        c.calls.takeEntry(kName, kNumber);
        c.calls.dial();
        QCOMPARE(c.modem.read(17), QByteArray("ATDT555-1212\rATH\r"));
        QCOMPARE(c.messages.shown.size(), 1);                          // the pick-up box
        QCOMPARE(texts(c.numbers).last(), QStringLiteral("555-1212")); // without its blanks
        QCOMPARE(c.started.size(), 1);
        QVERIFY(c.calls.isTiming());
        for (int i = 0; i < 61; ++i)
            c.calls.advanceCallTimer();
        QCOMPARE(c.lengths.size(), 61);
        QCOMPARE(texts(c.lengths).last(), QStringLiteral("0:01:01"));

        c.calls.saveCall();
        QCOMPARE(readFile(kCallLogFile),
                 QByteArray(" 12-31-199602:35 PMSmith          555-1212        0:01:01"));
        QCOMPARE(texts(c.lengths).last(), QString());
        QCOMPARE(c.calls.number(), QString());
        QCOMPARE(c.calls.dialBoxState(), DialBoxState::Idle);
        QCOMPARE(c.ended.size(), 1);
        QVERIFY(!c.calls.isTiming());
    }

    // Dialing again restarts the seconds; until the next tick the call is as long as the
    // screen said, and that is what Save logs.
    void saveLogsTheLengthLastShown()
    {
        Calls c;
        c.calls.takeEntry(kName, kNumber);
        c.calls.dial();
        for (int i = 0; i < 83; ++i)
            c.calls.advanceCallTimer();
        c.calls.dial();
        QCOMPARE(c.calls.values().CallSeconds, 0);
        QCOMPARE(c.calls.callLengthText(), QStringLiteral("0:01:23"));
        c.calls.saveCall();
        QCOMPARE(readFile(kCallLogFile).right(7), QByteArray("0:01:23"));
    }

    void nothingToDialOrToSave()
    {
        Calls c;
        c.calls.setNumber(QStringLiteral("   "));
        c.calls.dial();
        c.calls.saveCall();
        QVERIFY(c.messages.shown.isEmpty());
        QCOMPARE(c.started.size(), 0);
        QVERIFY(!c.calls.isTiming());
        QVERIFY(!test::fileExists(kCallLogFile));
        QCOMPARE(c.modem.read(0), QByteArray());
    }

    // A listed text with nothing a modem dials is not dialed, and Dial says why.
    void textWithoutADigitIsNotDialed()
    {
        Calls c;
        c.calls.takeEntry(QStringLiteral("Ana"), QStringLiteral("call me"));
        c.calls.dial();
        QCOMPARE(c.messages.shown.size(), 1);
        QCOMPARE(c.messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(c.messages.shown[0].title, kDialFailedTitle);
        QVERIFY(c.messages.shown[0].text.contains(QStringLiteral("\"call me\"")));
        QCOMPARE(c.started.size(), 0);
        QVERIFY(!c.calls.isTiming());
        QCOMPARE(c.calls.number(), QStringLiteral("call me"));
        QCOMPARE(c.modem.read(0), QByteArray());
    }

    void clearDropsTheCall()
    {
        Calls c;
        c.calls.takeEntry(kName, kNumber);
        c.calls.dial();
        c.calls.advanceCallTimer();
        c.calls.clearCall();
        QCOMPARE(c.calls.values().CallSeconds, 0);
        QCOMPARE(c.calls.callLengthText(), QString());
        QCOMPARE(c.calls.dialBoxState(), DialBoxState::Idle);
        QCOMPARE(c.ended.size(), 1);
        QVERIFY(!c.calls.isTiming());
        c.calls.saveCall();
        QVERIFY(!test::fileExists(kCallLogFile));
    }

    void droppedLineIsHeldAndDialed_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::newRow("by name") << false;
        QTest::newRow("by number") << true;
    }
    void droppedLineIsHeldAndDialed()
    {
        QFETCH(bool, sortByNumber);
        Calls c;
        c.session.run().SortByNumber = sortByNumber;
        c.calls.dialLine(
            PhoneListLine({QStringLiteral("Jones"), QStringLiteral("555-9999")}, sortByNumber));
        QCOMPARE(c.modem.read(17), QByteArray("ATDT555-9999\rATH\r"));
        QCOMPARE(c.calls.number(), QStringLiteral("555-9999"));
        QCOMPARE(c.calls.dialBoxState(), DialBoxState::Holding);
    }

    // The modem dials the number as it is written for the line, the prefix rule counting
    // that; the log keeps the number as listed.
    void theModemDialsTheNormalisedNumber_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("brackets and blanks, over 8: prefix")
            << "(407) 555-0199" << QByteArray("ATDT9-407-555-0199\r");
        QTest::newRow("10 as listed, 8 as dialed: no prefix")
            << "555 - 0199" << QByteArray("ATDT555-0199\r");
    }
    void theModemDialsTheNormalisedNumber()
    {
        QFETCH(QString, listed);
        QFETCH(QByteArray, command);
        Calls c;
        c.session.settings().DialPrefix = QStringLiteral("9");
        c.calls.takeEntry(kName, listed.leftJustified(kNumberWidth));
        c.calls.dial();
        QCOMPARE(c.modem.read(command.size()), command);
        QCOMPARE(c.messages.shown.at(0).title,
                 QStringLiteral("DIALING ") + QString::fromLatin1(command.mid(4).chopped(1)));
        c.calls.advanceCallTimer();
        c.calls.saveCall();
        QVERIFY(readFile(kCallLogFile).contains(listed.leftJustified(16).toLatin1()));
    }

    // What the modem answers while the pick-up box is up: a failed dial takes the box
    // down, drops the call (a call timed before included) and says why; anything else, or
    // nothing but the echo, leaves the call to the user as before.
    void theModemsAnswerWhileThePickUpBoxIsUp_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("failure"); // a ModemResult, -1 for none
        QTest::newRow("ERROR") << QByteArray("ATDT555-1212\r\r\nERROR\r\n")
                               << int(ModemResult::Error);
        QTest::newRow("numeric no dial tone") << QByteArray("6\r") << int(ModemResult::NoDialTone);
        QTest::newRow("echo only") << QByteArray("ATDT555-1212\r") << -1;
        QTest::newRow("OK") << QByteArray("OK\r\n") << -1;
    }
    void theModemsAnswerWhileThePickUpBoxIsUp()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, failure);
        Calls c;
        c.calls.takeEntry(kName, kNumber);
        c.calls.dial();
        c.calls.advanceCallTimer(); // a call being timed when the number is dialed again
        QCOMPARE(c.modem.read(17), QByteArray("ATDT555-1212\rATH\r"));
        c.messages.whileOpen = [&] {
            c.modem.write(reply);
            if (failure < 0)
                QTest::qWait(300);
            else
                QTRY_VERIFY(c.messages.boxClosedByProgram());
        };
        c.calls.dial();
        if (failure < 0) {
            QCOMPARE(c.messages.shown.size(), 2);
            QVERIFY(!c.messages.shown[1].closedByProgram);
            QCOMPARE(c.modem.read(17), QByteArray("ATDT555-1212\rATH\r"));
            QVERIFY(c.calls.isTiming());
            return;
        }
        QCOMPARE(c.messages.shown.size(), 3);
        QCOMPARE(c.messages.shown[2].style, MessageStyle::Stop);
        QCOMPARE(c.messages.shown[2].title, kDialFailedTitle);
        QCOMPARE(c.messages.shown[2].text, DialFailureText(ModemResult(failure)));
        c.session.port().SendModemCommand("MARK");
        QCOMPARE(c.modem.read(17), QByteArray("ATDT555-1212\rMARK")); // no hang-up
        QVERIFY(!c.calls.isTiming());
        QCOMPARE(c.calls.callLengthText(), QString());
        QCOMPARE(texts(c.lengths).last(), QString());
        QCOMPARE(c.started.size(), 1);
        QCOMPARE(c.calls.number(), QStringLiteral("555-1212"));
        QCOMPARE(c.calls.dialBoxState(), DialBoxState::Holding);
        c.calls.saveCall();
        QVERIFY(!test::fileExists(kCallLogFile));
    }
};

QTEST_MAIN(TestCallController)
#include "tst_callcontroller.moc"
