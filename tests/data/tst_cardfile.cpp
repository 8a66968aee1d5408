#include "data/cardfile.h"

#include "data/phonelist.h"

#include "cardfilebuilder.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace vox;
using vox::test::CardfileBuilder;
using vox::test::fileExists;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

const QString kCardfile = QStringLiteral("phone.crd");
const QByteArray kOldList =
    EncodePhoneEntry({QStringLiteral("Typed By Hand"), QStringLiteral("555-0000")});

QByteArray record(const QString& name, const QString& number)
{
    return EncodePhoneEntry({name, number});
}

bool noIntermediateFiles()
{
    return !fileExists(kCardfileIndexFile) && !fileExists(kCardfileLinesFile);
}

} // namespace

class TestCardfile : public QObject
{
    Q_OBJECT

private slots:
    // One card's index line and the entry it gives (none when the name is empty).
    void indexLine_data()
    {
        QTest::addColumn<QByteArray>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::newRow("name cut by the number's length")
            << QByteArray("Smith, John 555-1234") << "Smith, John "
            << "555-1234";
        QTest::newRow("a space inside the number shifts the cut")
            << QByteArray("Smith (407) 555-1234") << "Smith ("
            << "(407)555-1234";
        QTest::newRow("a hyphen in the name joins the number")
            << QByteArray("Jean-Paul 555-1234") << "Jean-Paul"
            << "-555-1234";
        QTest::newRow("no digit, no entry") << QByteArray("Dentist") << ""
                                            << "";
        QTest::newRow("40 characters are taken whole")
            << QByteArray("Dr Emily Watson, Pediatrics 407-555-0199") << "Dr Emily Watson, Pediatri"
            << "407-555-0199";
        QTest::newRow("an exclamation mark cuts the line")
            << QByteArray("Pizza 555-9876 !closed 1-2") << "Pizza"
            << "555-9876";
        QTest::newRow("letters outside ASCII leave the name")
            << QByteArray("Zo\xEB 555-1234") << "Zo "
            << "555-1234";
        QTest::newRow("number alone") << QByteArray("555-1234") << ""
                                      << "555-1234";
    }
    void indexLine()
    {
        QFETCH(QByteArray, index);
        QFETCH(QString, name);
        QFETCH(QString, number);
        test::TempWorkDir dir;
        writeFile(kCardfile, CardfileBuilder().card(index).bytes());

        const CardfileImportResult result = ImportCardfile(kCardfile, false);

        QVERIFY(result.importOk);
        QVERIFY(result.fileResult);
        const bool entry = !name.isEmpty() || !number.isEmpty();
        QCOMPARE(readFile(kPhoneListFile), entry ? record(name, number) : QByteArray());
        QCOMPARE(result.lines.size(), entry ? 1 : 0);
        QVERIFY(noIntermediateFiles());
    }

