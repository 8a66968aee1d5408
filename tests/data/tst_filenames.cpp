// The phone list, call log and settings copied over from DOS under names of another letter
// case are the files every read, append and rewrite goes to; no file of the exact name
// appears beside them.
#include "common/ansi.h"
#include "data/calllog.h"
#include "data/callloglines.h"
#include "data/cardfile.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "data/workingfiles.h"

#include "cardfilebuilder.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

QByteArray phoneRecord(const char* name, const char* number)
{
    return EncodePhoneEntry({QString::fromLatin1(name), QString::fromLatin1(number)});
}

QByteArray callRecord(const char* name)
{
    return EncodeCallRecord({QStringLiteral(" "), QStringLiteral("12-31-1996"),
                             QStringLiteral("02:35 PM"), QString::fromLatin1(name),
                             QStringLiteral("555-1234"), QStringLiteral("0:04:07")});
}

QStringList filesInWorkingDirectory()
{
    return QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString fixedName(const char* name)
{
    return fixedText(QString::fromLatin1(name), kNameWidth);
}

} // namespace

class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void phoneList_data() { casings({"ADDRESS.LST", "address.lst", "Address.Lst"}); }
    void phoneList()
    {
        QFETCH(QString, name);
        test::TempWorkDir dir;
        writeFile(name, phoneRecord("Adams", "1") + phoneRecord("Baker", "2"));

        QStringList lines;
        QVERIFY(FillPhoneList(false, lines));
        QCOMPARE(lines.size(), 2);
        QVERIFY(AppendPhoneEntry({QStringLiteral("Carter"), QStringLiteral("3")}));
        QVERIFY(
            ReplacePhoneEntry(fixedName("Adams"), QStringLiteral("Abbot"), QStringLiteral("4")));
        QVERIFY(DeletePhoneEntries(fixedName("Baker")));
        QCOMPARE(readFile(name), phoneRecord("Abbot", "4") + phoneRecord("Carter", "3"));
        Settings settings;
        QVERIFY(!ReadSettings(settings).showFirstRunHint); // the list is there

        writeFile(QStringLiteral("phone.crd"),
                  test::CardfileBuilder().card("Dodd 555-0004").bytes());
        QVERIFY(ImportCardfile(QStringLiteral("phone.crd"), false).importOk);
        QCOMPARE(readFile(name), phoneRecord("Dodd", "555-0004"));
        QCOMPARE(filesInWorkingDirectory(), QStringList({name, QStringLiteral("phone.crd")}));
    }

    void callLog_data() { casings({"phone.log", "Phone.Log", "PHONE.log"}); }
    void callLog()
    {
        QFETCH(QString, name);
        test::TempWorkDir dir;
        writeFile(name, callRecord("Adams") + callRecord("Baker"));

        QByteArray bytes;
        QVERIFY(ReadCallLog(bytes));
        QCOMPARE(CallRecordCount(bytes), 2);
        QVERIFY(AppendCallRecord(DecodeCallRecord(callRecord("Carter"))));
        CallLogLines lines;
        QVERIFY(FillLogEditor(lines));
        lines.removeLines({true, false, false});
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(name), callRecord("Baker") + callRecord("Carter"));
        QVERIFY(FillLogEditor(lines));
        lines.removeLines({true, false});
        QVERIFY(RewriteCallLog(lines));
        QCOMPARE(readFile(name), callRecord("Carter"));
        QCOMPARE(filesInWorkingDirectory(), QStringList(name));
    }

    void settings_data() { casings({"VOXTAL.INI", "voxtal.INI", "Voxtal.Ini"}); }
    void settings()
    {
        QFETCH(QString, name);
        test::TempWorkDir dir;
        writeFile(name, " 2 \r\n\r\n_\r\n\r\n 3 \r\n9\r\n");

        Settings settings;
        QVERIFY(!ReadSettings(settings).usedDefaults);
        QCOMPARE(settings.CommPort, 3);
        settings.CommPort = 4;
        QString lastStamp;
        QVERIFY(SaveSettings(settings, lastStamp));
        QCOMPARE(readFile(name), QByteArray(" 2 \r\n\r\n_\r\n\r\n 4 \r\n9\r\n"));
        QCOMPARE(filesInWorkingDirectory(), QStringList(name));
    }

    // The exact name wins when both are there, and is what a missing file is created as.
    void exactNameFirst()
    {
        test::TempWorkDir dir;
        QVERIFY(AppendPhoneEntry({QStringLiteral("Adams"), QStringLiteral("1")}));
        QCOMPARE(filesInWorkingDirectory(), QStringList(kPhoneListFile));
        writeFile(QStringLiteral("ADDRESS.LST"), phoneRecord("Old", "9"));
        QVERIFY(AppendPhoneEntry({QStringLiteral("Baker"), QStringLiteral("2")}));
        QCOMPARE(readFile(kPhoneListFile), phoneRecord("Adams", "1") + phoneRecord("Baker", "2"));
        QCOMPARE(readFile(QStringLiteral("ADDRESS.LST")), phoneRecord("Old", "9"));
    }

    // What an export may not write over: the dialer's files by any casing and path, and a
    // link to one; a file of another name or folder is free.
    void dialerFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isDialerFile");
        QTest::newRow("phone list") << "ADDRESS.lst" << true;
        QTest::newRow("call log, lower case, by its path") << "<dir>/phone.log" << true;
        QTest::newRow("settings, through ..") << "<dir>/sub/../VOXTAL.INI" << true;
        QTest::newRow("dialing rules") << "voxtal-dialing.ini" << true;
        QTest::newRow("a link to the log") << "<dir>/sub/calls.csv" << true;
        QTest::newRow("another file") << "calls.csv" << false;
        QTest::newRow("the name in another folder") << "<dir>/sub/PHONE.LOG" << false;
    }
    void dialerFiles()
    {
        QFETCH(QString, path);
        test::TempWorkDir dir;
        QVERIFY(QDir().mkdir(QStringLiteral("sub")));
        writeFile(kCallLogFile, callRecord("Adams"));
        QVERIFY(
            QFile::link(dir.filePath(kCallLogFile), dir.filePath(QStringLiteral("sub/calls.csv"))));
        QTEST(IsDialerFile(path.replace(QStringLiteral("<dir>"), dir.path())), "isDialerFile");
    }

private:
    static void casings(std::initializer_list<const char*> names)
    {
        QTest::addColumn<QString>("name");
        for (const char* name : names)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
};

QTEST_GUILESS_MAIN(TestFileNames)
#include "tst_filenames.moc"
