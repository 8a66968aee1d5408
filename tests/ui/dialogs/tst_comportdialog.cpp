#include "ui/dialogs/comportdialog.h"

#include "common/twips.h"
#include "device/modemcommands.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "fakedialerwindowlink.h"
#include "pseudoterminal.h"
#include "ui/dialogs/comportstate.h"
#include "ui/dialogs/portmessages.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace vox;
using vox::test::PseudoTerminal;

namespace {

void moveMouse(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Pixels of `image` in `area` that differ from `other`.
int changedPixels(const QImage& image, const QImage& other, QRect area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += image.pixel(x, y) != other.pixel(x, y);
    return changed;
}

} // namespace

class TestComPortDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        m_com2 = std::make_unique<PseudoTerminal>();
        m_com3 = std::make_unique<PseudoTerminal>();
        test::writePortsFile({{2, m_com2->devicePath()},
                              {3, m_com3->devicePath()},
                              {4, QStringLiteral("/nonexistent/ttyACM4")}});
        m_messages = std::make_unique<test::RecordingMessageBoxes>();
        m_session = std::make_unique<Session>(
            Services{.messages = m_messages.get(), .clock = &m_clock, .ports = &m_devices});
        m_dialer = std::make_unique<test::FakeDialerWindowLink>(*m_session);
        m_state = new ComPortState(*m_session, &m_dialer->window);
    }
    void cleanup()
    {
        m_dialog.reset();
        m_dialer.reset(); // and the state with its window
        m_session.reset();
        m_com2.reset();
        m_com3.reset();
        m_dir.reset();
    }

    void layout()
    {
        ComPortDialog& dialog = openDialog();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("SELECT COM PORT"));
        QVERIFY(dialog.isModal());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(dialog.accessibleDescription(), kComPortCue);

        auto* frame = dialog.findChild<QGroupBox*>("Frame1");
        QVERIFY(frame);
        QCOMPARE(frame->title(), QStringLiteral("Device"));
        QCOMPARE(frame->geometry(), TwipsRect(480, 240, 1335, 2000));
        QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        const QList<QRect> options{TwipsRect(120, 360, 975, 255), TwipsRect(120, 720, 975, 255),
                                   TwipsRect(120, 1080, 975, 375), TwipsRect(120, 1440, 855, 375)};
        for (int port = 1; port <= 4; ++port) {
            auto* option = option_(port);
            QCOMPARE(option->parentWidget(), frame);
            QCOMPARE(option->text(), QStringLiteral("COM%1").arg(port));
            QCOMPARE(option->geometry(), options[port - 1]);
            QCOMPARE(option->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QCOMPARE(button("CmdOk")->text(), QStringLiteral("&Select"));
        QCOMPARE(button("CmdOk")->geometry(), TwipsRect(2520, 480, 735, 495));
        QCOMPARE(button("CmndDone")->text(), QStringLiteral("&Done"));
        QCOMPARE(button("CmndDone")->geometry(), TwipsRect(2520, 1560, 735, 495));

        const QStringList order{"OptionCom1", "OptionCom2", "CmdOk",
                                "CmndDone",   "OptionCom3", "OptionCom4"};
        QWidget* widget = option_(1);
        for (const QString& name : order) {
            QCOMPARE(widget->objectName(), name);
            widget = widget->nextInFocusChain();
        }
    }

    void loadSelectsCommPort_data()
    {
        QTest::addColumn<int>("commPort");
        QTest::addColumn<int>("selected"); // 0: none
        QTest::newRow("COM2") << 2 << 2;
        QTest::newRow("COM4") << 4 << 4;
        QTest::newRow("COM7 selects none") << 7 << 0;
        QTest::newRow("0 selects none") << 0 << 0;
    }
    void loadSelectsCommPort()
    {
        QFETCH(int, commPort);
        QFETCH(int, selected);
        m_session->settings().CommPort = qint16(commPort);
        QCOMPARE(m_state->selectedPort(), selected);
        openDialog();
        for (int port = 1; port <= 4; ++port)
            QCOMPARE(option_(port)->isChecked(), port == selected);
    }

    void optionsAreOneGroup()
    {
        openDialog().show();
        QTest::mouseClick(option_(3), Qt::LeftButton);
        QVERIFY(option_(3)->isChecked());
        QVERIFY(!option_(2)->isChecked());
        QCOMPARE(m_session->settings().CommPort, qint16(3));
        QVERIFY(!m_session->port().isOpen()); // not opened before Select
    }

    void startUpOpensTheConfiguredPortWithoutTheDialog()
    {
        m_state->OpenCommPort(&m_dialer->window);
        QVERIFY(!m_dialer->window.findChild<ComPortDialog*>());
        QCOMPARE(m_session->port().OpenPortNumber(), qint16(2));
        QCOMPARE(m_state->surfaceLines(), QStringList{kPortOkLine});
        QCOMPARE(kPortOkLine, QString(42, u' ') + "PORT OK");
        QVERIFY(m_messages->shown.isEmpty());
    }

    void startUpWithoutDevice()
    {
        m_session->settings().CommPort = 4;
        m_state->OpenCommPort(&m_dialer->window);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].style, MessageStyle::Stop);
        QCOMPARE(m_messages->shown[0].title, QStringLiteral("INCORRECT PORT"));
        QCOMPARE(m_messages->shown[0].text,
                 QStringLiteral("Unable to open COM4, \nselect another comm port."));
        QCOMPARE(m_session->port().CommId(), qint16(-1));
        QCOMPARE(m_session->port().OpenPortNumber(), qint16(-1));
        QVERIFY(m_state->surfaceLines().isEmpty());
        // Dialing then sends nothing and says nothing.
        SendModemCommand(*m_session, &m_dialer->window, DialCommand("555-1212", ""));
        QCOMPARE(m_messages->shown.size(), 1);
    }

    void doneSavesWithoutReopening()
    {
        m_state->OpenCommPort(&m_dialer->window);
        ComPortDialog& dialog = openDialog();
        dialog.show();
        QTest::mouseClick(option_(3), Qt::LeftButton);
        QTest::mouseClick(button("CmndDone"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_session->settings().CommPort, qint16(3));
        QVERIFY(test::readFile(kSettingsFile).contains("\r\n 3 \r\n"));
        QCOMPARE(m_session->port().OpenPortNumber(), qint16(2));
        QVERIFY(m_com2->heldOpen());
    }

    void selectOpensAndWritesPortOk()
    {
        m_state->OpenCommPort(&m_dialer->window);
        ComPortDialog& dialog = openDialog();
        dialog.show();
        QTest::mouseClick(option_(3), Qt::LeftButton);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_session->port().OpenPortNumber(), qint16(3));
        QVERIFY(!m_com2->heldOpen());
        QCOMPARE(m_state->surfaceLines(), QStringList({kPortOkLine, kPortOkLine}));

        // The second Select changes nothing.
        const qint16 id = m_session->port().CommId();
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_session->port().CommId(), id);
        QCOMPARE(m_state->surfaceLines().size(), 2);
        QVERIFY(m_messages->shown.isEmpty());

        m_session->port().SendModemCommand(HangUpCommand());
        QCOMPARE(m_com3->read(7), QByteArray("AT\rATH\r")); // the check, then the command
    }

    // After Select the port's "AT" check: a device that answers no OK in time gets the line
    // beside the Device frame, where it is seen.
    void selectChecksForAModem_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("checkLine");
        QTest::newRow("silent") << QByteArray() << kNoModemLine;
        QTest::newRow("ERROR") << QByteArray("AT\r\r\nERROR\r\n") << kNoModemLine;
        QTest::newRow("OK") << QByteArray("AT\r\r\nOK\r\n") << QString();
    }
    void selectChecksForAModem()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, checkLine);
        m_session->port().setModemCheckTime(std::chrono::milliseconds(300));
        QSignalSpy checked(&m_session->port(), &ModemPort::modemChecked);
        ComPortDialog& dialog = openDialog();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        const QImage before = dialog.grab().toImage();
        QCOMPARE(m_com2->read(3), QByteArray("AT\r"));
        m_com2->write(answer);
        QVERIFY(checked.wait());
        QCoreApplication::processEvents();
        QCOMPARE(m_state->surfaceLines(), QStringList{kPortOkLine});
        QCOMPARE(m_state->checkLine(), checkLine);
        const QRect frame = dialog.findChild<QGroupBox*>("Frame1")->geometry();
        const int select = button("CmdOk")->geometry().bottom();
        const QRect between(frame.right() + 1, select + 1, dialog.width() - frame.right() - 1,
                            button("CmndDone")->geometry().top() - select - 1);
        QCOMPARE(changedPixels(dialog.grab().toImage(), before, between) > 20,
                 !checkLine.isEmpty());
        QCOMPARE(kNoModemLine, QStringLiteral("PORT OPEN, NO MODEM ANSWERED"));
    }

    // The start-up's check says nothing, and a check that ends after Done writes nowhere.
    void checksWithoutADialogAreSilent()
    {
        m_session->port().setModemCheckTime(std::chrono::milliseconds(100));
        QSignalSpy checked(&m_session->port(), &ModemPort::modemChecked);
        m_state->OpenCommPort(&m_dialer->window);
        QVERIFY(checked.wait());
        QCOMPARE(m_session->port().lastModemCheck().outcome, ModemCheck::NoAnswer);
        QCOMPARE(m_state->surfaceLines(), QStringList{kPortOkLine});
        QVERIFY(m_state->checkLine().isEmpty());

        openDialog().show();
        QTest::mouseClick(option_(3), Qt::LeftButton);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QTest::mouseClick(button("CmndDone"), Qt::LeftButton);
        m_state->discard(); // as ShowComPortDialog does after Done
        QVERIFY(checked.wait());
        QCoreApplication::processEvents();
        QVERIFY(m_state->surfaceLines().isEmpty());
        QVERIFY(m_state->checkLine().isEmpty());
        QVERIFY(m_messages->shown.isEmpty());
    }

    void failingPortLeavesNone()
    {
        m_state->OpenCommPort(&m_dialer->window);
        ComPortDialog& dialog = openDialog();
        dialog.show();
        QTest::mouseClick(option_(4), Qt::LeftButton);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].title, QStringLiteral("INCORRECT PORT"));
        QCOMPARE(m_messages->shown[0].text,
                 QStringLiteral("Unable to open COM4, \nselect another comm port."));
        QVERIFY(!m_session->port().isOpen());
        QVERIFY(!m_com2->heldOpen());
        QCOMPARE(m_state->surfaceLines().size(), 1);
        QVERIFY(dialog.isVisible()); // another port can be tried
    }

    void portPastFourIsTriedByNumber()
    {
        m_session->settings().CommPort = 7;
        m_state->OpenCommPort(&m_dialer->window);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text,
                 QStringLiteral("Unable to open COM7, \nselect another comm port."));
        QCOMPARE(m_session->settings().CommPort, qint16(7));
    }

    void portOkLineIsSeen()
    {
        ComPortDialog& dialog = openDialog();
        m_session->settings().CommPort = 3;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage before = dialog.grab().toImage();
        QTest::mouseClick(option_(3), Qt::LeftButton);
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        const QImage after = dialog.grab().toImage();
        const QFontMetrics metrics(dialog.font());
        const QRect text(metrics.horizontalAdvance(QString(42, u' ')), 0,
                         metrics.horizontalAdvance(QStringLiteral("PORT OK")), metrics.ascent());
        QVERIFY(changedPixels(after, before, text) > 20);
    }

    void onlyDoneCloses()
    {
        ComPortDialog& dialog = openDialog();
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
    }

    // The start-up's line shows when the dialog first opens; after Done the next opening
    // starts afresh.
    void whatTheDialogShowedIsDiscardedAfterDone()
    {
        m_state->OpenCommPort(&m_dialer->window);
        QStringList seen;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = m_dialer->window.findChild<ComPortDialog*>();
            QVERIFY(dialog && dialog->isVisible());
            seen = m_state->surfaceLines();
            QTest::mouseClick(dialog->findChild<QRadioButton*>("OptionCom3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("CmndDone"), Qt::LeftButton);
        });
        ShowComPortDialog(*m_state, *m_session, *m_dialer, &m_dialer->window);
        QCOMPARE(seen, QStringList{kPortOkLine});
        QVERIFY(!m_dialer->window.findChild<ComPortDialog*>());
        QVERIFY(m_state->surfaceLines().isEmpty());
        QCOMPARE(m_state->selectedPort(), 3); // taken anew from CommPort
        openDialog();
        QVERIFY(option_(3)->isChecked());
    }

    void cueOverTheBareSurface()
    {
        ComPortDialog& dialog = openDialog();
        dialog.show();
        moveMouse(button("CmdOk"), QPoint(2, 2));
        moveMouse(option_(1), QPoint(2, 2));
        QVERIFY(m_dialer->cues.isEmpty());
        moveMouse(&dialog, QPoint(dialog.width() - 3, dialog.height() - 3));
        QCOMPARE(m_dialer->cues, QStringList{kComPortCue});
    }

    void lostDeviceIsReportedOnce()
    {
        m_state->OpenCommPort(&m_dialer->window);
        const QString device = m_com2->devicePath();
        m_com2->hangUp();
        QTRY_COMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].style, MessageStyle::Stop);
        QCOMPARE(m_messages->shown[0].title, QStringLiteral("COMMUNICAIONS FAILURE"));
        QVERIFY(m_messages->shown[0].text.contains(QStringLiteral("COM2")));
        QVERIFY(m_messages->shown[0].text.contains(device));
        QVERIFY(!m_session->port().isOpen());
        QVERIFY(m_state->surfaceLines().isEmpty()); // the opening's "PORT OK" no longer holds

        // Plugged in again: Select opens it.
        PseudoTerminal again;
        test::writePortsFile({{2, again.devicePath()}});
        openDialog().show();
        QVERIFY(m_state->surfaceLines().isEmpty());
        QTest::mouseClick(button("CmdOk"), Qt::LeftButton);
        QCOMPARE(m_session->port().OpenPortNumber(), qint16(2));
        QCOMPARE(m_state->surfaceLines(), QStringList{kPortOkLine});
        QCOMPARE(m_messages->shown.size(), 1);
    }

    void lostWhileDialingGivesOneBox()
    {
        m_state->OpenCommPort(&m_dialer->window);
        m_com2->hangUp();
        SendModemCommand(*m_session, &m_dialer->window, DialCommand("555-1212", ""));
        QTRY_COMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].title, kCommFailureTitle);
        QVERIFY(m_messages->shown[0].text != kDialingErrorText);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(m_messages->shown.size(), 1);
    }

private:
    // The dialog as Setup > Com Port makes it, on the state as it is now.
    ComPortDialog& openDialog()
    {
        m_dialog =
            std::make_unique<ComPortDialog>(*m_state, *m_session, *m_dialer, &m_dialer->window);
        return *m_dialog;
    }
    QRadioButton* option_(int port) const
    {
        return m_dialog->findChild<QRadioButton*>(QStringLiteral("OptionCom%1").arg(port));
    }
    QPushButton* button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QLatin1String(name));
    }

    PortsFileDeviceMap m_devices;
    test::FixedClock m_clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    std::unique_ptr<test::TempWorkDir> m_dir;
    std::unique_ptr<PseudoTerminal> m_com2;
    std::unique_ptr<PseudoTerminal> m_com3;
    std::unique_ptr<test::RecordingMessageBoxes> m_messages;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<test::FakeDialerWindowLink> m_dialer;
    ComPortState* m_state = nullptr; // belongs to the fake dialer's window
    std::unique_ptr<ComPortDialog> m_dialog;
};

QTEST_MAIN(TestComPortDialog)
#include "tst_comportdialog.moc"