    // The records keep the index order; the lines take the current sort order.
    void recordsInIndexOrder_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::newRow("by name") << false;
        QTest::newRow("by number") << true;
    }
    void recordsInIndexOrder()
    {
        QFETCH(bool, sortByNumber);
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, kOldList);
        writeFile(kCardfile, CardfileBuilder()
                                 .card("Zebra Zoo 555-0001")
                                 .card("Dentist")
                                 .card("Aardvark Inc 1-800-555-1212")
                                 .bytes());

        const CardfileImportResult result = ImportCardfile(kCardfile, sortByNumber);

        QVERIFY(result.importOk);
        const PhoneEntry zebra{QStringLiteral("Zebra Zoo"), QStringLiteral("555-0001")};
        const PhoneEntry aardvark{QStringLiteral("Aardvark Inc"), QStringLiteral("1-800-555-1212")};
        QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(zebra) + EncodePhoneEntry(aardvark));
        QCOMPARE(result.lines, QStringList({PhoneListLine(zebra, sortByNumber),
                                            PhoneListLine(aardvark, sortByNumber)}));
        QCOMPARE(result.lines.first().left(16), sortByNumber ? QStringLiteral("555-0001        ")
                                                             : QStringLiteral("Zebra Zoo       "));
    }

    // The three steps one by one, with what each leaves behind.
    void stepsThroughIntermediateFiles()
    {
        test::TempWorkDir dir;
        const QByteArray full("Dr Emily Watson, Pediatrics 407-555-0199");
        writeFile(kCardfile, CardfileBuilder().card("Bob 555-1234").card(full).bytes());

        const CardfileReadResult read = ReadCardfile(kCardfile);
        QVERIFY(read.importOk);
        QVERIFY(!read.refusal);
        const QByteArray bob = QByteArray("Bob 555-1234").leftJustified(40, '\0');
        QCOMPARE(readFile(kCardfileIndexFile), bob + "\r\n" + full + "\r\n");

        QVERIFY(CleanIndexLines());
        QVERIFY(!fileExists(kCardfileIndexFile));
        QCOMPARE(readFile(kCardfileLinesFile), "Bob 555-1234\r\n" + full + "\r\n");

        QStringList lines;
        QVERIFY(BuildPhoneList(false, lines));
        QVERIFY(!fileExists(kCardfileLinesFile));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(readFile(kPhoneListFile).size(), 2 * kPhoneRecordSize);
    }

    // A link at a scratch file's name, to a file of the user's elsewhere or to none: the
    // import replaces the link and leaves what it points to as it was.
    void scratchFilesReplaceLinksOfTheirName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("index file, to a file") << kCardfileIndexFile << false;
        QTest::newRow("lines file, to a file") << kCardfileLinesFile << false;
        QTest::newRow("index file, dangling") << kCardfileIndexFile << true;
    }
    void scratchFilesReplaceLinksOfTheirName()
    {
        QFETCH(QString, name);
        QFETCH(bool, dangling);
        test::TempWorkDir dir;
        QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
        const QString target = QStringLiteral("elsewhere/letter.txt");
        if (!dangling)
            writeFile(target, "Dear Bob");
        QVERIFY(QFile::link(target, name));
        writeFile(kCardfile, CardfileBuilder().card("Bob 555-1234").bytes());

        const CardfileImportResult result = ImportCardfile(kCardfile, false);

        QVERIFY(result.importOk);
        QVERIFY(result.fileResult);
        QCOMPARE(result.lines.size(), 1);
        QCOMPARE(fileExists(target), !dangling);
        if (!dangling)
            QCOMPARE(readFile(target), QByteArray("Dear Bob"));
        QVERIFY(!QFileInfo(name).isSymLink());
        QVERIFY(noIntermediateFiles());
    }

    void layouts_data()
    {
        QTest::addColumn<QByteArray>("cardfile");
        QTest::addColumn<int>("entries");
        const CardfileBuilder::Layout rrg = CardfileBuilder::Layout::Rrg;
        QTest::newRow("MGC") << CardfileBuilder().card("A 1").card("B 2").bytes() << 2;
        QTest::newRow("RRG") << CardfileBuilder(rrg).card("A 1").card("B 2").bytes() << 2;
        QTest::newRow("no cards") << CardfileBuilder().bytes() << 0;
        QTest::newRow("63999 bytes") << CardfileBuilder().card("A 1").bytesOfSize(63999) << 1;
        // The count claims more cards than the index holds, and the file ends inside the
        // second entry: the read stops without a line.
        QTest::newRow("index cut short")
            << CardfileBuilder()
                   .cardAt("A 1", 60000)
                   .claimCount(3)
                   .bytes()
                   .append(QByteArray(11, '\0') + "B 2" + QByteArray(16, '\0'))
            << 1;
        QTest::newRow("card data past the end of the file")
            << CardfileBuilder().cardAt("A 1", 60000).card("B 2").bytes() << 2;
        QTest::newRow("negative offset half is skipped")
            << CardfileBuilder().cardAt("A 1", 0xFFFF0000u).card("B 2").bytes() << 1;
    }
    void layouts()
    {
        QFETCH(QByteArray, cardfile);
        QFETCH(int, entries);
        test::TempWorkDir dir;
        writeFile(kCardfile, cardfile);

        const CardfileImportResult result = ImportCardfile(kCardfile, false);

        QVERIFY(result.importOk);
        QVERIFY(result.fileResult);
        QCOMPARE(result.lines.size(), entries);
        QCOMPARE(readFile(kPhoneListFile).size(), entries * kPhoneRecordSize);
        QVERIFY(noIntermediateFiles());
    }

    // A refused file leaves the phone list byte for byte as it was.
    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("cardfile"); // not written when null
        QTest::addColumn<QString>("text");
        QTest::newRow("64000 bytes")
            << kCardfile << CardfileBuilder().card("A 1").bytesOfSize(64000)
            << kCardfileTooLargeText;
        QTest::newRow("a text file")
            << kCardfile << QByteArray("Smith, John 555-1234\r\n") << kCardfileForeignText;
        QTest::newRow("Unicode Cardfile")
            << kCardfile << QByteArray("DKO").append(CardfileBuilder().card("A 1").bytes().mid(3))
            << kCardfileForeignText;
        QTest::newRow("empty file") << kCardfile << QByteArray("") << kCardfileForeignText;
        QTest::newRow("missing") << QStringLiteral("gone.crd") << QByteArray()
                                 << kCardfileMissingText + "gone.crd";
        QTest::newRow("none chosen")
            << QStringLiteral("_") << QByteArray() << kCardfileMissingText + "_";
    }
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, cardfile);
        QFETCH(QString, text);
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, kOldList);
        if (!cardfile.isNull())
            writeFile(path, cardfile);

        const CardfileImportResult result = ImportCardfile(path, false);

        QVERIFY(!result.importOk);
        QVERIFY(result.fileResult);
        QVERIFY(result.refusal);
        QCOMPARE(*result.refusal, (CardfileRefusal{kCardfileFailureTitle, text}));
        QVERIFY(result.lines.isEmpty());
        QCOMPARE(readFile(kPhoneListFile), kOldList);
        QVERIFY(noIntermediateFiles());
        QVERIFY(!fileExists(path) || !cardfile.isNull()); // nothing creates the Cardfile
    }

    void rebuildFailureKeepsTheOldList()
    {
        test::TempWorkDir dir;
        QVERIFY(QDir().mkdir(kPhoneListFile)); // cannot be replaced by a file
        writeFile(kCardfile, CardfileBuilder().card("A 1").bytes());

        const CardfileImportResult result = ImportCardfile(kCardfile, false);

        QVERIFY(result.importOk);
        QVERIFY(!result.fileResult);
        QCOMPARE(result.fileResult.fileName(), kPhoneListFile);
        QVERIFY(result.lines.isEmpty());
        QVERIFY(QFileInfo(kPhoneListFile).isDir());
        QVERIFY(noIntermediateFiles());
    }
};

QTEST_GUILESS_MAIN(TestCardfile)
#include "tst_cardfile.moc"
