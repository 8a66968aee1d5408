#include "data/settings.h"

#include "common/ansi.h"
#include "data/phonelist.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

Q_DECLARE_METATYPE(vox::Settings)

namespace {

Settings make(qint16 source, QString stamp, QString path, QString name, qint16 port, QString prefix)
{
    return {source, stamp, path, name, port, prefix};
}

Settings defaultsKeeping(QString name, QString prefix)
{
    return make(2, kDefaultCardfileStamp, kNoCardfile, name, 2, prefix);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("usedDefaults");
        QTest::addColumn<Settings>("expected");

        QTest::newRow("six lines")
            << QByteArray(
                   " 1 \r\n1/2/96 3:04:05 PM\r\n/home/a/phone.crd\r\nphone.crd\r\n 3 \r\n9\r\n")
            << false << make(1, "1/2/96 3:04:05 PM", "/home/a/phone.crd", "phone.crd", 3, "9");
        QTest::newRow("as written with the defaults")
            << QByteArray(" 2 \r\n\r\n_\r\n\r\n 2 \r\n\r\n") << false
            << make(2, "", "_", "", 2, "");
        QTest::newRow("bare line feeds")
            << QByteArray("1\n\nx\ny\n4\n7\n") << false << make(1, "", "x", "y", 4, "7");
        QTest::newRow("three lines")
            << QByteArray(" 1 \r\nstamp\r\npath\r\n") << true << defaultsKeeping("", "");
        QTest::newRow("no line end after the last item")
            << QByteArray(" 1 \r\ns\r\np\r\nn\r\n 3 \r\n9") << false
            << make(1, "s", "p", "n", 3, "9");
        QTest::newRow("seven items fail in the second round")
            << QByteArray(" 1 \r\ns\r\np\r\nn\r\n 3 \r\n9\r\n 1 \r\n") << true
            << defaultsKeeping("n", "9");
        QTest::newRow("twelve items: the later values win")
            << QByteArray("1\r\na\r\nb\r\nc\r\n3\r\n4\r\n2\r\nd\r\ne\r\nf\r\n4\r\n5\r\n") << false
            << make(2, "d", "e", "f", 4, "5");
        QTest::newRow("a non-number item")
            << QByteArray("x\r\ns\r\np\r\nn\r\n3\r\n9\r\n") << true << defaultsKeeping("", "");
        QTest::newRow("a non-number port keeps the name read before it")
            << QByteArray("1\r\ns\r\np\r\nn\r\nCOM3\r\n9\r\n") << true << defaultsKeeping("n", "");
        QTest::newRow("beyond 16 bits")
            << QByteArray("1\r\ns\r\np\r\nn\r\n70000\r\n9\r\n") << true << defaultsKeeping("n", "");
        QTest::newRow("negative number") << QByteArray("-1 \r\ns\r\np\r\nn\r\n-7 \r\n\r\n") << false
                                         << make(-1, "s", "p", "n", -7, "");
        QTest::newRow("commas end items")
            << QByteArray("1,s,p\r\nn,3,9\r\n") << false << make(1, "s", "p", "n", 3, "9");
        QTest::newRow("quotes keep commas")
            << QByteArray("1\r\n\"8/1/96, 9:00\"\r\n  \"/a,b/x.crd\" junk\r\nx.crd\r\n2\r\n\r\n")
            << false << make(1, "8/1/96, 9:00", "/a,b/x.crd", "x.crd", 2, "");
        // What the old program and earlier versions wrote reads as Windows-1252, whatever it
        // would be in UTF-8; only a quoted item that opens with the byte-order mark is UTF-8.
        QTest::newRow("an old file's Windows-1252 path")
            << QByteArray("1\r\ns\r\nC:\\CARDS\\M\xDCLLER.CRD\r\nM\xDCLLER.CRD\r\n2\r\n\r\n")
            << false << make(1, "s", "C:\\CARDS\\MÜLLER.CRD", "MÜLLER.CRD", 2, "");
        QTest::newRow("Windows-1252 bytes that would be UTF-8")
            << QByteArray("1\r\ns\r\nC:\\\xC3\xA9.CRD\r\n\"/a, \xC5\x81\"\r\n2\r\n\r\n") << false
            << make(1, "s", "C:\\Ã©.CRD", "/a, Å\u0081", 2, "");
        QTest::newRow("the mark outside quotes is Windows-1252")
            << QByteArray("1\r\ns\r\n\xEF\xBB\xBF/x.crd\r\nx.crd\r\n2\r\n\r\n") << false
            << make(1, "s", "ï»¿/x.crd", "x.crd", 2, "");
        QTest::newRow("a UTF-8 item")
            << QByteArray("1\r\ns\r\n\"\xEF\xBB\xBF/\xC5\x81\xC3\xB3"
                          "d\xC5\xBA/a%22b, c%25%0A.crd\"\r\n"
                          "x.crd\r\n2\r\n\r\n")
            << false << make(1, "s", "/Łódź/a\"b, c%\n.crd", "x.crd", 2, "");
        QTest::newRow("a UTF-8 item whose text opens with the mark")
            << QByteArray("1\r\ns\r\n\"\xEF\xBB\xBF\xEF\xBB\xBFx.crd\"\r\nx.crd\r\n2\r\n\r\n")
            << false << make(1, "s", QChar(0xFEFF) + QStringLiteral("x.crd"), "x.crd", 2, "");
        QTest::newRow("empty file") << QByteArray() << true << defaultsKeeping("", "");
        QTest::newRow("binary garbage")
            << QByteArray("\x01\xff\x00\x80,,\x9f", 7) << true << defaultsKeeping("", "");
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, usedDefaults);
        QFETCH(Settings, expected);
        test::TempWorkDir dir;
        writeFile(kSettingsFile, file);
        Settings settings;
        const SettingsReadResult result = ReadSettings(settings);
        QCOMPARE(result.usedDefaults, usedDefaults);
        QCOMPARE(settings, expected);
        QCOMPARE(readFile(kSettingsFile), file); // reading never writes
    }

    void firstRunHint()
    {
        test::TempWorkDir dir;
        Settings settings;
        SettingsReadResult result = ReadSettings(settings);
        QVERIFY(result.usedDefaults);
        QVERIFY(result.showFirstRunHint);
        QCOMPARE(settings, Settings{});
        QVERIFY(!test::fileExists(kSettingsFile));
        QVERIFY(kFirstRunText.endsWith(QLatin1String(".  ")));

        writeFile(kPhoneListFile, {});
        result = ReadSettings(settings);
        QVERIFY(result.usedDefaults);
        QVERIFY(!result.showFirstRunHint);
    }

    void saveWritesSixCrLfLines()
    {
        test::TempWorkDir dir;
        Settings settings;
        QString lastStamp;
        QVERIFY(SaveSettings(settings, lastStamp));
        QCOMPARE(readFile(kSettingsFile), QByteArray(" 2 \r\n\r\n_\r\n\r\n 2 \r\n\r\n"));

        settings = make(1, "ignored", "phone.crd", "phone.crd", -3, "91");
        writeFile(QStringLiteral("phone.crd"), "x");
        const QDateTime when(QDate(1996, 12, 31), QTime(14, 35, 7));
        QFile crd(QStringLiteral("phone.crd"));
        QVERIFY(crd.open(QIODevice::ReadWrite));
        QVERIFY(crd.setFileTime(when, QFileDevice::FileModificationTime));
        crd.close();
        QVERIFY(SaveSettings(settings, lastStamp));
        QCOMPARE(lastStamp, QStringLiteral("12/31/96 2:35:07 PM"));
        QCOMPARE(
            readFile(kSettingsFile),
            QByteArray(" 1 \r\n12/31/96 2:35:07 PM\r\nphone.crd\r\nphone.crd\r\n-3 \r\n91\r\n"));

        // A Cardfile that vanished keeps the stamp the previous save took.
        QFile::remove(QStringLiteral("phone.crd"));
        QVERIFY(SaveSettings(settings, lastStamp));
        QVERIFY(readFile(kSettingsFile).contains("\r\n12/31/96 2:35:07 PM\r\n"));
    }

    void savedFileReadsBack()
    {
        test::TempWorkDir dir;
        const Settings saved = make(1, "", "/x/y.crd", "y.crd", 4, "123456");
        QString lastStamp;
        QVERIFY(SaveSettings(saved, lastStamp));
        Settings read;
        QVERIFY(!ReadSettings(read).usedDefaults);
        QCOMPARE(read, saved);
    }

    // Any Cardfile the file system holds comes back from the file as it was saved: as the old
    // program wrote it where that form carries it, in double quotes where the reader would
    // take it apart, as a UTF-8 item otherwise.
    void cardfilePathsComeBack_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("form"); // of the path's line; the name's is its own
        const auto row = [](const char* title, const char* folder, const char* name,
                            const char* form) {
            QTest::newRow(title) << QString::fromUtf8(folder) << QString::fromUtf8(name)
                                 << QString::fromLatin1(form);
        };
        row("plain", "cards", "phone.crd", "plain");
        row("Windows-1252 letters", "Müller", "Zoë €.crd", "plain");
        row("Ł", "Łukasz", "phone.crd", "UTF-8");
        row("Łódź", "Łódź", "Łódź.crd", "UTF-8");
        row("CJK", "電話", "電話帳.crd", "UTF-8");
        row("a double quote and a comma", "\"Smith, Jones\"", "phone.crd", "UTF-8");
        row("spaces at both ends", "cards", " phone.crd ", "quoted");
        row("a comma alone", "Smith, Jones", "phone.crd", "quoted");
        row("a double quote alone", "the \"best\" ones", "phone.crd", "plain");
        row("a double quote to open the name", "cards", "\"phone\".crd", "plain");
        row("a line break and a percent sign", "100%\nsure", "phone.crd", "UTF-8");
        row("a name that opens like the mark", "cards", "ï»¿a, b.crd", "quoted");
        row("a byte-order mark opening the name", "cards",
            "\xEF\xBB\xBF\xEF\xBB\xBF"
            "a.crd",
            "UTF-8");
    }
    void cardfilePathsComeBack()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, form);
        test::TempWorkDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString path = QDir(dir.filePath(folder)).filePath(name);
        writeFile(path, "RRG");
        const Settings saved = make(1, FileStamp(path), path, name, 3, "9");
        QString lastStamp;

        QVERIFY(SaveSettings(saved, lastStamp));

        const QList<QByteArray> lines = readFile(kSettingsFile).split('\n');
        QCOMPARE(lines.size(), 7);
        const QByteArray pathLine = lines[2].chopped(1);
        if (form == QLatin1String("plain"))
            QCOMPARE(pathLine, toAnsi(path));
        else if (form == QLatin1String("quoted"))
            QCOMPARE(pathLine, '"' + toAnsi(path) + '"');
        else
            QVERIFY(pathLine.startsWith("\"\xEF\xBB\xBF/") && pathLine.endsWith('"'));
        Settings read;
        QVERIFY(!ReadSettings(read).usedDefaults);
        QCOMPARE(read, saved);
        QVERIFY(QFileInfo(read.CardfilePath).isFile());
    }

    void stampForm()
    {
        QCOMPARE(StampText(QDateTime(QDate(1974, 8, 31), QTime(9, 31, 26))), kDefaultCardfileStamp);
        QCOMPARE(StampText(QDateTime(QDate(2026, 1, 2), QTime(0, 5, 9))),
                 QStringLiteral("1/2/26 12:05:09 AM"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
