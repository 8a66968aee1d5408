/*
 * Checks which entries the phone list shows after a start: the hand-typed list, the list stored by
 * the last Cardfile import, or a fresh import. Before each test a temporary directory gets a
 * stored list and a Cardfile that hold different entries, so the line on show tells which source
 * was used. A Start is then built from chosen settings, and the loading happens in its
 * constructor; the tests look at the fake window, the message boxes and the files left behind. The
 * saved stamp, set against the Cardfile's present one, steers the Cardfile cases.
 */
#include "ui/phonelist/listsource.h"

#include "common/messages.h"
#include "data/cardfile.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "ui/session/session.h"

#include "cardfilebuilder.h"
#include "fakedialerwindowlink.h"
#include "widgettestsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using namespace vox;
using vox::test::CardfileBuilder;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

const PhoneEntry kStored{QStringLiteral("Typed By Hand"), QStringLiteral("555-0000")};
const PhoneEntry kCard{QStringLiteral("Smith, John"), QStringLiteral("555-1234")};

// One start of the program in the working directory: the settings as the file has them,
// then the phone list source loaded into a fresh main window.
struct Start
{
    // Session takes pointers to the two fakes and the window takes the session, so the members
    // must stay in this order: each is built before, and destroyed after, what uses it.
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock}};
    test::FakeDialerWindowLink dialer{session};
    QString caption;

    explicit Start(const Settings& settings)
    {
        session.settings() = settings;
        // Set before the load, because the caption is captured while LoadPhoneListSource runs; a
        // handler set afterwards would leave it empty.
        dialer.onShowListSource = [this] { caption = ListSourceCaption(session.settings()); };
        LoadPhoneListSource(session, dialer, nullptr);
    }
};

// With a stored list present, whether savedStamp equals FileStamp(path) decides between showing
// that list and importing, so callers pass the current stamp for an unchanged file and another
// value for a changed one.
Settings cardfileSettings(const QString& path, const QString& savedStamp)
{
    Settings settings;
    settings.ListSource = kListSourceCardfile;
    settings.CardfilePath = path;
    settings.CardfileName = QFileInfo(path).fileName();
    settings.SavedCardfileStamp = savedStamp;
    return settings;
}

QString cardfilePath()
{
    return QDir::current().filePath(QStringLiteral("phone.crd"));
}

} // namespace

class TestListSource : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<test::TempWorkDir>();
        writeFile(kPhoneListFile, EncodePhoneEntry(kStored));
        writeFile(cardfilePath(), CardfileBuilder().card("Smith, John 555-1234").bytes());
    }
    void cleanup() { m_dir.reset(); }

    void manualList()
    {
        Settings settings; // typed by hand
        // The path is set but ListSource is left at its default, so a Cardfile lying ready must
        // not be read.
        settings.CardfilePath = cardfilePath();
        Start start(settings);

        QCOMPARE(start.caption, QStringLiteral("MANUAL PHONE LIST"));
        QVERIFY(PhoneListEditable(start.session.settings()));
        QCOMPARE(start.dialer.lines(), QStringList({PhoneListLine(kStored, false)}));
        QVERIFY(!test::fileExists(kSettingsFile));
    }

    void unchangedCardfileShowsTheStoredList()
    {
        Start start(cardfileSettings(cardfilePath(), FileStamp(cardfilePath())));

        QCOMPARE(start.caption, QStringLiteral("PHONE LIST FOR ") + cardfilePath().toUpper());
        QVERIFY(!PhoneListEditable(start.session.settings()));
        QCOMPARE(start.dialer.lines(), QStringList({PhoneListLine(kStored, false)}));
        QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(kStored));
        QCOMPARE(start.session.run().CardfileStamp, FileStamp(cardfilePath()));
        QVERIFY(!test::fileExists(kSettingsFile));
        QVERIFY(start.messages.shown.isEmpty());
    }

    // The stored list deleted since the last import: the unchanged Cardfile gives it again.
    void lostListIsImportedAgain()
    {
        QVERIFY(QFile::remove(kPhoneListFile));
        Start start(cardfileSettings(cardfilePath(), FileStamp(cardfilePath())));

        QCOMPARE(start.dialer.lines(), QStringList({PhoneListLine(kCard, false)}));
        QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(kCard));
        QVERIFY(start.messages.shown.isEmpty());
    }

    void changedCardfileIsImportedAgain()
    {
        Start start(cardfileSettings(cardfilePath(), kDefaultCardfileStamp));

        QCOMPARE(start.dialer.lines(), QStringList({PhoneListLine(kCard, false)}));
        QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(kCard));
        QVERIFY(start.session.run().ImportOk);
        // Read back from disk into fresh settings, so this proves the new stamp was written to the
        // file and not just held in the session.
        Settings saved;
        ReadSettings(saved);
        QCOMPARE(saved.SavedCardfileStamp, FileStamp(cardfilePath())); // not imported again
        QVERIFY(start.messages.shown.isEmpty());
    }

    // A Cardfile that is gone, or refused, is reported at the first start, which shows the
    // list the last import stored; the saved stamp keeps the next start quiet.
    void refusedCardfileIsReportedOnce_data()
    {
        QTest::addColumn<QByteArray>("cardfile"); // null: the file is gone
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << QByteArray() << kCardfileMissingText; // + the path
        // A file of exactly kCardfileSizeLimit is already refused.
        QTest::newRow("too large")
            << CardfileBuilder().bytesOfSize(kCardfileSizeLimit) << kCardfileTooLargeText;
        QTest::newRow("another kind of file")
            << QByteArray("Smith, John 555-1234\r\n") << kCardfileForeignText;
    }
    void refusedCardfileIsReportedOnce()
    {
        QFETCH(QByteArray, cardfile);
        QFETCH(QString, text);
        // Null and empty differ here: only the null array of the first row means no file, and only
        // that message ends with the path.
        if (cardfile.isNull())
            text += cardfilePath();
        // Taken while the original Cardfile still exists. With the suffix added it cannot equal
        // that file's stamp, so the first start has to look at the Cardfile.
        const QString stampBefore = FileStamp(cardfilePath());
        if (cardfile.isNull())
            QVERIFY(QFile::remove(cardfilePath()));
        else
            writeFile(cardfilePath(), cardfile);
        const Settings settings = cardfileSettings(cardfilePath(), stampBefore + "changed");

        {
            Start first(settings);
            QCOMPARE(first.messages.shown.size(), 1);
            QCOMPARE(first.messages.shown.first().style, MessageStyle::Stop);
            QCOMPARE(first.messages.shown.first().title, kCardfileFailureTitle);
            QCOMPARE(first.messages.shown.first().text, text);
            QVERIFY(!first.session.run().ImportOk);
            QCOMPARE(first.dialer.lines(), QStringList({PhoneListLine(kStored, false)}));
            QVERIFY(!PhoneListEditable(first.session.settings()));
            QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(kStored));
        }

        Settings saved;
        ReadSettings(saved);
        // Starts from what the first start wrote to the settings file, not from the settings it
        // was given.
        Start second(saved);
        QVERIFY(second.messages.shown.isEmpty());
        QCOMPARE(second.dialer.lines(), QStringList({PhoneListLine(kStored, false)}));
        QVERIFY(!QFile::exists(kCardfileLinesFile));
    }

private:
    std::unique_ptr<test::TempWorkDir> m_dir;
};

QTEST_MAIN(TestListSource)
#include "tst_listsource.moc"
