// Files the dialer did not write the way it writes them: settings of binary garbage, of one
// huge line or with numbers beyond 16 bits; phone lists and call logs holding zero bytes,
// the Windows-1252 block 0x80-0x9F and a partial record at the end. Each gets its written
// behaviour: the settings fall back to the defaults (with the first-run hint only when
// there is no phone list either) and are never rewritten by reading; the records are
// loaded and shown as they are, and a rewrite keeps every unchanged record byte for byte.
//
// Elsewhere: a Cardfile whose index points past the end of the file (tst_cardfile, "index
// cut short" and "card data past the end of the file"); a read-me of exactly 32000 bytes
// (tst_readme, tst_readmewindow); an install directory with spaces, quotes, "%", "$", a comma
// and parentheses (tst_installflow, tst_desktopmenu).
#include "data/calllog.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "device/portsfile.h"
#include "fakedialerwindowlink.h"
#include "print/pdffiletarget.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/log/logtextview.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialerwindow.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

using namespace vox;
using test::readFile;
using test::writeFile;

Q_DECLARE_METATYPE(vox::Settings)

namespace {

constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

Settings defaultsKeeping(const QString& name, const QString& prefix)
{
    return {kListSourceManual, kDefaultCardfileStamp, kNoCardfile, name, 2, prefix};
}

// Every byte value, zero bytes, commas, quotes and line ends included, opening with one
// that is no number.
QByteArray binaryGarbage()
{
    QByteArray bytes;
    for (int round = 0; round < 16; ++round)
        for (int b = 255; b >= 0; --b)
            bytes += char((b * 7 + round) & 0xFF);
    bytes[0] = '\x7F';
    return bytes;
}

QByteArray settingsFile(const QByteArray& listSource, const QByteArray& stamp,
                        const QByteArray& port)
{
    return listSource + "\r\n" + stamp + "\r\n_\r\ncards.crd\r\n" + port + "\r\n9\r\n";
}

// Fields of foreign bytes: zero bytes among letters, and runs through the Windows-1252
// block 0x80-0x9F (with its five undefined bytes) from `first` on.
QByteArray withZeroBytes(qsizetype width)
{
    QByteArray field(width, 'A');
    field[0] = '\0';
    field[width / 2] = '\0';
    return field;
}

QByteArray highBlock(qsizetype width, int first = 0x80)
{
    QByteArray field;
    for (qsizetype i = 0; i < width; ++i)
        field += char(0x80 + (first - 0x80 + i) % 32);
    return field;
}

QByteArray padded(const char* text, qsizetype width)
{
    return QByteArray(text).leftJustified(width);
}

// Three phone list records: zero bytes in the name, the high block in both fields, zero
// bytes in the number.
QByteArray phoneRecords()
{
    return withZeroBytes(kNameWidth) + padded("555-0100", kNumberWidth) + //
           highBlock(kNameWidth) + highBlock(kNumberWidth, 0x90) +        //
           padded("Plain", kNameWidth) + withZeroBytes(kNumberWidth);
}

// Three calls: zero bytes in the name; the high block in every field and as the mark (so
// not counted); zero bytes in the number and the length.
QByteArray callRecords()
{
    const QByteArray date("12-31-1996");
    const QByteArray time("02:35 PM");
    const QByteArray zeroLength("\0:01:\0"
                                "5",
                                7);
    return ' ' + date + time + withZeroBytes(kCallNameWidth) +
           padded("555-0100", kCallNumberWidth) + "0:04:07" + //
           '\x85' + highBlock(kCallDateWidth) + highBlock(kCallTimeWidth, 0x8A) +
           highBlock(kCallNameWidth, 0x92) + highBlock(kCallNumberWidth) + "1:0\x80:0\x9F" + //
           ' ' + date + time + padded("Plain", kCallNameWidth) + withZeroBytes(kCallNumberWidth) +
           zeroLength;
}

// A tail that is no whole record of either file.
const QByteArray kPartialTail("partial\0\x81\x9F", 10);

void clickLine(QListView* list, int row)
{
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

QByteArrayView recordOf(QByteArrayView file, qsizetype index, qsizetype size)
{
    return file.sliced(index * size, size);
}

} // namespace

class TestBadFiles : public QObject
{
    Q_OBJECT

private slots:
    void settings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("usedDefaults");
        QTest::addColumn<Settings>("expected");
        const Settings defaults = defaultsKeeping({}, {});
        const auto read = [](qint16 source, const QString& stamp, qint16 port) {
            return Settings{
                source, stamp, kNoCardfile, QStringLiteral("cards.crd"), port, QStringLiteral("9")};
        };

