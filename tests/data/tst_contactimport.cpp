#include "common/ansi.h"
#include "data/contactimport.h"
#include "data/modemnumber.h"
#include "data/phonelist.h"
#include "data/settings.h"

#include "testsupport.h"

#include <QtTest>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

const DialingRules kUs{QStringLiteral("US"), {}};

ContactPhone phone(const QString& number, PhoneTypes types = {})
{
    return {number, {}, types, 0};
}

Contact card(const QString& name, QList<ContactPhone> phones, bool complete = true)
{
    return {name, std::move(phones), complete};
}

QString noteText(ImportNotes notes)
{
    QStringList words;
    if (notes.testFlag(ImportNote::NameCut))
        words << QStringLiteral("name cut");
    if (notes.testFlag(ImportNote::NumberCut))
        words << QStringLiteral("number cut");
    if (notes.testFlag(ImportNote::CardCut))
        words << QStringLiteral("card cut");
    return words.join(QStringLiteral(", "));
}

QString skipText(ImportSkip skip)
{
    switch (skip) {
    case ImportSkip::None:
        return QStringLiteral("none");
    case ImportSkip::NoNumber:
        return QStringLiteral("no number");
    case ImportSkip::Fax:
        return QStringLiteral("fax");
    case ImportSkip::NoName:
        return QStringLiteral("no name");
    case ImportSkip::NotDialable:
        return QStringLiteral("not dialable");
    case ImportSkip::Repeated:
        return QStringLiteral("repeated");
    case ImportSkip::InList:
        return QStringLiteral("in list");
    }
    return {};
}

// "name|number" of an added item, with its notes after a second bar when it has any.
QStringList addedTexts(const ContactImportPlan& plan)
{
    QStringList texts;
    for (const ImportItem& item : plan.Added) {
        QString text = item.Entry.Name + QLatin1Char('|') + item.Entry.Number;
        if (item.Notes)
            text += QLatin1Char('|') + noteText(item.Notes);
        texts << text;
    }
    return texts;
}

// "card name|card number|reason" of a skipped item.
QStringList skippedTexts(const ContactImportPlan& plan)
{
    QStringList texts;
    for (const ImportItem& item : plan.Skipped)
        texts << item.CardName + QLatin1Char('|') + item.CardNumber + QLatin1Char('|') +
                     skipText(item.Skip);
    return texts;
}

QString fixture(const char* name)
{
    return test::sourceDir() + QStringLiteral("/tests/data/vcard/") + QLatin1String(name);
}

} // namespace

class TestContactImport : public QObject
{
    Q_OBJECT

private slots:
    void entryName_data()
    {
        QTest::addColumn<QString>("cardName");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("plain") << "Ana Smith"
                               << ""
                               << "Ana Smith" << false;
        QTest::newRow("suffix") << "Ana Smith"
                                << "cell"
                                << "Ana Smith (cell)" << false;
        QTest::newRow("exactly the field") << "Anastasia Smithson-Jones"
                                           << ""
                                           << "Anastasia Smithson-Jones" << false;
        QTest::newRow("cut, no suffix") << "Anastasia Smithson-Jonesworth"
                                        << ""
                                        << "Anastasia Smithson-Jonesw" << true;
        QTest::newRow("cut before the suffix") << "Anastasia Smithson-Jones"
                                               << "work"
                                               << "Anastasia Smithson (work)" << true;
        QTest::newRow("no blank before the suffix") << "Anastasia Smithsn Jones"
                                                    << "home"
                                                    << "Anastasia Smithsn (home)" << true;
        QTest::newRow("nearest letters") << "\u0141ukasz \u017b\u00f3\u0142w"
                                         << ""
                                         << "Lukasz Z\u00f3lw" << false;
        QTest::newRow("blanks and breaks") << "  Ana\r\n  Smith \t"
                                           << ""
                                           << "Ana Smith" << false;
        QTest::newRow("no-break space") << "Ana\u00a0Smith"
                                        << ""
                                        << "Ana Smith" << false;
        QTest::newRow("another script") << "\u738b\u4f1f"
                                        << "cell"
                                        << "" << false;
        QTest::newRow("empty") << ""
                               << ""
                               << "" << false;
        QTest::newRow("euro sign kept") << "\u20ac Office"
                                        << ""
                                        << "\u20ac Office" << false;
    }

