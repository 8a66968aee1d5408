#include "data/phonelist.h"

#include "common/ansi.h"

#include "testsupport.h"

#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

QByteArray record(const char* name, const char* number)
{
    return EncodePhoneEntry({QString::fromLatin1(name), QString::fromLatin1(number)});
}

QStringList lines(bool sortByNumber = false)
{
    QStringList result;
    if (!FillPhoneList(sortByNumber, result))
        qFatal("FillPhoneList failed");
    return result;
}

} // namespace

class TestPhoneList : public QObject
{
    Q_OBJECT

private slots:
    void recordCount_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("records");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("shorter than a record") << 40 << 0;
        QTest::newRow("one record") << 41 << 1;
        QTest::newRow("two and a partial") << 100 << 2;
    }
    void recordCount()
    {
        QFETCH(int, fileSize);
        QFETCH(int, records);
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, QByteArray(fileSize, 'a'));
        QCOMPARE(lines().size(), records);
    }

    void appendWritesOverPartialTail()
    {
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, QByteArray(100, 'a'));
        QVERIFY(AppendPhoneEntry({QStringLiteral("Smith"), QStringLiteral("555-1234")}));
        const QByteArray bytes = readFile(kPhoneListFile);
        QCOMPARE(bytes.size(), 123);
        QCOMPARE(bytes.mid(82), record("Smith", "555-1234"));
    }

    void appendCreatesMissingFile()
    {
        test::TempWorkDir dir;
        QVERIFY(lines().isEmpty());
        QVERIFY(test::fileExists(kPhoneListFile)); // the first opening creates it
        QVERIFY(AppendPhoneEntry({QStringLiteral("Smith"), QStringLiteral("555-1234")}));
        QCOMPARE(readFile(kPhoneListFile), record("Smith", "555-1234"));
    }

    void fieldsArePaddedAndCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("padded") << "Smith"
                                << "555" << QByteArray("Smith                    555             ");
        QTest::newRow("cut") << "Abcdefghijklmnopqrstuvwxyz0123"
                             << "1-800-555-1212-99"
                             << QByteArray("Abcdefghijklmnopqrstuvwxy1-800-555-1212-9");
        QTest::newRow("Windows-1252")
            << QString::fromUtf8("Zoë €") << "" << QByteArray("Zo\xEB \x80") + QByteArray(36, ' ');
    }
    void fieldsArePaddedAndCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QByteArray, stored);
        test::TempWorkDir dir;
        QVERIFY(AppendPhoneEntry({name, number}));
        QCOMPARE(readFile(kPhoneListFile), stored);
        QList<PhoneEntry> entries;
        QVERIFY(ReadPhoneEntries(entries));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(EncodePhoneEntry(entries.first()), stored);
    }

    void phoneListLineBothWays()
    {
        const PhoneEntry smith{QStringLiteral("Smith"), QStringLiteral("555-1234")};
        const QString byName = PhoneListLine(smith, false);
        const QString byNumber = PhoneListLine(smith, true);
        QCOMPARE(byName.size(), kPhoneListLineLength);
        QCOMPARE(byNumber.size(), kPhoneListLineLength);
        QCOMPARE(byName,
                 QStringLiteral("Smith") + QString(20, ' ') + '\t' + "555-1234" + QString(8, ' '));
        QCOMPARE(byNumber,
                 QStringLiteral("555-1234") + QString(8, ' ') + '\t' + "Smith" + QString(20, ' '));
        for (bool sorted : {false, true}) {
            const QString line = PhoneListLine(smith, sorted);
            QCOMPARE(PhoneListLineName(line, sorted), fixedName("Smith"));
            QCOMPARE(PhoneListLineNumber(line, sorted), QStringLiteral("555-1234        "));
        }
    }

    void deleteRemovesEveryRecordOfTheName()
    {
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, record("Smith", "1") + record("Jones", "2") +
                                      record("Smith", "3") + record("Adams", "4"));
        writeFile(QStringLiteral("temp.lst"), "left over");
        QVERIFY(DeletePhoneEntries(fixedName("Smith")));
        QCOMPARE(readFile(kPhoneListFile), record("Jones", "2") + record("Adams", "4"));
        QVERIFY(!test::fileExists(QStringLiteral("temp.lst")));
    }

    void deleteOfTheOnlyRecordLeavesAnEmptyFile()
    {
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, record("Smith", "1"));
        QVERIFY(DeletePhoneEntries(fixedName("Smith")));
        QVERIFY(test::fileExists(kPhoneListFile));
        QCOMPARE(readFile(kPhoneListFile).size(), 0);
        QVERIFY(!test::fileExists(QStringLiteral("temp.lst")));
    }

    void replaceChangesOnlyTheFirstMatch()
    {
        test::TempWorkDir dir;
        const QByteArray tail("partial");
        writeFile(kPhoneListFile, record("Smith", "1") + record("Smith", "2") + tail);
        PhoneEntry stored;
        QVERIFY(ReplacePhoneEntry(fixedName("Smith"), QStringLiteral("Smythe"), QStringLiteral("9"),
                                  &stored));
        QCOMPARE(readFile(kPhoneListFile), record("Smythe", "9") + record("Smith", "2") + tail);
        QCOMPARE(EncodePhoneEntry(stored), record("Smythe", "9"));
    }

    void replaceOfAMissingKeyAppends()
    {
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, record("Smith", "1"));
        QVERIFY(
            ReplacePhoneEntry(fixedName("Nobody"), QStringLiteral("Jones"), QStringLiteral("2")));
        QCOMPARE(readFile(kPhoneListFile), record("Smith", "1") + record("Jones", "2"));
    }

    // The stored entry is what the caller lists: it must be what the file holds, so that the
    // listed line's name finds its record again.
    void replaceReturnsWhatTheFileHolds()
    {
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, record("Adams", "1"));
        PhoneEntry stored;
        QVERIFY(ReplacePhoneEntry(fixedName("Nobody"), QString::fromUtf8("Łukasz"),
                                  QStringLiteral("2"), &stored));
        QCOMPARE(stored, DecodePhoneEntry(record("?ukasz", "2")));
        QVERIFY(DeletePhoneEntries(stored.Name));
        QCOMPARE(readFile(kPhoneListFile), record("Adams", "1"));
    }

private:
    static QString fixedName(const char* name) { return fixedText(QString::fromLatin1(name), 25); }
};

QTEST_GUILESS_MAIN(TestPhoneList)
#include "tst_phonelist.moc"
