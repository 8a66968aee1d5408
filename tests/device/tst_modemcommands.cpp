#include "device/modemcommands.h"

#include <QtTest>

using namespace vox;

class TestModemCommands : public QObject
{
    Q_OBJECT

private slots:
    void dial_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("long number takes the prefix")
            << "9"
            << "1-800-555-1212" << QByteArray("ATDT9-1-800-555-1212\r")
            << "DIALING 9-1-800-555-1212";
        QTest::newRow("local number of 8 goes without")
            << "9"
            << "555-1212" << QByteArray("ATDT555-1212\r") << "DIALING 555-1212";
        QTest::newRow("9 characters take it")
            << "9"
            << "555-12120" << QByteArray("ATDT9-555-12120\r") << "DIALING 9-555-12120";
        QTest::newRow("no prefix, no dash")
            << ""
            << "1-800-555-1212" << QByteArray("ATDT1-800-555-1212\r") << "DIALING 1-800-555-1212";
        QTest::newRow("six-digit prefix")
            << "123456"
            << "(212) 555-1212" << QByteArray("ATDT123456-(212) 555-1212\r")
            << "DIALING 123456-(212) 555-1212";
        QTest::newRow("a carriage return cannot start a command")
            << ""
            << "555-1212\rATZ" << QByteArray("ATDT555-1212ATZ\r") << "DIALING 555-1212ATZ";
        QTest::newRow("nor a C1 control of an undefined byte")
            << "" << QString::fromUtf8("555-\u00811212") << QByteArray("ATDT555-1212\r")
            << "DIALING 555-1212";
        QTest::newRow("nor can a control character in the prefix")
            << "9\n"
            << "1-800-555-1212" << QByteArray("ATDT9-1-800-555-1212\r")
            << "DIALING 9-1-800-555-1212";
    }
    void dial()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, number);
        QFETCH(QByteArray, command);
        QFETCH(QString, title);
        QCOMPARE(DialCommand(number, prefix), command);
        QCOMPARE(DialingTitle(number, prefix), title);
    }

    void hangUp()
    {
        QCOMPARE(HangUpCommand(), QByteArray("\x41\x54\x48\x0d", 4)); // 65 84 72 13
    }
};

QTEST_GUILESS_MAIN(TestModemCommands)
#include "tst_modemcommands.moc"
