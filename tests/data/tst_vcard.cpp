#include "data/vcardreader.h"
#include "data/vcardwriter.h"

#include "testsupport.h"
#include "trickledevice.h"

#include <QBuffer>
#include <QtTest>

using namespace vox;
using vox::test::TrickleDevice;

Q_DECLARE_METATYPE(vox::VCardReadCounts)

namespace vox {

char* toString(const VCardReadCounts& counts)
{
    return QTest::toString(QStringLiteral("cards %1, cut %2, skipped lines %3, overlong %4, "
                                          "numbers over limit %5, other addresses %6, "
                                          "cards over limit %7")
                               .arg(counts.cards)
                               .arg(counts.cutCards)
                               .arg(counts.skippedLines)
                               .arg(counts.overlongProperties)
                               .arg(counts.numbersOverLimit)
                               .arg(counts.otherAddresses)
                               .arg(counts.cardsOverLimit));
}

} // namespace vox

namespace {

// "Name: number [types pref=n]; ..." for comparing contacts in tables.
QString phoneText(const ContactPhone& phone)
{
    QStringList marks = PhoneTypeNames(phone.types);
    if (phone.preference != 0)
        marks.append(QStringLiteral("pref=%1").arg(phone.preference));
    QString text = phone.number;
    if (!phone.extension.isEmpty())
        text += QStringLiteral(" ext ") + phone.extension;
    if (!marks.isEmpty())
        text += QStringLiteral(" [") + marks.join(u' ') + u']';
    return text;
}

QString contactText(const Contact& contact)
{
    QStringList phones;
    for (const ContactPhone& phone : contact.phones)
        phones.append(phoneText(phone));
    return contact.name + u':' + (phones.isEmpty() ? QString() : u' ' + phones.join(u"; ")) +
           (contact.complete ? QString() : QStringLiteral(" (cut)"));
}

struct ReadBack
{
    QList<Contact> contacts;
    VCardReadCounts counts;
};

ReadBack readDevice(QIODevice& device)
{
    ReadBack read;
    VCardReader reader(device);
    Contact contact;
    while (reader.readNext(contact))
        read.contacts.append(contact);
    read.counts = reader.counts();
    return read;
}

ReadBack readBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readDevice(buffer);
}

QStringList texts(const QList<Contact>& contacts)
{
    QStringList result;
    for (const Contact& contact : contacts)
        result.append(contactText(contact));
    return result;
}

QByteArray fixture(const QString& name)
{
    return test::readFile(test::sourceDir() + QStringLiteral("/tests/data/vcard/") + name);
}

// A card of the given property lines, CR LF after each.
QByteArray card(const QByteArrayList& lines)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines.join("\r\n") + "\r\nEND:VCARD\r\n";
}

} // namespace