    void entryName()
    {
        QFETCH(QString, cardName);
        QFETCH(QString, suffix);
        bool cut = true;
        const QString name = ImportEntryName(cardName, suffix, &cut);
        QTEST(name, "name");
        QTEST(cut, "cut");
        QVERIFY(name.size() <= kNameWidth);
        QVERIFY(isAnsiText(name));
    }

    void entryNumber_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<QString>("cardNumber");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("cut");
        QTest::newRow("national") << "US"
                                  << ""
                                  << "(407) 555-0199"
                                  << "407-555-0199" << false;
        QTest::newRow("own country code") << "US"
                                          << ""
                                          << "+1 800 555 0142"
                                          << "1-800-555-0142" << false;
        QTest::newRow("trunk prefix") << "DE"
                                      << ""
                                      << "+49 30 123456"
                                      << "030-123456" << false;
        QTest::newRow("abroad: without dashes") << "US"
                                                << ""
                                                << "+44 20 7946 0958"
                                                << "011442079460958" << false;
        QTest::newRow("abroad from Germany") << "DE"
                                             << ""
                                             << "+44 20 7946 0958"
                                             << "00442079460958" << false;
        QTest::newRow("extension fits") << "US"
                                        << ""
                                        << "800 555 0142 x123"
                                        << "800-555-0142,123" << false;
        QTest::newRow("tel: extension cut") << "US"
                                            << ""
                                            << "+1-800-555-0142;ext=12345"
                                            << "18005550142,1234" << true;
        QTest::newRow("own access code cut") << "US"
                                             << "01010"
                                             << "+44 20 7946 0958"
                                             << "0101044207946095" << true;
        QTest::newRow("pauses kept") << "US"
                                     << ""
                                     << "9,(407) 555-0199"
                                     << "9,407-555-0199" << false;
        QTest::newRow("as written") << "US"
                                    << ""
                                    << "12.34"
                                    << "12-34" << false;
        QTest::newRow("nothing to dial") << "US"
                                         << ""
                                         << "n/a"
                                         << "" << false;
    }

    // Each number is stored in the form the modem dials; one that was not cut dials the
    // same again when the dialer normalises the stored form.
    void entryNumber()
    {
        QFETCH(QString, region);
        QFETCH(QString, accessCode);
        QFETCH(QString, cardNumber);
        QFETCH(bool, cut);
        const DialingRules rules{region, accessCode};
        bool wasCut = !cut;
        const QString stored = ImportEntryNumber(cardNumber, rules, &wasCut);
        QTEST(stored, "stored");
        QCOMPARE(wasCut, cut);
        QVERIFY(stored.size() <= kNumberWidth);
        if (!cut && !stored.isEmpty())
            QCOMPARE(NormaliseForModem(stored, rules).text,
                     NormaliseForModem(cardNumber, rules).text);
    }

    void typeSuffix_data()
    {
        QTest::addColumn<PhoneTypes>("types");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("none") << PhoneTypes() << "";
        QTest::newRow("cell") << PhoneTypes(PhoneType::Cell) << "cell";
        QTest::newRow("cell voice text")
            << (PhoneType::Cell | PhoneType::Voice | PhoneType::Text) << "cell";
        QTest::newRow("work voice") << (PhoneType::Work | PhoneType::Voice) << "work";
        QTest::newRow("voice") << PhoneTypes(PhoneType::Voice) << "voice";
        QTest::newRow("home pager") << (PhoneType::Home | PhoneType::Pager) << "pager";
    }

    void typeSuffix()
    {
        QFETCH(PhoneTypes, types);
        QTEST(PhoneTypeSuffix(types), "suffix");
    }

    void plan_data()
    {
        QTest::addColumn<QList<Contact>>("contacts");
        QTest::addColumn<QList<PhoneEntry>>("list");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("skipped");

        const QString ana = QStringLiteral("Ana Smith");
        QTest::newRow("one number, no suffix")
            << QList<Contact>{card(ana, {phone("(407) 555-0199", PhoneType::Cell)})}
            << QList<PhoneEntry>{} << QStringList{"Ana Smith|407-555-0199"} << QStringList{};
        QTest::newRow("several numbers: suffixes, fax skipped")
            << QList<Contact>{card(ana, {phone("407 555 0101", PhoneType::Cell | PhoneType::Voice),
                                         phone("407 555 0102", PhoneType::Home),
                                         phone("407 555 0103", PhoneType::Work | PhoneType::Fax)})}
            << QList<PhoneEntry>{}
            << QStringList{"Ana Smith (cell)|407-555-0101", "Ana Smith (home)|407-555-0102"}
            << QStringList{"Ana Smith|407 555 0103|fax"};
        QTest::newRow("a number and a fax: no suffix")
            << QList<Contact>{card(ana, {phone("407 555 0101", PhoneType::Voice),
                                         phone("407 555 0103", PhoneType::Fax)})}
            << QList<PhoneEntry>{} << QStringList{"Ana Smith|407-555-0101"}
            << QStringList{"Ana Smith|407 555 0103|fax"};
        QTest::newRow("untyped numbers: no suffix")
            << QList<Contact>{card(ana, {phone("407 555 0101"), phone("407 555 0102")})}
            << QList<PhoneEntry>{}
            << QStringList{"Ana Smith|407-555-0101", "Ana Smith|407-555-0102"} << QStringList{};
        QTest::newRow("no number") << QList<Contact>{card(ana, {})} << QList<PhoneEntry>{}
                                   << QStringList{} << QStringList{"Ana Smith||no number"};
        QTest::newRow("no name") << QList<Contact>{card("", {phone("407 555 0101")}),
                                                   card("\u738b\u4f1f", {phone("407 555 0102")})}
                                 << QList<PhoneEntry>{} << QStringList{}
                                 << QStringList{"|407 555 0101|no name",
                                                "\u738b\u4f1f|407 555 0102|no name"};
        QTest::newRow("nothing to dial")
            << QList<Contact>{card(ana, {phone("ask reception"), phone("407 555 0102")})}
            << QList<PhoneEntry>{} << QStringList{"Ana Smith|407-555-0102"}
            << QStringList{"Ana Smith|ask reception|not dialable"};
        QTest::newRow("the same number twice on a card")
            << QList<Contact>{card(ana, {phone("(407) 555-0199", PhoneType::Cell),
                                         phone("407.555.0199", PhoneType::Voice)})}
            << QList<PhoneEntry>{} << QStringList{"Ana Smith|407-555-0199"}
            << QStringList{"Ana Smith|407.555.0199|repeated"};
        QTest::newRow("a card given twice")
            << QList<Contact>{card(ana, {phone("407 555 0199")}),
                              card(" Ana  Smith", {phone("407.555.0199")})}
            << QList<PhoneEntry>{} << QStringList{"Ana Smith|407-555-0199"}
            << QStringList{" Ana  Smith|407.555.0199|repeated"};
        QTest::newRow("in the list, padded as the file holds it")
            << QList<Contact>{card(ana, {phone("407 555 0199")})}
            << QList<PhoneEntry>{{fixedText(ana, kNameWidth),
                                  fixedText(QStringLiteral("407-555-0199"), kNumberWidth)}}
            << QStringList{} << QStringList{"Ana Smith|407 555 0199|in list"};
        QTest::newRow("in the list in capitals: another entry")
            << QList<Contact>{card(ana, {phone("407 555 0199")})}
            << QList<PhoneEntry>{{QStringLiteral("ANA SMITH"), QStringLiteral("407-555-0199")}}
            << QStringList{"Ana Smith|407-555-0199"} << QStringList{};
        QTest::newRow("the same once cut: repeated")
            << QList<Contact>{card("Anastasia Smithson-Jones the First", {phone("555 0100")}),
                              card("Anastasia Smithson-Jones the Second", {phone("555 0100")})}
            << QList<PhoneEntry>{} << QStringList{"Anastasia Smithson-Jones|555-0100|name cut"}
            << QStringList{"Anastasia Smithson-Jones the Second|555 0100|repeated"};
        QTest::newRow("a cut card")
            << QList<Contact>{card(ana, {phone("407 555 01")}, false)} << QList<PhoneEntry>{}
            << QStringList{"Ana Smith|407-555-01|card cut"} << QStringList{};
        QTest::newRow("cut number")
            << QList<Contact>{card(ana, {phone("+1-800-555-0142;ext=12345")})}
            << QList<PhoneEntry>{} << QStringList{"Ana Smith|18005550142,1234|number cut"}
            << QStringList{};
    }

    void plan()
    {
        QFETCH(QList<Contact>, contacts);
        QFETCH(QList<PhoneEntry>, list);
        const ContactImportPlan plan = PlanContactImport(contacts, list, kUs);
        QTEST(addedTexts(plan), "added");
        QTEST(skippedTexts(plan), "skipped");
    }

    void tel_uriExtensionIsDialed()
    {
        Contact contact = card(QStringLiteral("Desk"), {phone("+18005550142")});
        contact.phones[0].extension = QStringLiteral("77");
        const ContactImportPlan plan = PlanContactImport({contact}, {}, kUs);
        QCOMPARE(addedTexts(plan), QStringList{"Desk|18005550142,77"});
        QCOMPARE(plan.Added[0].CardNumber, QStringLiteral("+18005550142;ext=77"));
    }

    // The exporters' files as the importer lists them.
    void realExports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("2.1, quoted-printable Latin-1")
            << fixture("v21-outlook.vcf")
            << QStringList{"J\u00fcrgen M\u00fcller-L\u00fcde (cell)|011491711234567|name cut",
                           "J\u00fcrgen M\u00fcller-L\u00fcde (home)|02351-12-34-56|name cut",
                           "Ana Smith (work)|555-0100",
                           "Ana Smith (pager)|555-0199",
                           "Pizza Palace|1-800-555-0123",
                           "Dupont \u00c9lise|01133123456789"};
        QTest::newRow("3.0, grouped and untyped")
            << fixture("v30-apple.vcf")
            << QStringList{"Dr. Se\u00e1n O'Brien \u00c9 (cell)|011353871234567|name cut",
                           "Dr. Se\u00e1n O'Brien \u00c9ireann\u00e1|01135315550101|name cut",
                           "Dr. Se\u00e1n O'Brien \u00c9 (home)|01-555-0102|name cut",
                           "Mar\u00eda Jos\u00e9 Garc\u00eda, Jr.|01134600123456",
                           "Bj\u00f6rk Gu\u00f0mundsd\u00f3ttir|011-354-555-1234"};
        QTest::newRow("4.0, tel: values")
            << fixture("v40-rfc.vcf")
            << QStringList{"Simon Perreault (home)|+15555555555,555|number cut",
                           "Simon Perreault (home)|+33-01-23-45-67",
                           "Simon Perreault (cell)|1-418-262-6501",
                           "Simon Perreault (work)|5550100",
                           "Wei Zhang (cell)|0118613800138000",
                           "Wei Zhang (cell)|011861012345678",
                           "Caf\u00e9 \u201cLe Zinc\u201d|01133142000000"};
    }

    void realExports()
    {
        QFETCH(QString, file);
        const ContactImportPlan plan = PlanContactImport(file, {}, kUs);
        QVERIFY(plan.fileResult.ok());
        QVERIFY(plan.isVCard());
        QTEST(addedTexts(plan), "added");
        for (const ImportItem& item : plan.Added) {
            QVERIFY(item.Entry.Name.size() <= kNameWidth);
            QVERIFY(item.Entry.Number.size() <= kNumberWidth);
        }
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isVCard");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("not a vCard")
            << QByteArray("Name,Number\r\nAna,555-0100\r\n") << false << QStringList{};
        QTest::newRow("empty") << QByteArray() << false << QStringList{};
        QTest::newRow("cut inside a card")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\nTEL:555 0100\r\nTEL:555 01")
            << true << QStringList{"Ana|555-0100|card cut", "Ana|555-01|card cut"};
        QTest::newRow("binary") << QByteArray(4096, '\0') << false << QStringList{};
    }

    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        test::TempWorkDir dir;
        writeFile(QStringLiteral("cards.vcf"), bytes);
        const ContactImportPlan plan = PlanContactImport(QStringLiteral("cards.vcf"), {}, kUs);
        QVERIFY(plan.fileResult.ok());
        QTEST(plan.isVCard(), "isVCard");
        QTEST(addedTexts(plan), "added");
    }

    void unreadableFileIsNamed()
    {
        test::TempWorkDir dir;
        const ContactImportPlan plan = PlanContactImport(QStringLiteral("missing.vcf"), {}, kUs);
        QVERIFY(!plan.fileResult.ok());
        QVERIFY(plan.fileResult.fileName().endsWith(QStringLiteral("missing.vcf")));
    }

    // The read reports its progress as it goes, and stops when told to.
    void progressAndCancel()
    {
        test::TempWorkDir dir;
        QByteArray bytes;
        for (int i = 0; i < 2000; ++i)
            bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller " + QByteArray::number(i) +
                     "\r\nTEL:555 " + QByteArray::number(1000 + i) + "\r\nEND:VCARD\r\n";
        writeFile(QStringLiteral("cards.vcf"), bytes);

        QList<qint64> done;
        ContactImportPlan plan =
            PlanContactImport(QStringLiteral("cards.vcf"), {}, kUs, [&](qint64 read, qint64 total) {
                done << read;
                return total == bytes.size();
            });
        QCOMPARE(plan.Added.size(), 2000);
        QVERIFY(!plan.cancelled);
        QVERIFY(done.size() > 2);
        QVERIFY(std::is_sorted(done.begin(), done.end()));
        QCOMPARE(done.last(), qint64(bytes.size()));

        const ContactImportPlan whole = plan;
        plan = PlanContactImport(QStringLiteral("cards.vcf"), {}, kUs,
                                 [](qint64, qint64) { return false; });
        QVERIFY(plan.cancelled);
        QVERIFY(plan.Added.size() < 2000);
        // What was read before the stop is planned, as far as it goes.
        QVERIFY(!plan.Added.isEmpty());
        QCOMPARE(plan.Added, whole.Added.first(plan.Added.size()));
    }

    // Thousands of cards, read and planned a part at a time with their numbers read on
    // several threads, plan as one: in the file's order, and an entry given again on a later
    // card skipped as repeated, however far apart the two cards are. Every third card
    // repeats the card of half its place.
    void manyCardsPlanInTheFilesOrder()
    {
        test::TempWorkDir dir;
        constexpr int kCards = 3000;
        QByteArray bytes;
        QStringList expected;
        qsizetype repeats = 0;
        std::vector<int> entryOf(kCards);
        for (int i = 0; i < kCards; ++i) {
            const bool repeated = i > 0 && i % 3 == 0;
            entryOf[size_t(i)] = repeated ? entryOf[size_t(i / 2)] : i;
            const QByteArray name = "Caller " + QByteArray::number(entryOf[size_t(i)]);
            const QByteArray number = "555 " + QByteArray::number(1000 + entryOf[size_t(i)]);
            bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nTEL:" + number +
                     "\r\nEND:VCARD\r\n";
            if (repeated) {
                ++repeats;
                continue;
            }
            expected << QString::fromLatin1(name) + QLatin1Char('|') +
                            ImportEntryNumber(QString::fromLatin1(number), kUs);
        }
        writeFile(QStringLiteral("cards.vcf"), bytes);
        const ContactImportPlan plan = PlanContactImport(QStringLiteral("cards.vcf"), {}, kUs);
        QCOMPARE(addedTexts(plan), expected);
        QCOMPARE(plan.Skipped.size(), repeats);
        QVERIFY(std::all_of(plan.Skipped.cbegin(), plan.Skipped.cend(), [](const ImportItem& item) {
            return item.Skip == ImportSkip::Repeated;
        }));
    }

    // The list's whole records byte for byte, then the new ones; what the file holds by
    // now is not added twice.
    void addKeepsTheListAndAppends()
    {
        test::TempWorkDir dir;
        const QByteArray old =
            EncodePhoneEntry({QStringLiteral("\u0152uvre \u20ac"), QStringLiteral("555-0100")}) +
            EncodePhoneEntry({QStringLiteral("Ana Smith"), QStringLiteral("407-555-0199")});
        writeFile(kPhoneListFile, old + "partial");
        const QList<PhoneEntry> entries{
            {QStringLiteral("Ana Smith"), QStringLiteral("407-555-0199")},
            {QStringLiteral("Bo Li (cell)"), QStringLiteral("555-0101")},
            {QStringLiteral("Bo Li (cell)"), QStringLiteral("555-0101")},
            {QStringLiteral("Cy"), QStringLiteral("555-0102")}};
        const ImportResult result = AddImportedEntries(entries, kListSourceManual);
        QVERIFY(result.ok());
        QCOMPARE(result.added, 2);
        QCOMPARE(readFile(kPhoneListFile),
                 old + EncodePhoneEntry(entries[1]) + EncodePhoneEntry(entries[3]));
    }

    void addRefusedOrNothingToAdd_data()
    {
        QTest::addColumn<qint16>("listSource");
        QTest::addColumn<QList<PhoneEntry>>("entries");
        QTest::addColumn<bool>("refused");
        const PhoneEntry bo{QStringLiteral("Bo Li"), QStringLiteral("555-0101")};
        QTest::newRow("Cardfile list") << kListSourceCardfile << QList<PhoneEntry>{bo} << true;
        QTest::newRow("all there")
            << kListSourceManual << QList<PhoneEntry>{{"Ana", "555-0100"}} << false;
        QTest::newRow("none") << kListSourceManual << QList<PhoneEntry>{} << false;
    }

    void addRefusedOrNothingToAdd()
    {
        QFETCH(qint16, listSource);
        QFETCH(QList<PhoneEntry>, entries);
        test::TempWorkDir dir;
        const QByteArray old =
            EncodePhoneEntry({QStringLiteral("Ana"), QStringLiteral("555-0100")}) + "tail";
        writeFile(kPhoneListFile, old);
        const ImportResult result = AddImportedEntries(entries, listSource);
        QTEST(result.refused, "refused");
        QCOMPARE(result.added, 0);
        QCOMPARE(readFile(kPhoneListFile), old);
    }

    void addToNoList()
    {
        test::TempWorkDir dir;
        const PhoneEntry bo{QStringLiteral("Bo Li"), QStringLiteral("555-0101")};
        QVERIFY(AddImportedEntries({bo}, kListSourceManual).ok());
        QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(bo));
    }
};

QTEST_GUILESS_MAIN(TestContactImport)
#include "tst_contactimport.moc"
