#include "data/modemnumber.h"

#include <QtTest>

using namespace vox;

Q_DECLARE_METATYPE(vox::NumberForm)

namespace {

constexpr auto National = NumberForm::National;
constexpr auto International = NumberForm::International;
constexpr auto AsWritten = NumberForm::AsWritten;

} // namespace

class TestModemNumber : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dialed");
        QTest::addColumn<NumberForm>("form");
        const auto row = [](const char* name, const char* region, const QString& number,
                            const char* dialed, NumberForm form, const char* accessCode = "") {
            QTest::newRow(name) << QString::fromLatin1(region) << QString::fromLatin1(accessCode)
                                << number << QString::fromLatin1(dialed) << form;
        };

        // As people write them, from a line in the US.
        row("US national, brackets", "US", "(407) 555-0199", "407-555-0199", National);
        row("US national, full stops", "US", "1.800.555.0142", "1-800-555-0142", National);
        row("US with trunk 1", "US", "1-800-555-0142", "1-800-555-0142", National);
        row("US own country code", "US", "+1 800 555 0142", "1-800-555-0142", National);
        row("US to Canada", "US", "+1 416 555 0123", "1-416-555-0123", National);
        row("US seven-digit local", "US", "555 0199", "555-0199", AsWritten);
        row("US to UK", "US", "+44 20 7946 0958", "011-44-20-7946-0958", International);
        row("US written with 011", "US", "011 44 20 7946 0958", "011-44-20-7946-0958",
            International);
        row("US vanity letters", "US", "1-800-FLOWERS", "1-800-356-9377", National);
        row("US vanity with an x", "US", "1-800-555-TAXI", "1-800-555-8294", National);
        row("US full-width digits", "US",
            QStringLiteral(u"\uff14\uff10\uff17 \uff15\uff15\uff15 \uff10\uff11\uff19\uff19"),
            "407-555-0199", National);
        row("US control characters", "US", "407\r555\n0199\t", "407-555-0199", National);
        row("US labelled", "US", "Home: (407) 555-0199", "407-555-0199", National);
        row("US abroad, labelled", "US", "+44 20 7946 0958 (office)", "011-44-20-7946-0958",
            International);
        row("US access code set", "US", "+44 20 7946 0958", "00-44-20-7946-0958", International,
            "00");
        row("US access code, own country", "US", "+1 800 555 0142", "1-800-555-0142", National,
            "00");

        // Extensions and modifiers.
        row("extension x", "US", "800 555 0142 x123", "800-555-0142,123", National);
        row("extension ext.", "US", "800 555 0142 ext. 12", "800-555-0142,12", National);
        row("extension ;ext=", "US", "+1-800-555-0142;ext=77", "1-800-555-0142,77", National);
        row("extension before a tone", "US", "(407) 555-0199 ext 12#", "407-555-0199,12#",
            National);
        row("extension the library knows", "RU",
            QStringLiteral(u"+7 495 123-45-67 \u0434\u043e\u0431. 12"), "8-495-123-45-67,12",
            National);
        row("extension abroad", "DE", "+44 20 7946 0958 extension 4", "00-44-20-7946-0958,4",
            International);
        row("outside line with pause", "US", "9,(407) 555-0199", "9,407-555-0199", National);
        row("star code", "US", "*67 (407) 555-0199", "*67-407-555-0199", National);
        row("pauses and tones after", "US", "(407) 555-0199,,123#", "407-555-0199,,123#", National);
        row("tone dialing", "US", "T 555 0199", "T555-0199", AsWritten);
        row("wait for dial tone", "US", "9w(407) 555-0199", "9W407-555-0199", National);
        row("two waits", "US", "9WW(407) 555-0199", "9WW407-555-0199", National);
        row("pulse dialing", "DE", "P 030 123456", "P030-123456", National);

        // Germany, the UK and France.
        row("DE national", "DE", "030 123456", "030-123456", National);
        row("DE own country code", "DE", "+49 30 123456", "030-123456", National);
        row("DE written with 00", "DE", "0049 (30) 123456", "030-123456", National);
        row("DE to UK", "DE", "+44 20 7946 0958", "00-44-20-7946-0958", International);
        row("DE to US", "DE", "+1 800 555 0142", "00-1-800-555-0142", International);
        row("DE slashes", "DE", "030/123456", "030-123456", National);
        row("GB national", "GB", "020 7946 0958", "020-7946-0958", National);
        row("GB own country code", "GB", "+44 (0)20 7946 0958", "020-7946-0958", National);
        row("GB to France", "GB", "+33 1 23 45 67 89", "00-33-1-23-45-67-89", International);
        row("GB extension", "GB", "020 7946 0958 ext 123", "020-7946-0958,123", National);
        row("FR national", "FR", "01 23 45 67 89", "01-23-45-67-89", National);
        row("FR mobile, full stops", "FR", "06.12.34.56.78", "06-12-34-56-78", National);
        row("FR own country code", "FR", "+33 1 23 45 67 89", "01-23-45-67-89", National);
        row("FR to US", "FR", "+1 (407) 555-0199", "00-1-407-555-0199", International);

        // Regions whose access code is not a plain one.
        row("RU waits for a second dial tone", "RU", "+44 20 7946 0958", "8W10-44-20-7946-0958",
            International);
        row("BR has no single access code", "BR", "+44 20 7946 0958", "+44-20-7946-0958",
            International);
        row("BR with the carrier's code set", "BR", "+44 20 7946 0958", "0021-44-20-7946-0958",
            International, "0021");

        // An access code set in place of the region's reads back as that code, not as the
        // region's own that it may begin: Brazil's "00" and a carrier's two digits.
        row("code set, country code 1 after it", "BR", "+1 559 555 0123", "00-1-559-555-0123",
            International, "00");
        row("code set, country code 43 after it", "BR", "+43 1 234 5678", "00-43-1-2345678",
            International, "00");
        row("code set, country code 212 after it", "BR", "+212 5 22 12 34 56", "00-212-5221-23456",
            International, "00");
        row("code set, written with it", "BR", "00 43 1 234 5678", "00-43-1-2345678", International,
            "00");
        row("code set, written with it after a label", "US", "Tel. 00 44 20 7946 0958",
            "00-44-20-7946-0958", International, "00");

        // What is not a number: dialed as written, less what a modem refuses.
        row("empty", "US", "", "", AsWritten);
        row("blanks", "US", "   ", "", AsWritten);
        row("words only", "US", "call me", "", AsWritten);
        row("too short", "US", "12.34", "12-34", AsWritten);
        row("too long", "US", QString(300, u'5'), QString(300, u'5').toLatin1().constData(),
            AsWritten);
        row("brackets and full stops", "US", "(12) 3.4", "12-3-4", AsWritten);
        row("shell characters", "US", "555-0199; rm -rf / `id` $(x)", "555-0199", AsWritten);
        row("unknown region", "ZZ", "(407) 555-0199", "407-555-0199", AsWritten);
        row("unknown region, global number", "ZZ", "+44 20 7946 0958", "+44-20-7946-0958",
            International);
    }
    void normalise()
    {
        QFETCH(QString, region);
        QFETCH(QString, accessCode);
        QFETCH(QString, number);
        QFETCH(QString, dialed);
        QFETCH(NumberForm, form);
        const DialingRules rules{region, accessCode};
        const ModemNumber normalised = NormaliseForModem(number, rules);
        QCOMPARE(normalised.text, dialed);
        QCOMPARE(normalised.form, form);
        // Phone list entries imported or written in this form dial the same again (the
        // dashes, which modems skip, may fall otherwise).
        QCOMPARE(NormaliseForModem(normalised.text, rules).text.remove(u'-'),
                 QString(dialed).remove(u'-'));
    }

    void missingAccessCodeIsTold()
    {
        QVERIFY(NormaliseForModem(QStringLiteral("+44 20 7946 0958"), {QStringLiteral("BR"), {}})
                    .lacksAccessCode);
        QVERIFY(!NormaliseForModem(QStringLiteral("+44 20 7946 0958"),
                                   {QStringLiteral("BR"), QStringLiteral("0021")})
                     .lacksAccessCode);
        QVERIFY(!NormaliseForModem(QStringLiteral("+44 20 7946 0958"), {QStringLiteral("US"), {}})
                     .lacksAccessCode);
    }

    void regionAccessCode_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("code");
        QTest::newRow("US") << "US"
                            << "011";
        QTest::newRow("DE") << "DE"
                            << "00";
        QTest::newRow("GB") << "GB"
                            << "00";
        QTest::newRow("FR") << "FR"
                            << "00";
        QTest::newRow("AU") << "AU"
                            << "0011";
        QTest::newRow("RU waits for a dial tone") << "RU"
                                                  << "8W10";
        QTest::newRow("BR has several") << "BR"
                                        << "";
        QTest::newRow("lower case") << "us"
                                    << "";
        QTest::newRow("no such region") << "ZZ"
                                        << "";
        QTest::newRow("non-geographic") << "001"
                                        << "";
    }
    void regionAccessCode()
    {
        QFETCH(QString, region);
        QFETCH(QString, code);
        QCOMPARE(RegionAccessCode(region), code);
        QCOMPARE(IsDialingRegion(region), region == u"US" || region == u"DE" || region == u"GB" ||
                                              region == u"FR" || region == u"AU" ||
                                              region == u"RU" || region == u"BR");
    }

    // A number given from outside (a tel: link) against the phone list's writings of it.
    void sameNumber_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("same");
        const auto row = [](const char* name, const char* region, const char* number,
                            const QString& listed, bool same) {
            QTest::newRow(name) << QString::fromLatin1(region) << QString::fromLatin1(number)
                                << listed << same;
        };
        row("national and global", "US", "+14075550199", "(407) 555-0199", true);
        row("trunk 1 and full stops", "US", "+14075550199", "1.407.555.0199", true);
        row("as the modem dials it", "US", "1-407-555-0199", "407-555-0199", true);
        row("dial prefix in the list", "US", "+14075550199", "9,(407) 555-0199", true);
        row("list padded to its field", "US", "+18005550142", "1-800-555-0142  ", true);
        row("access code", "US", "+442079460958", "011 44 20 7946 0958", true);
        row("German trunk 0", "DE", "+4930123456", "030 123456", true);
        row("British number from Germany", "DE", "+442079460958", "0044 (0)20 7946 0958", true);
        row("another number", "US", "+14075550199", "(407) 555-0198", false);
        row("same digits, other area", "US", "+14075550199", "(408) 555-0199", false);
        row("longer number holding it", "US", "+14075550199", "+44 407 555 0199", false);
        row("same extension", "US", "+14075550199;ext=12", "(407) 555-0199 x12", true);
        row("extension only in the list", "US", "+14075550199", "(407) 555-0199 x12", false);
        row("other extension", "US", "+14075550199;ext=12", "(407) 555-0199 x13", false);
        row("not read, same characters", "US", "*21#", "*21#", true);
        row("not read, other characters", "US", "*21#", "*22#", false);
        row("blank list entry", "US", "+14075550199", QString(16, u' '), false);
    }
    void sameNumber()
    {
        QFETCH(QString, region);
        QFETCH(QString, number);
        QFETCH(QString, listed);
        QFETCH(bool, same);
        QCOMPARE(SameNumberTest(number, {region, {}}).matches(listed), same);
    }

    void regionsToChooseFrom()
    {
        const QStringList regions = DialingRegions();
        QVERIFY(regions.size() > 200);
        QVERIFY(std::is_sorted(regions.cbegin(), regions.cend()));
        for (const QString& region : regions)
            QVERIFY2(IsDialingRegion(region), qPrintable(region));
        QVERIFY(regions.contains(QStringLiteral("US")));
        QVERIFY(!regions.contains(QStringLiteral("001")));
    }
};

QTEST_GUILESS_MAIN(TestModemNumber)
#include "tst_modemnumber.moc"