class TestVCard : public QObject
{
    Q_OBJECT

private slots:
    // Exports of the three versions as address books write them.
    void exporterFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("contacts");
        QTest::newRow("2.1: quoted-printable Latin-1, soft breaks, bare types, photo")
            << "v21-outlook.vcf"
            << QStringList{
                   u"J\u00fcrgen M\u00fcller-L\u00fcdenscheid von der Gr\u00f6\u00dfe: "
                   u"+49 171 1234567 [cell pref=1]; (02351) 12 34 56 [voice home]; "
                   u"02351 98765 [work fax]"_qs,
                   "Ana Smith: 555-0100 [voice work]; 555-0199 [pager]",
                   "Pizza Palace: 1-800-555-0123 [work]",
                   u"Dupont \u00c9lise: +33 1 23 45 67 89 [home]"_qs,
               };
        QTest::newRow("3.0: TYPE lists, folds inside UTF-8, escapes, item groups, photo")
            << "v30-apple.vcf"
            << QStringList{
                   u"Dr. Se\u00e1n O'Brien \u00c9ireann\u00e1ch with a name that goes on past "
                   u"the fold: +353 87 123 4567 [voice cell pref=1]; +353 1 555 0101 [pref=1]; "
                   u"01 555 0102 [voice home]; 01 555 0103 [work fax]"_qs,
                   u"Mar\u00eda Jos\u00e9 Garc\u00eda, Jr.: +34 600 123 456 [cell pref=1]"_qs,
                   u"Bj\u00f6rk Gu\u00f0mundsd\u00f3ttir: +354 5551234 [work]"_qs,
                   "No Number; Person:",
               };
        QTest::newRow("4.0: tel URIs, quoted types, PREF=n, groups, data: photo")
            << "v40-rfc.vcf"
            << QStringList{
                   "Simon Perreault: +1-555-555-5555 ext 5555 [voice home pref=1]; "
                   "+33-01-23-45-67 [home]; +1-418-262-6501 [cell]; 5550100 [work pref=2]",
                   "Wei Zhang: +86 138 0013 8000 [cell]; +86-10-1234-5678 [cell text]",
                   u"Caf\u00e9 \u201cLe Zinc\u201d: +33-1-42-00-00-00 [work]"_qs,
               };
    }
    void exporterFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, contacts);
        const QByteArray bytes = fixture(file);
        const ReadBack read = readBytes(bytes);
        QCOMPARE(texts(read.contacts), contacts);
        QCOMPARE(read.counts, (VCardReadCounts{contacts.size()}));

        // The same, whatever sizes the device hands the bytes out in.
        for (const qint64 step : {1, 3, 74, 4097}) {
            TrickleDevice device(bytes, step);
            QCOMPARE(texts(readDevice(device).contacts), contacts);
        }
    }

    void namesAndNumbers_data()
    {
        QTest::addColumn<QByteArray>("vcard");
        QTest::addColumn<QString>("contact");
        QTest::newRow("FN before N and ORG")
            << card({"ORG:Acme", "N:Smith;Ana;;;", "FN:Ana B. Smith", "TEL:1"})
            << "Ana B. Smith: 1";
        QTest::newRow("blank FN gives way to N")
            << card({"FN: ", "N:Smith;Ana;Maria;Dr.;PhD", "TEL:1"}) << "Dr. Ana Maria Smith PhD: 1";
        QTest::newRow("ORG's first part when there is no name")
            << card({"N:;;;;", "ORG:;Acme Inc.;Sales", "TEL:1"}) << "Acme Inc.: 1";
        QTest::newRow("no name at all") << card({"TEL:1"}) << ": 1";
        QTest::newRow("escapes") << card({"FN:A\\, B\\; C\\nD\\\\E\\tF", "TEL:1"})
                                 << "A, B; C\nD\\E\\tF: 1";
        QTest::newRow("escaped semicolon is no N separator")
            << card({"N:Smith\\;Jones;Ana;;;", "TEL:1"}) << "Ana Smith;Jones: 1";
        QTest::newRow("quoted-printable over three lines with a charset")
            << card({"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=89li=", "se =", "Dupont",
                     "TEL:1"})
            << u"\u00c9lise Dupont: 1"_qs;
        QTest::newRow("bare QUOTED-PRINTABLE parameter, = without hex kept")
            << card({"FN;QUOTED-PRINTABLE:A=3DB =XY", "TEL:1"}) << "A=B =XY: 1";
        QTest::newRow("no charset: Windows-1252 bytes")
            << card({"FN:Caf\xe9 \x80", "TEL:1"}) << u"Caf\u00e9 \u20ac: 1"_qs;
        QTest::newRow("no charset: UTF-8 bytes")
            << card({"FN:Caf\xc3\xa9 \xe2\x82\xac", "TEL:1"}) << u"Caf\u00e9 \u20ac: 1"_qs;
        QTest::newRow("ISO-8859-1 label read as Windows-1252")
            << card({"FN;CHARSET=ISO-8859-1:\x80uro", "TEL:1"}) << u"\u20acuro: 1"_qs;
        QTest::newRow("charset Qt knows by name")
            << card({"FN;CHARSET=UTF-16BE;ENCODING=BASE64:AEEAbgBh", "TEL:1"}) << "Ana: 1";
        QTest::newRow("unknown charset falls back")
            << card({"FN;CHARSET=X-NONE:Caf\xe9", "TEL:1"}) << u"Caf\u00e9: 1"_qs;
        QTest::newRow("base64 value") << card({"FN;ENCODING=b:QW5h", "TEL:1"}) << "Ana: 1";
        QTest::newRow("lower case, LF line ends, no last line end")
            << QByteArray("begin:vcard\nversion:4.0\nfn:Ana\ntel:1\nend:vcard") << "Ana: 1";
        QTest::newRow("folded with a tab, grouped FN")
            << card({"item3.FN:An", "\ta Smith", "TEL:1"}) << "Ana Smith: 1";
        QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + card({"FN:Ana", "TEL:1"}) << "Ana: 1";
        QTest::newRow("tel URI: percent, ext and other parameters")
            << card({"TEL;VALUE=uri:tel:%2B1-201-555-0123;phone-context=x;EXT=12"})
            << ": +1-201-555-0123 ext 12";
        QTest::newRow("tel: value without VALUE=uri")
            << card({"TEL:TEL:+44 20 7946 0000"}) << ": +44 20 7946 0000";
        QTest::newRow("text number keeps its extension")
            << card({"TEL:555-1234 x22"}) << ": 555-1234 x22";
        QTest::newRow("sip URI and empty numbers left out")
            << card({"TEL;VALUE=uri:sip:ana@example.org", "TEL:", "TEL;VALUE=uri:tel:", "TEL:2"})
            << ": 2";
        QTest::newRow("types: repeated, quoted, 2.1 bare, unknown ones dropped")
            << card({"TEL;TYPE=home;TYPE=\"fax,x-custom\":1", "TEL;CELL;VOICE;X-FOO:2",
                     "TEL;type=IPHONE;type=CELL:3", "TEL;TYPE=MAIN,ISDN,car,BBS,modem,msg:4",
                     "TEL;TYPE=video,textphone,text,pager:5"})
            << ": 1 [home fax]; 2 [voice cell]; 3 [cell]; 4 [msg car isdn modem bbs main]; "
               "5 [pager text video textphone]";
        QTest::newRow("preferences")
            << card({"TEL;PREF=3:1", "TEL;PREF=500:2", "TEL;PREF=first:3", "TEL;TYPE=pref:4",
                     "TEL;PREF;WORK:5"})
            << ": 1 [pref=3]; 2 [pref=100]; 3 [pref=1]; 4 [pref=1]; 5 [work pref=1]";
        QTest::newRow("quoted parameter holding a colon")
            << card({"TEL;X-LABEL=\"a:b\";TYPE=cell:555"}) << ": 555 [cell]";
    }
    void namesAndNumbers()
    {
        QFETCH(QByteArray, vcard);
        QFETCH(QString, contact);
        const ReadBack read = readBytes(vcard);
        QCOMPARE(texts(read.contacts), QStringList{contact});
        QCOMPARE(read.counts.otherAddresses, qsizetype(vcard.contains("sip:") ? 1 : 0));
    }

    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<VCardReadCounts>("counts");
        QTest::newRow("empty file") << QByteArray() << QStringList() << VCardReadCounts{};
        QTest::newRow("text that is no vCard")
            << QByteArray("Name,Number\r\nAna,555\r\nEND:VCARD\r\n") << QStringList()
            << VCardReadCounts{};
        QByteArray binary(1 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 131 + 7) % 251 + 1);
        binary.replace('\n', ' ');
        QTest::newRow("a megabyte of binary without a line end")
            << binary << QStringList() << VCardReadCounts{};
        QTest::newRow("cut inside a number")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ana\r\nTEL:555-01")
            << QStringList{"Ana: 555-01 (cut)"} << VCardReadCounts{1, 1};
        QTest::newRow("cut inside a quoted-printable soft break")
            << QByteArray("BEGIN:VCARD\r\nTEL:1\r\nFN;ENCODING=QUOTED-PRINTABLE:An=\r\n")
            << QStringList{"An: 1 (cut)"} << VCardReadCounts{1, 1};
        QTest::newRow("a card begins before the last one ends")
            << "BEGIN:VCARD\r\nFN:Ana\r\nTEL:1\r\n" + card({"FN:Bo", "TEL:2"})
            << QStringList{"Ana: 1 (cut)", "Bo: 2"} << VCardReadCounts{2, 1};
        QTest::newRow("lines that are no property, END outside a card")
            << "END:VCARD\r\n" + card({"FN:Ana", "garbage without colon", "   ", "", "TEL:1"})
            << QStringList{"Ana: 1"} << VCardReadCounts{1, 0, 1};
        const QByteArray longName = "FN:" + QByteArray(1 << 20, 'a');
        QTest::newRow("a name line of a megabyte")
            << card({longName, "N:Smith;Ana;;;", "TEL:1"}) << QStringList{"Ana Smith: 1"}
            << VCardReadCounts{1, 0, 0, 1};
        QByteArray foldedName = "FN:a";
        for (int i = 0; i < 20000; ++i)
            foldedName += "\r\n bcdefghij";
        QTest::newRow("a name folded over 20,000 lines")
            << card({foldedName, "TEL:1"}) << QStringList{": 1"} << VCardReadCounts{1, 0, 0, 1};
        const QByteArray photo = "PHOTO;ENCODING=b;TYPE=JPEG:" + QByteArray(5 << 20, 'Q');
        QTest::newRow("a photo of 5 MB on one line")
            << card({"FN:Ana", photo, "TEL:1"}) << QStringList{"Ana: 1"} << VCardReadCounts{1};
        QByteArrayList many{"FN:Many"};
        QStringList numbers;
        for (int i = 0; i < 1000; ++i) {
            many.append("TEL;TYPE=cell:" + QByteArray::number(5550000 + i));
            numbers.append(QString::number(5550000 + i) + QStringLiteral(" [cell]"));
        }
        QTest::newRow("a card with 1,000 numbers")
            << card(many) << QStringList{"Many: " + numbers.join(u"; ")} << VCardReadCounts{1};
    }
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, contacts);
        QFETCH(VCardReadCounts, counts);
        const ReadBack read = readBytes(bytes);
        QCOMPARE(texts(read.contacts), contacts);
        QCOMPARE(read.counts, counts);
    }

    void numbersPastTheLimit()
    {
        QByteArrayList lines{"FN:Too many"};
        for (int i = 0; i < kMaxPhonesPerCard + 5; ++i)
            lines.append("TEL:" + QByteArray::number(i));
        const ReadBack read = readBytes(card(lines) + card({"FN:Next", "TEL:1"}));
        QCOMPARE(read.contacts.size(), 2);
        QCOMPARE(read.contacts[0].phones.size(), kMaxPhonesPerCard);
        QCOMPARE(read.contacts[0].phones.back().number, QString::number(kMaxPhonesPerCard - 1));
        QCOMPARE(read.counts.numbersOverLimit, 5);
        QCOMPARE(contactText(read.contacts[1]), QStringLiteral("Next: 1"));
    }

    void readFile()
    {
        test::TempWorkDir dir;
        const VCardFile missing = ReadVCardFile(QStringLiteral("missing.vcf"));
        QVERIFY(!missing.fileResult.ok());
        QCOMPARE(missing.fileResult.fileName(), QStringLiteral("missing.vcf"));
        QVERIFY(!missing.isVCard());

        test::writeFile(QStringLiteral("two.vcf"), card({"FN:Ana", "TEL:1"}) + card({"FN:Bo"}));
        const VCardFile read = ReadVCardFile(QStringLiteral("two.vcf"));
        QVERIFY(read.fileResult.ok());
        QVERIFY(read.isVCard());
        QCOMPARE(texts(read.contacts), (QStringList{"Ana: 1", "Bo:"}));
    }

    // The export read back by the same reader: the same names and numbers, and lines as
    // RFC 6350 has them.
    void exportReadsBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::newRow("plain") << "Ana Smith"
                               << "555-1234";
        QTest::newRow("Windows-1252 letters")
            << u"M\u00fcller \u20ac\u0152uvre"_qs << "+49 30 1234";
        QTest::newRow("structure characters") << "Smith, Ana; \\Dr"
                                              << "9,,555-1234";
        QTest::newRow("dialling characters") << "Pizza"
                                             << "*67#1-800-PIZZA";
        QTest::newRow("a line break inside") << "Ana\r\nSmith\rB\nC"
                                             << "1";
        QTest::newRow("no number") << "Nobody"
                                   << "";
        QTest::newRow("no name") << ""
                                 << "555";
        QTest::newRow("a name's leading spaces kept, a number's blanks dropped") << "  Ana"
                                                                                 << " \t555 ";
        // Long enough to fold, with characters of two, three and four bytes across the
        // 75-octet points.
        QTest::newRow("folded between whole characters")
            << QStringLiteral("\u00e9").repeated(40) + QStringLiteral("\u4e2d").repeated(30) +
                   QStringLiteral("\U0001F600").repeated(30)
            << "1";
        QTest::newRow("ASCII exactly at the fold") << QString(72, u'x') << QString(120, u'7');
    }
    void exportReadsBack()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        const QList<PhoneEntry> entries{
            {name + QStringLiteral("   "), number + QStringLiteral("  ")},
            {QStringLiteral("Second"), QStringLiteral("2")}};
        const QByteArray text = VCardText(entries);

        QVERIFY(text.endsWith("\r\n"));
        for (const QByteArray& line : text.chopped(1).split('\n')) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            QVERIFY2(line.size() - 1 <= 75, line.constData());
            QVERIFY(QString::fromUtf8(line).toUtf8() == line);
        }

        const ReadBack read = readBytes(text);
        QCOMPARE(read.counts, (VCardReadCounts{2}));
        QCOMPARE(read.contacts.size(), 2);
        QString expectedName = name;
        expectedName.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QCOMPARE(read.contacts[0].name, expectedName);
        const QStringList numbers =
            number.isEmpty() ? QStringList() : QStringList{number.trimmed()};
        QStringList readNumbers;
        for (const ContactPhone& phone : read.contacts[0].phones)
            readNumbers.append(phone.number);
        QCOMPARE(readNumbers, numbers);
        QCOMPARE(contactText(read.contacts[1]), QStringLiteral("Second: 2"));
    }

    void exportLines()
    {
        const QByteArray text = VCardText({{QStringLiteral("Ana, B"), QStringLiteral("555")}});
        QCOMPARE(text, QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ana\\, B\r\n"
                                  "TEL;VALUE=text:555\r\nEND:VCARD\r\n"));
        QCOMPARE(VCardText({}), QByteArray());
    }

    void exportFile()
    {
        test::TempWorkDir dir;
        const QList<PhoneEntry> entries{{QStringLiteral("Ana"), QStringLiteral("1")}};
        QVERIFY(ExportVCard(QStringLiteral("out.vcf"), entries).ok());
        QCOMPARE(test::readFile(QStringLiteral("out.vcf")), VCardText(entries));
        const FileResult failed = ExportVCard(QStringLiteral("no/such/dir/out.vcf"), entries);
        QVERIFY(!failed.ok());
        QCOMPARE(failed.fileName(), QStringLiteral("out.vcf"));
    }
};

QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
