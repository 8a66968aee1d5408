#include "data/settings.h"

#include "data/phonelist.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

Q_DECLARE_METATYPE(vox::Settings)

namespace {

Settings make(qint16 source, QString stamp, QString path, QString name, qint16 port,
              QString prefix)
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
            << QByteArray(" 1 \r\n1/2/96 3:04:05 PM\r\n/home/a/phone.crd\r\nphone.crd\r\n 3 \r\n9\r\n")
            << false << make(1, "1/2/96 3:04:05 PM", "/home/a/phone.crd", "phone.crd", 3, "9");
        QTest::newRow("as written with the defaults")
            << QByteArray(" 2 \r\n\r\n_\r\n\r\n 2 \r\n\r\n") << false << make(2, "", "_", "", 2, "");
        QTest::newRow("bare line feeds") << QByteArray("1\n\nx\ny\n4\n7\n") << false
                                         << make(1, "", "x", "y", 4, "7");
        QTest::newRow("three lines") << QByteArray(" 1 \r\nstamp\r\npath\r\n") << true
                                     << defaultsKeeping("", "");
        QTest::newRow("no line end after the last item")
            << QByteArray(" 1 \r\ns\r\np\r\nn\r\n 3 \r\n9") << false << make(1, "s", "p", "n", 3, "9");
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
        QTest::newRow("beyond 16 bits") << QByteArray("1\r\ns\r\np\r\nn\r\n70000\r\n9\r\n") << true
                                        << defaultsKeeping("n", "");
        QTest::newRow("negative number") << QByteArray("-1 \r\ns\r\np\r\nn\r\n-7 \r\n\r\n") << false
                                         << make(-1, "s", "p", "n", -7, "");
        QTest::newRow("commas end items")
            << QByteArray("1,s,p\r\nn,3,9\r\n") << false << make(1, "s", "p", "n", 3, "9");
        QTest::newRow("quotes keep commas")
            << QByteArray("1\r\n\"8/1/96, 9:00\"\r\n  \"/a,b/x.crd\" junk\r\nx.crd\r\n2\r\n\r\n")
            << false << make(1, "8/1/96, 9:00", "/a,b/x.crd", "x.crd", 2, "");
        QTest::newRow("empty file") << QByteArray() << true << defaultsKeeping("", "");
        QTest::newRow("binary garbage") << QByteArray("\x01\xff\x00\x80,,\x9f", 7) << true
                                        << defaultsKeeping("", "");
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
        QCOMPARE(readFile(kSettingsFile),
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

    void valuesTheReaderWouldSplitAreQuoted()
    {
        test::TempWorkDir dir;
        const Settings saved = make(1, "", "/home/me/Smith, Jones/phone.crd", " phone.crd ", 2, "");
        QString lastStamp;
        QVERIFY(SaveSettings(saved, lastStamp));
        QVERIFY(readFile(kSettingsFile).contains("\r\n\"/home/me/Smith, Jones/phone.crd\"\r\n"));
        Settings read;
        QVERIFY(!ReadSettings(read).usedDefaults);
        QCOMPARE(read, saved);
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
