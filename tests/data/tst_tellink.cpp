#include "data/modemnumber.h"
#include "data/tellink.h"

#include <QtTest>

using namespace vox;

Q_DECLARE_METATYPE(vox::TelLinkError)

class TestTelLink : public QObject
{
    Q_OBJECT

private slots:
    void accepted_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("linkNumber");
        QTest::addColumn<QString>("dialedInUs");
        // The link; its number, extension and context; what it dials; and that normalised
        // for a line in the US.
        const auto row = [](const char* name, const char* uri, const char* number,
                            const char* extension, const char* context, const char* linkNumber,
                            const char* dialedInUs) {
            QTest::newRow(name) << QString::fromLatin1(uri) << QString::fromLatin1(number)
                                << QString::fromLatin1(extension) << QString::fromLatin1(context)
                                << QString::fromLatin1(linkNumber)
                                << QString::fromLatin1(dialedInUs);
        };
        row("global, dashes", "tel:+1-800-555-0142", "+18005550142", "", "", "+18005550142",
            "1-800-555-0142");
        row("scheme in capitals, full stops", "TEL:+1.800.555.0142", "+18005550142", "", "",
            "+18005550142", "1-800-555-0142");
        row("brackets", "Tel:+44-(20)-7946-0958", "+442079460958", "", "", "+442079460958",
            "011-44-20-7946-0958");
        row("extension", "tel:+1-800-555-0142;ext=77", "+18005550142", "77", "",
            "+18005550142;ext=77", "1-800-555-0142,77");
        row("extension with separators, name in capitals", "tel:+1-800-555-0142;EXT=7-7",
            "+18005550142", "77", "", "+18005550142;ext=77", "1-800-555-0142,77");
        row("local in a global context", "tel:555-0199;phone-context=+1-407", "5550199", "",
            "+1407", "+14075550199", "1-407-555-0199");
        row("local in a domain", "tel:7042;Phone-Context=Example.COM", "7042", "", "example.com",
            "7042", "7042");
        row("local without a context", "tel:555-0199", "5550199", "", "", "5550199", "5550199");
        row("service code keeps its context apart", "tel:*21%23;phone-context=+49", "*21#", "",
            "+49", "*21#", "*21#");
        row("percent-encoded plus", "tel:%2B1-800-555-0142", "+18005550142", "", "", "+18005550142",
            "1-800-555-0142");
        row("subaddress and unknown parameters",
            "tel:+1-800-555-0142;isub=1411;x-carrier=a.b_c;flag", "+18005550142", "", "",
            "+18005550142", "1-800-555-0142");
    }
    void accepted()
    {
        QFETCH(QString, uri);
        QFETCH(QString, number);
        QFETCH(QString, extension);
        QFETCH(QString, context);
        QFETCH(QString, linkNumber);
        QFETCH(QString, dialedInUs);
        const TelLinkResult result = ParseTelLink(uri);
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QVERIFY(result.reason.isEmpty());
        QCOMPARE(result.link.number, number);
        QCOMPARE(result.link.extension, extension);
        QCOMPARE(result.link.phoneContext, context);
        QCOMPARE(TelLinkNumber(result.link), linkNumber);
        QCOMPARE(NormaliseForModem(TelLinkNumber(result.link), {QStringLiteral("US"), {}}).text,
                 dialedInUs);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<TelLinkError>("error");
        using E = TelLinkError;
        QTest::newRow("empty") << "" << E::NotATelLink;
        QTest::newRow("a bare number") << "+1-800-555-0142" << E::NotATelLink;
        QTest::newRow("another scheme") << "sip:alice@example.com" << E::NotATelLink;
        QTest::newRow("tel: inside a web address")
            << "https://example.com/tel:+18005550142" << E::NotATelLink;
        QTest::newRow("tel: alone") << "tel:" << E::NoNumber;
        QTest::newRow("a plus alone") << "tel:+" << E::NoNumber;
        QTest::newRow("separators only") << "tel:-.()" << E::NoNumber;
        QTest::newRow("parameters only") << "tel:;ext=1" << E::NoNumber;
        QTest::newRow("10,000 characters") << "tel:+" + QString(10000, u'1') << E::TooLong;
        QTest::newRow("letters") << "tel:+1-800-FLOWERS" << E::BadCharacter;
        QTest::newRow("hexadecimal local digits")
            << "tel:7A42;phone-context=example.com" << E::BadCharacter;
        QTest::newRow("a space") << "tel:+1 800 555 0142" << E::BadCharacter;
        QTest::newRow("line feed") << "tel:+1-800-555-0142\n" << E::BadCharacter;
        QTest::newRow("escaped line feed") << "tel:+1-800-555-0142%0A" << E::BadCharacter;
        QTest::newRow("escaped NUL") << "tel:+1-800%00" << E::BadCharacter;
        QTest::newRow("not ASCII")
            << QStringLiteral(u"tel:+1-800-555-0142\u00e9") << E::BadCharacter;
        QTest::newRow("escaped UTF-8") << "tel:+1-800-555-0142%C3%A9" << E::BadCharacter;
        QTest::newRow("backquotes") << "tel:+1-800`id`" << E::BadCharacter;
        QTest::newRow("command substitution in a parameter")
            << "tel:+1-800-555-0142;x=$(rm)" << E::BadCharacter;
        QTest::newRow("pipe") << "tel:+18005550142|sh" << E::BadCharacter;
        QTest::newRow("ampersand") << "tel:+18005550142&" << E::BadCharacter;
        QTest::newRow("escaped semicolon in the extension")
            << "tel:+18005550142;ext=1%3B2" << E::BadCharacter;
        QTest::newRow("percent at the end") << "tel:+1-800%" << E::BadPercentEncoding;
        QTest::newRow("percent and one digit") << "tel:+1-800%2" << E::BadPercentEncoding;
        QTest::newRow("percent and no hexadecimal") << "tel:+1-800%zz" << E::BadPercentEncoding;
        QTest::newRow("empty extension") << "tel:+18005550142;ext=" << E::BadParameter;
        QTest::newRow("extension without value") << "tel:+18005550142;ext" << E::BadParameter;
        QTest::newRow("extension twice") << "tel:+18005550142;ext=1;ext=2" << E::BadParameter;
        QTest::newRow("empty parameter") << "tel:+18005550142;;ext=1" << E::BadParameter;
        QTest::newRow("trailing semicolon") << "tel:+18005550142;" << E::BadParameter;
        QTest::newRow("context not a domain")
            << "tel:5550199;phone-context=-bad-.com" << E::BadParameter;
        QTest::newRow("context a plus alone") << "tel:5550199;phone-context=+" << E::BadParameter;
    }
    void refused()
    {
        QFETCH(QString, uri);
        QFETCH(TelLinkError, error);
        const TelLinkResult result = ParseTelLink(uri);
        QCOMPARE(result.error, error);
        QVERIFY(!result.ok());
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(result.link, TelLink{});
    }

    // The box names what is wrong without showing anything that could garble it.
    void reasons_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("reason");
        QTest::newRow("letter")
            << "tel:+1-800-FLOWERS"
            << "The telephone link holds the letter \"F\", which is not part of a telephone "
               "number.";
        QTest::newRow("control character")
            << "tel:+1%1B[2J"
            << "The telephone link holds a control character, which is not part of a telephone "
               "number.";
        QTest::newRow("shell character")
            << "tel:+1-800;x=$(rm)"
            << "The telephone link holds the character \"$\", which is not part of a telephone "
               "number.";
        QTest::newRow("too long")
            << "tel:" + QString(300, u'1')
            << "The telephone link is longer than 256 characters, which no telephone number is.";
        QTest::newRow("other scheme")
            << "mailto:a@example.com"
            << "This is not a telephone link: a telephone link begins with \"tel:\".";
        QTest::newRow("extension twice") << "tel:+1;ext=1;Ext=2"
                                         << "The telephone link gives its \"ext\" part twice.";
    }
    void reasons()
    {
        QFETCH(QString, uri);
        QFETCH(QString, reason);
        QCOMPARE(ParseTelLink(uri).reason, reason);
    }
};

QTEST_GUILESS_MAIN(TestTelLink)
#include "tst_tellink.moc"
