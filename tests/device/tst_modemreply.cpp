#include "device/modemreply.h"

#include <QtTest>

using namespace vox;

using Results = QList<ModemResult>;

class TestModemReply : public QObject
{
    Q_OBJECT

private slots:
    void resultCodes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Results>("results");
        const auto row = [](const char* name, QByteArray reply, Results results) {
            QTest::newRow(name) << reply << results;
        };
        // Verbose, with the echo, as a Hayes modem answers by default.
        row("echo, then OK in CR LF", "AT\r\r\nOK\r\n", {ModemResult::Ok});
        row("dial echo, then ERROR", "ATDT(407) 555-0199\r\r\nERROR\r\n", {ModemResult::Error});
        row("dial echo alone: still dialing", "ATDT4075550199\r", {});
        row("echo off (ATE0)", "\r\nNO DIALTONE\r\n", {ModemResult::NoDialTone});
        row("line feeds only", "BUSY\nNO ANSWER\n", {ModemResult::Busy, ModemResult::NoAnswer});
        row("carriage returns only", "NO CARRIER\r", {ModemResult::NoCarrier});
        row("lower case", "at\r\r\nno dialtone\r\n", {ModemResult::NoDialTone});
        row("spaces around", "  busy \r\n", {ModemResult::Busy});
        row("NO DIAL TONE spelt apart", "\r\nNO DIAL TONE\r\n", {ModemResult::NoDialTone});
        row("CONNECT with speed and protocol", "\r\nCONNECT 2400/ARQ\r\n", {ModemResult::Connect});
        row("DELAYED", "\r\nDELAYED\r\n", {ModemResult::Delayed});
        row("DELAYED with its wait", "\r\nDELAYED 5\r\n", {ModemResult::Delayed});
        row("BLACKLISTED", "\r\nBLACKLISTED\r\n", {ModemResult::Blacklisted});
        row("RING comes by itself", "\r\nRING\r\n\r\nRING\r\n",
            {ModemResult::Ring, ModemResult::Ring});
        row("NUL padding", QByteArray("\0\r\nO\0K\r\n", 8), {ModemResult::Ok});
        // Numeric (ATV0): the code and a carriage return.
        row("numeric 0 OK", "0\r", {ModemResult::Ok});
        row("numeric 1 CONNECT", "1\r", {ModemResult::Connect});
        row("numeric 2 RING", "2\r", {ModemResult::Ring});
        row("numeric 3 NO CARRIER", "3\r", {ModemResult::NoCarrier});
        row("numeric 4 ERROR after the echo", "ATDT(407) 555-0199\r4\r", {ModemResult::Error});
        row("numeric 5 CONNECT 1200", "5\r", {ModemResult::Connect});
        row("numeric 6 NO DIALTONE", "6\r", {ModemResult::NoDialTone});
        row("numeric 7 BUSY", "7\r", {ModemResult::Busy});
        row("numeric 8 NO ANSWER", "8\r", {ModemResult::NoAnswer});
        // What looks like a result and is none.
        row("maker's own number", "10\r9\r", {});
        row("a word that starts like one", "OKAY\r\nRINGING\r\nBUSYNESS\r\nCONNECTED\r\n", {});
        row("half a result", "NO\r\nDIALTONE\r\n", {});
        row("unfinished line", "\r\nBUSY", {});
    }
    void resultCodes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(Results, results);
        {
            ModemReplyReader reader;
            QCOMPARE(reader.feed(reply), results);
        }
        // Split at every place, as reads of the port may cut a reply anywhere.
        for (qsizetype cut = 1; cut < reply.size(); ++cut) {
            ModemReplyReader reader;
            Results got = reader.feed(QByteArrayView(reply).first(cut));
            got += reader.feed(QByteArrayView(reply).sliced(cut));
            QVERIFY2(got == results, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
        ModemReplyReader reader;
        Results byteByByte;
        for (const char c : reply)
            byteByByte += reader.feed(QByteArrayView(&c, 1));
        QCOMPARE(byteByByte, results);
    }

    void floodedLinesStayBounded()
    {
        ModemReplyReader reader;
        const QByteArray noise(4096, 'x');
        for (int i = 0; i < 256; ++i) { // a megabyte without a line end
            QVERIFY(reader.feed(noise).isEmpty());
            QVERIFY(reader.pendingBytes() <= ModemReplyReader::kMaxLineLength);
        }
        // The end of the overlong line ends its dropping; the next line is read again.
        QCOMPARE(reader.feed("\r\nBUSY\r\n"), Results{ModemResult::Busy});
        QCOMPARE(reader.pendingBytes(), 0);
    }

    void overlongLineIsNotTakenForItsStart()
    {
        ModemReplyReader reader;
        const QByteArray line = "BUSY" + QByteArray(ModemReplyReader::kMaxLineLength, ' ') + "X";
        QVERIFY(reader.feed(line + "\r\n").isEmpty());
        QCOMPARE(reader.feed("OK\r\n"), Results{ModemResult::Ok});
    }

    void clearForgetsAStartedLine()
    {
        ModemReplyReader reader;
        QVERIFY(reader.feed("\r\nBU").isEmpty());
        reader.clear();
        QVERIFY(reader.feed("SY\r\n").isEmpty());
    }

    void failedDials_data()
    {
        QTest::addColumn<ModemResult>("result");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("final");
        QTest::newRow("OK") << ModemResult::Ok << false << true;
        QTest::newRow("CONNECT") << ModemResult::Connect << false << true;
        QTest::newRow("RING") << ModemResult::Ring << false << false;
        QTest::newRow("NO CARRIER") << ModemResult::NoCarrier << true << true;
        QTest::newRow("ERROR") << ModemResult::Error << true << true;
        QTest::newRow("NO DIALTONE") << ModemResult::NoDialTone << true << true;
        QTest::newRow("BUSY") << ModemResult::Busy << true << true;
        QTest::newRow("NO ANSWER") << ModemResult::NoAnswer << true << true;
        QTest::newRow("DELAYED") << ModemResult::Delayed << true << true;
        QTest::newRow("BLACKLISTED") << ModemResult::Blacklisted << true << true;
    }
    void failedDials()
    {
        QFETCH(ModemResult, result);
        QFETCH(bool, failed);
        QFETCH(bool, final);
        QCOMPARE(IsFailedDial(result), failed);
        QCOMPARE(IsFinalResult(result), final);
    }
};

QTEST_GUILESS_MAIN(TestModemReply)
#include "tst_modemreply.moc"
