#include "common/systemqueries.h"
#include "data/calllog.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "pseudoterminal.h" // writePortsFile
#include "softmodem.h"
#include "ui/dialogs/comportstate.h"
#include "ui/dialogs/portmessages.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialerwindow.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vox;
using test::SoftModem;
using test::writeFile;

namespace {

constexpr int kCallWaitMs = 15000;

// The dialer as a user starts it, the modem on COM2 and the line in the US, with a phone
// list of one entry.
struct Dialer
{
    Dialer(const QString& modem, const QString& number, const QByteArray& prefix = {})
    {
        writeFile(kPhoneListFile, EncodePhoneEntry({QStringLiteral("Smith"), number}));
        writeFile(kDialingRulesFile, "[Dialing]\nRegion=US\n");
        if (!prefix.isEmpty())
            writeFile(kSettingsFile, " 2 \r\n\r\n_\r\n\r\n 2 \r\n" + prefix + "\r\n");
        test::writePortsFile({{2, modem}});
        window.start();
        window.show();
    }
    QPushButton* button(const char* name) const
    {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    test::TempWorkDir dir;
    PortsFileDeviceMap ports;
    LinuxSystemQueries system;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock, nullptr, nullptr, &ports, &system}};
    DialerWindow window{session};
};

} // namespace

// The dialer's window on a real modem: iaxmodem on a pseudo-terminal as COM2, with a peer on
// its line that records the number each call reaches.
class TestModemCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_modem = std::make_unique<SoftModem>();
        VOX_REQUIRE_SOFT_MODEM(*m_modem);
    }
    void cleanupTestCase() { m_modem.reset(); }
    void init() { QCOMPARE(m_modem->command("ATZ\r"), ModemResult::Ok); }

    // A number as people write it reaches the line as its digits, the call is timed once
    // the handset is picked up, and the log keeps it as listed.
    void listedNumberReachesTheLine_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("typed"); // into the dial box after the pick, when given
        QTest::addColumn<QString>("called");
        QTest::newRow("national, in brackets") << "(407) 555-0199"
                                               << ""
                                               << "4075550199";
        QTest::newRow("with the country code") << "+1 800 555 0142"
                                               << ""
                                               << "18005550142";
        QTest::newRow("typed, abroad") << "(407) 555-0199"
                                       << "+44 20 7946 0958"
                                       << "011442079460958";
    }
    void listedNumberReachesTheLine()
    {
        QFETCH(QString, listed);
        QFETCH(QString, typed);
        QFETCH(QString, called);
        Dialer d(m_modem->devicePath(), listed);
        QTRY_COMPARE(d.session.port().lastModemCheck().outcome, ModemCheck::ModemAnswered);
        d.window.windows().showAbout();
        QCOMPARE(d.window.findChild<QLabel*>(QStringLiteral("LblModem"))->text(),
                 QStringLiteral("Modem: OK on COM2"));

        const qsizetype before = m_modem->calls().size();
        d.window.pickTop();
        auto* dialBox = d.window.findChild<QLineEdit*>(QStringLiteral("TxtDial"));
        if (!typed.isEmpty()) {
            QTest::mouseClick(dialBox, Qt::LeftButton); // empties it for a number of one's own
            QTest::keyClicks(dialBox, typed);
        }
        const QString logged = typed.isEmpty() ? listed : dialBox->text();
        d.messages.whileOpen = [&] {
            QTRY_COMPARE_WITH_TIMEOUT(m_modem->calls().size(), before + 1, kCallWaitMs);
            QTest::qWait(200); // the peer takes the call a moment after it arrives
        };
        d.button("CmndDial")->click();
        QCOMPARE(d.messages.shown.size(), 1);
        QVERIFY(!d.messages.shown[0].closedByProgram);
        QCOMPARE(m_modem->calls().last().called, called);
        QTRY_VERIFY_WITH_TIMEOUT(m_modem->calls().last().hungUp, kCallWaitMs);
        QVERIFY(d.window.calls().isTiming());
        d.window.calls().advanceCallTimer();
        d.button("CmndSave")->click();
        QVERIFY(test::readFile(kCallLogFile).contains(logged.leftJustified(16).toLatin1()));
    }

    // A dial prefix written into "voxtal.ini" by hand that the modem refuses.
    void refusedDialGivesTheStopBox()
    {
        Dialer d(m_modem->devicePath(), QStringLiteral("(407) 555-0199"), "9.");
        QTRY_COMPARE(d.session.port().lastModemCheck().outcome, ModemCheck::ModemAnswered);
        const qsizetype before = m_modem->calls().size();
        d.window.pickTop();
        d.messages.whileOpen = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(d.messages.boxClosedByProgram(), kCallWaitMs);
        };
        d.button("CmndDial")->click();
        QCOMPARE(d.messages.shown.size(), 2);
        QCOMPARE(d.messages.shown[1].style, MessageStyle::Stop);
        QCOMPARE(d.messages.shown[1].title, QStringLiteral("DIALING FAILED"));
        QCOMPARE(d.messages.shown[1].text, QStringLiteral("The modem refused the dial command."));
        QVERIFY(!d.window.calls().isTiming());
        QCOMPARE(d.window.findChild<QLabel*>(QStringLiteral("LblTime"))->text(), QString());
        d.button("CmndSave")->click();
        QVERIFY(!test::fileExists(kCallLogFile));
        QCOMPARE(m_modem->calls().size(), before);
    }

    // Select's check finds the modem: "PORT OK" and no line beside the frame.
    void selectFindsTheModem()
    {
        Dialer d(m_modem->devicePath(), QStringLiteral("555-0199"));
        d.session.port().CloseCommPort();
        QSignalSpy checked(&d.session.port(), &ModemPort::modemChecked);
        QStringList seen;
        QTimer::singleShot(0, &d.window, [&] {
            auto* dialog = d.window.findChild<QDialog*>(QStringLiteral("ComPortDialog"));
            QVERIFY(dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
            QVERIFY(checked.wait(5000));
            QTest::qWait(100);
            seen = d.window.comPort().surfaceLines();
            seen << d.window.comPort().checkLine();
            dialog->findChild<QPushButton*>(QStringLiteral("CmndDone"))->click();
        });
        d.window.showComPortDialog();
        QCOMPARE(checked.last().at(0).value<ModemCheck>(), ModemCheck::ModemAnswered);
        // The start-up's line and Select's, and an empty check line.
        QCOMPARE(seen, QStringList({kPortOkLine, kPortOkLine, QString()}));
    }

private:
    std::unique_ptr<SoftModem> m_modem;
};

QTEST_MAIN(TestModemCalls)
#include "tst_modemcalls.moc"
