#include "data/dialingrules.h"

#include "data/settings.h"
#include "testsupport.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

Q_DECLARE_METATYPE(vox::DialingRules)

namespace {

const QString kDefaultRegion = QStringLiteral("DE");

DialingRules rules(const char* region, const char* accessCode)
{
    return {QString::fromLatin1(region), QString::fromLatin1(accessCode)};
}

} // namespace

class TestDialingRules : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<DialingRules>("expected");
        const DialingRules defaults = rules("DE", "");
        QTest::newRow("as written")
            << QByteArray("[Dialing]\nInternationalAccessCode=00\nRegion=FR\n")
            << rules("FR", "00");
        QTest::newRow("edited by hand")
            << QByteArray("; the line is in the UK\r\n[Dialing]\r\nRegion = gb\r\n"
                          "InternationalAccessCode = 0011\r\n")
            << rules("GB", "0011");
        QTest::newRow("no values") << QByteArray("[Dialing]\n") << defaults;
        QTest::newRow("another section") << QByteArray("[General]\nRegion=FR\n") << defaults;
        QTest::newRow("unknown region") << QByteArray("[Dialing]\nRegion=ZZ\n") << defaults;
        QTest::newRow("non-geographic region") << QByteArray("[Dialing]\nRegion=001\n") << defaults;
        QTest::newRow("three letters") << QByteArray("[Dialing]\nRegion=USA\n") << defaults;
        QTest::newRow("a letter that raises to a region")
            << QByteArray("[Dialing]\nRegion=\xc3\x9f\n") << defaults;
        QTest::newRow("two regions") << QByteArray("[Dialing]\nRegion=US, CA\n") << defaults;
        QTest::newRow("access code with a letter")
            << QByteArray("[Dialing]\nInternationalAccessCode=0x1\nRegion=US\n") << rules("US", "");
        QTest::newRow("access code with a plus")
            << QByteArray("[Dialing]\nInternationalAccessCode=+00\nRegion=US\n") << rules("US", "");
        QTest::newRow("access code too long")
            << QByteArray("[Dialing]\nInternationalAccessCode=123456789\nRegion=US\n")
            << rules("US", "");
        QTest::newRow("access code of eight digits")
            << QByteArray("[Dialing]\nInternationalAccessCode=12345678\nRegion=US\n")
            << rules("US", "12345678");
        QTest::newRow("binary garbage") << QByteArray("\x00\xff\x01[=\n=\x80\n[", 10) << defaults;
        QTest::newRow("empty file") << QByteArray() << defaults;
        QTest::newRow("oversized")
            << QByteArray("[Dialing]\nRegion=FR\n") + QByteArray(70 * 1024, ';') << defaults;
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(DialingRules, expected);
        test::TempWorkDir dir;
        writeFile(kDialingRulesFile, file);
        QCOMPARE(ReadDialingRules(kDefaultRegion), expected);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{kDialingRulesFile});
        QCOMPARE(readFile(kDialingRulesFile), file); // reading never writes
    }

    void readsNothingThatIsNotAFile()
    {
        test::TempWorkDir dir;
        QCOMPARE(ReadDialingRules(kDefaultRegion), rules("DE", ""));
        QVERIFY(QDir(dir.path()).isEmpty()); // not created by reading
        QVERIFY(QDir().mkdir(kDialingRulesFile));
        QCOMPARE(ReadDialingRules(QStringLiteral("FR")), rules("FR", ""));
        QVERIFY(QDir().rmdir(kDialingRulesFile));
        // A FIFO would keep a reader waiting for a writer that never comes.
        QCOMPARE(mkfifo(QFile::encodeName(kDialingRulesFile).constData(), 0600), 0);
        QCOMPARE(ReadDialingRules(kDefaultRegion), rules("DE", ""));
    }

    // The file is what QSettings itself writes for the same values, and reads back as saved;
    // "voxtal.ini" is not touched.
    void saveRoundTrip_data()
    {
        QTest::addColumn<DialingRules>("saved");
        QTest::newRow("region only") << rules("US", "");
        QTest::newRow("with an access code") << rules("GB", "0011");
    }
    void saveRoundTrip()
    {
        QFETCH(DialingRules, saved);
        test::TempWorkDir dir;
        Settings settings;
        settings.DialPrefix = QStringLiteral("9");
        QString stamp;
        QVERIFY(SaveSettings(settings, stamp));
        const QByteArray oldSettings = readFile(kSettingsFile);

        QVERIFY(SaveDialingRules(saved));
        QCOMPARE(ReadDialingRules(kDefaultRegion), saved);
        QCOMPARE(readFile(kSettingsFile), oldSettings);

        const QString byQt = dir.filePath(QStringLiteral("qsettings.ini"));
        {
            QSettings qt(byQt, QSettings::IniFormat);
            qt.setValue(QStringLiteral("Dialing/Region"), saved.region);
            qt.setValue(QStringLiteral("Dialing/InternationalAccessCode"),
                        saved.internationalAccessCode);
        }
        QCOMPARE(readFile(kDialingRulesFile), readFile(byQt));
    }

    void savesOnlyWhatReadsBack()
    {
        test::TempWorkDir dir;
        QVERIFY(SaveDialingRules({QStringLiteral("US\nRegion=FR"), QStringLiteral("00\n[x]")}));
        QCOMPARE(readFile(kDialingRulesFile),
                 QByteArray("[Dialing]\nInternationalAccessCode=\nRegion=\n"));
        QCOMPARE(ReadDialingRules(kDefaultRegion), rules("DE", ""));
    }

    void localeRegion_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("region");
        QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "DE";
        QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << "GB";
        QTest::newRow("fr_CA") << QLocale(QStringLiteral("fr_CA")) << "CA";
        QTest::newRow("C") << QLocale::c() << "US";
        QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << "US";
        QTest::newRow("the world") << QLocale(QLocale::English, QLocale::World) << "US";
    }
    void localeRegion()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, region);
        QCOMPARE(LocaleRegion(locale), region);
    }
};

QTEST_GUILESS_MAIN(TestDialingRules)
#include "tst_dialingrules.moc"