        QTest::newRow("binary garbage") << binaryGarbage() << true << defaults;
        QTest::newRow("one 10 MB line of text")
            << QByteArray(kTenMegabytes, 'x') << true << defaults;
        QTest::newRow("one 10 MB line of digits")
            << QByteArray(kTenMegabytes, '7') << true << defaults;
        const QByteArray longStamp(kTenMegabytes, 's');
        QTest::newRow("a 10 MB stamp line is read as the stamp")
            << settingsFile(" 1 ", longStamp, " 3 ") << false
            << read(1, QString::fromLatin1(longStamp), 3);

        // 16-bit limits: the extremes are read, one past them fails the whole read, and a
        // value that would wrap into range (65538 = 2 in 16 bits) is no exception.
        QTest::newRow("32767 and -32768 are read")
            << settingsFile("32767", "s", "-32768") << false << read(32767, "s", -32768);
        QTest::newRow("list source 32768")
            << settingsFile("32768", "s", " 2 ") << true << defaultsKeeping({}, {});
        QTest::newRow("port -32769") << settingsFile(" 1 ", "s", "-32769") << true
                                     << defaultsKeeping(QStringLiteral("cards.crd"), {});
        QTest::newRow("port 65538") << settingsFile(" 1 ", "s", "65538") << true
                                    << defaultsKeeping(QStringLiteral("cards.crd"), {});
        QTest::newRow("port 2^32 + 2") << settingsFile(" 1 ", "s", "4294967298") << true
                                       << defaultsKeeping(QStringLiteral("cards.crd"), {});
        QTest::newRow("port beyond 64 bits")
            << settingsFile(" 1 ", "s", "18446744073709551618") << true
            << defaultsKeeping(QStringLiteral("cards.crd"), {});
    }
    void settings()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, usedDefaults);
        QFETCH(Settings, expected);
        for (const bool withPhoneList : {false, true}) {
            test::TempWorkDir dir;
            writeFile(kSettingsFile, file);
            if (withPhoneList)
                writeFile(kPhoneListFile, {});
            Settings settings;
            const SettingsReadResult result = ReadSettings(settings);
            QCOMPARE(result.usedDefaults, usedDefaults);
            QCOMPARE(result.showFirstRunHint, usedDefaults && !withPhoneList);
            QCOMPARE(settings, expected);
            QVERIFY(readFile(kSettingsFile) == file); // reading never writes
        }
    }

    // The main window lists every whole record as it is (sorted), and the editing
    // operations change the records they are asked to change and no other byte.
    void phoneList()
    {
        test::TempWorkDir dir;
        const QByteArray records = phoneRecords();
        writeFile(kPhoneListFile, records + kPartialTail);
        writeFile(kPortsFile, "COM2=" + QFile::encodeName(dir.filePath("no-modem")) + '\n');

        test::RecordingMessageBoxes messages;
        test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        PortsFileDeviceMap ports;
        Session session{{&messages, &clock, nullptr, nullptr, &ports, nullptr}};
        DialerWindow window{session};
        window.start();
        QStringList shown;
        for (int i = 0; i < window.phoneListCount(); ++i)
            shown << window.phoneListLine(i);
        QStringList expected;
        for (qsizetype i = 0; i < 3; ++i)
            expected << PhoneListLine(DecodePhoneEntry(recordOf(records, i, kPhoneRecordSize)),
                                      false);
        QVERIFY(expected[0].contains(QChar(0)));
        QVERIFY(expected[1].startsWith(QStringLiteral("\u20AC\u0081\u201A"))); // 0x80 0x81 0x82
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(shown, expected);
        QCOMPARE(messages.shown.size(), 1); // no file error, no first-run hint
        QCOMPARE(messages.shown[0].title, QStringLiteral("INCORRECT PORT"));

        // Replacing the middle record keeps the others and the partial tail.
        const PhoneEntry high = DecodePhoneEntry(recordOf(records, 1, kPhoneRecordSize));
        QVERIFY(ReplacePhoneEntry(high.Name, high.Name, QStringLiteral("555-0199")));
        QByteArray replaced = readFile(kPhoneListFile);
        QCOMPARE(replaced.size(), records.size() + kPartialTail.size());
        QCOMPARE(recordOf(replaced, 0, kPhoneRecordSize), recordOf(records, 0, kPhoneRecordSize));
        QCOMPARE(recordOf(replaced, 1, kPhoneRecordSize),
                 highBlock(kNameWidth) + QByteArray("555-0199").leftJustified(kNumberWidth));
        QCOMPARE(recordOf(replaced, 2, kPhoneRecordSize), recordOf(records, 2, kPhoneRecordSize));

        // Deleting the first keeps the two others byte for byte; the partial tail goes.
        const PhoneEntry zeros = DecodePhoneEntry(recordOf(records, 0, kPhoneRecordSize));
        QVERIFY(DeletePhoneEntries(zeros.Name));
        QCOMPARE(readFile(kPhoneListFile), replaced.sliced(kPhoneRecordSize, 2 * kPhoneRecordSize));
    }

    // The viewer and the editor list every whole record as it is, the totals read the
    // foreign bytes as no digits, and Mark and Delete in the editor rewrite the other
    // records byte for byte.
    void callLog()
    {
        test::TempWorkDir dir;
        const QByteArray records = callRecords();
        QCOMPARE(records.size(), 3 * kCallRecordSize);
        writeFile(kCallLogFile, records + kPartialTail);

        test::RecordingMessageBoxes messages;
        test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        PdfFileTarget printer;
        Session session{Services{&messages, &clock, nullptr, &printer}};
        test::FakeDialerWindowLink dialer{session};
        ChildWindows windows{session, dialer};

        QString text;
        QStringList lines;
        for (qsizetype i = 0; i < 3; ++i) {
            lines << CallLogLine(DecodeCallRecord(recordOf(records, i, kCallRecordSize)));
            text += lines.back() + QStringLiteral("\r\n");
        }
        // Zero bytes show as the sign for NUL, in their places.
        QCOMPARE(lines[0].mid(24, kCallNameWidth),
                 QString::fromUtf16(u"\u2400AAAAAA\u2400AAAAAAA"));
        QVERIFY(lines[1].endsWith(QStringLiteral("\u2026"))); // the mark 0x85, not counted

        CallLogViewer* viewer = windows.showLogViewer();
        QCOMPARE(viewer->findChild<LogTextView*>("Text1")->toPlainText(), text);
        // Counted: 0:04:07, and the third call's "\0:01:\0" "5", where a zero byte is no
        // digit and ends a part: 0 hours, 1 minute, 0 seconds.
        QCOMPARE(viewer->findChild<QLabel*>("Label7")->text(), QStringLiteral("2"));
        QCOMPARE(viewer->findChild<QLabel*>("Label5")->text(), QStringLiteral("0 Hrs 5 Mins"));
        viewer->close();

        CallLogEditor* editor = windows.showLogEditor();
        auto* list = editor->findChild<QListView*>("List1");
        QCOMPARE(list->model()->rowCount(), 3);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(list->model()->index(row, 0).data().toString(), lines[row]);

        clickLine(list, 1);
        editor->findChild<QPushButton*>("CmndMark")->click();
        QByteArray marked = records;
        marked[kCallRecordSize] = 'X';
        QCOMPARE(readFile(kCallLogFile), marked); // the partial tail is no record

        clickLine(list, 0);
        editor->findChild<QPushButton*>("CmndDelete")->click();
        QCOMPARE(readFile(kCallLogFile), marked.sliced(kCallRecordSize));
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
