#include "ui/dialogs/portmessages.h"

#include "widgettestsupport.h"

#include <QtTest>

using namespace vox;

class TestPortMessages : public QObject
{
    Q_OBJECT

private slots:
    void dialFailureTexts_data()
    {
        QTest::addColumn<ModemResult>("result");
        QTest::addColumn<QString>("text"); // empty: no failure, no box
        QTest::newRow("NO DIALTONE")
            << ModemResult::NoDialTone
            << "The modem reports no dial tone: check that the telephone line is plugged into "
               "the modem.";
        QTest::newRow("ERROR") << ModemResult::Error << "The modem refused the dial command.";
        QTest::newRow("BUSY") << ModemResult::Busy
                              << "The modem reports that the line is busy: try again later.";
        QTest::newRow("NO ANSWER")
            << ModemResult::NoAnswer
            << "The modem reports no answer: nobody picked up at the other end.";
        QTest::newRow("OK") << ModemResult::Ok << "";
        QTest::newRow("CONNECT") << ModemResult::Connect << "";
        QTest::newRow("RING") << ModemResult::Ring << "";
    }
    void dialFailureTexts()
    {
        QFETCH(ModemResult, result);
        QFETCH(QString, text);
        QCOMPARE(DialFailureText(result), text);
    }

    void everyFailedDialIsExplained()
    {
        for (const ModemResult result :
             {ModemResult::NoCarrier, ModemResult::Error, ModemResult::NoDialTone,
              ModemResult::Busy, ModemResult::NoAnswer, ModemResult::Delayed,
              ModemResult::Blacklisted}) {
            QVERIFY(IsFailedDial(result));
            QVERIFY(DialFailureText(result).startsWith(QLatin1String("The modem ")));
        }
        test::RecordingMessageBoxes messages;
        ShowDialFailure(messages, nullptr, ModemResult::Blacklisted);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(messages.shown[0].title, kDialFailedTitle);
        QCOMPARE(messages.shown[0].text, DialFailureText(ModemResult::Blacklisted));
    }

    void modemStatus_data()
    {
        QTest::addColumn<ModemCheck>("outcome");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("text");
        QTest::newRow("answered") << ModemCheck::ModemAnswered << 2 << "Modem: OK on COM2";
        QTest::newRow("no answer") << ModemCheck::NoAnswer << 2 << "Modem: no answer on COM2";
        QTest::newRow("error") << ModemCheck::Error << 3 << "Modem: ERROR on COM3";
        QTest::newRow("not checked yet")
            << ModemCheck::NotChecked << 1 << "Modem: not checked on COM1";
        QTest::newRow("port closed") << ModemCheck::PortClosed << -1 << "Modem: port closed";
    }
    void modemStatus()
    {
        QFETCH(ModemCheck, outcome);
        QFETCH(int, port);
        QFETCH(QString, text);
        QCOMPARE(ModemStatusText({outcome, port}), text);
    }
};

QTEST_GUILESS_MAIN(TestPortMessages)
#include "tst_portmessages.moc"
