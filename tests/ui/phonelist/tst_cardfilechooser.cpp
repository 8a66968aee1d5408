#include "ui/phonelist/cardfilechooser.h"

#include "common/messages.h"
#include "data/cardfile.h"
#include "data/phonelist.h"
#include "ui/phonelist/listsource.h"
#include "ui/session/session.h"

#include "cardfilebuilder.h"
#include "fakedialerwindowlink.h"
#include "widgettestsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QtTest>

using namespace vox;
using vox::test::CardfileBuilder;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

const QByteArray kOldList =
    EncodePhoneEntry({QStringLiteral("Typed By Hand"), QStringLiteral("555-0000")});
const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 128);

// A folder of Cardfiles beside the working directory, and the chooser opened on it.
struct Chooser
{
    test::TempWorkDir work;
    QTemporaryDir cards;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock}};
    test::FakeDialerWindowLink dialer{session};
    QString caption;
    std::unique_ptr<CardfileChooser> chooser;

    Chooser()
    {
        writeFile(cards.filePath(QStringLiteral("phone.crd")), CardfileBuilder()
                                                                   .card("Smith, John 555-1234")
                                                                   .card("Dentist")
                                                                   .card("Adams 555-0001")
                                                                   .bytes());
        writeFile(cards.filePath(QStringLiteral("BIG.CRD")),
                  CardfileBuilder().card("Big 555-9999").bytesOfSize(kCardfileSizeLimit));
        writeFile(cards.filePath(QStringLiteral("notes.txt")), "not a Cardfile");
        writeFile(cards.filePath(QStringLiteral("letter.crd")), "Dear John, call 555-1234");
        QDir(cards.path()).mkdir(QStringLiteral("old"));
        writeFile(cards.filePath(QStringLiteral("old/Phone1.Crd")), CardfileBuilder().bytes());

        writeFile(kPhoneListFile, kOldList);
        dialer.refillPhoneList();
        dialer.showEntryCount();
        dialer.onShowListSource = [this] { caption = ListSourceCaption(session.settings()); };
        chooser = std::make_unique<CardfileChooser>(session, dialer, nullptr, cards.path());
        chooser->show();
    }

    template <typename T> T* control(const char* name)
    {
        return chooser->findChild<T*>(QLatin1String(name));
    }
    QLabel* label1() { return control<QLabel>("Label1"); }
    QPushButton* ok() { return control<QPushButton>("CmndOK"); }
    QListView* fileSel() { return control<QListView>("FileSel"); }

    // The file list once its directory is read (the model reads it in the background).
    QStringList listedFiles()
    {
        auto* model = static_cast<QFileSystemModel*>(fileSel()->model());
        const QModelIndex root = fileSel()->rootIndex();
        if (!QTest::qWaitFor([&] { return model->rowCount(root) > 0; }))
            return {};
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row)
            names << model->fileName(model->index(row, 0, root));
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    void clickFile(const QString& name)
    {
        listedFiles();
        auto* model = static_cast<QFileSystemModel*>(fileSel()->model());
        const QModelIndex file = model->index(QDir(chooser->directoryPath()).filePath(name));
        QVERIFY(file.isValid());
        fileSel()->doItemsLayout();
        QTest::mouseClick(fileSel()->viewport(), Qt::LeftButton, {},
                          fileSel()->visualRect(file).center());
        QCOMPARE(session.settings().CardfileName, name);
    }
};

} // namespace

class TestCardfileChooser : public QObject
{
    Q_OBJECT

private slots:
    void openingState()
    {
        Chooser c;
        QCOMPARE(c.chooser->windowTitle(), QStringLiteral("Select Cardfile"));
        QVERIFY(c.chooser->isModal());
        QVERIFY(!c.ok()->isEnabled());
        QCOMPARE(c.label1()->text(), QString());
        QCOMPARE(c.label1()->palette().color(QPalette::Window), kWhite);
        QCOMPARE(c.chooser->directoryPath(), c.cards.path());
        QCOMPARE(c.listedFiles(), QStringList({"BIG.CRD", "letter.crd", "phone.crd"}));
        QCOMPARE(c.control<QComboBox>("DriveSel")->currentText(),
                 QStorageInfo(c.cards.path()).rootPath());
        QCOMPARE(c.control<QLabel>("Label2")->text(), QStringLiteral("Selected Cardfile "));
        QCOMPARE(QApplication::focusWidget(), c.control<QWidget>("CmndCancel"));
    }

    void fileClick()
    {
        Chooser c;
        c.clickFile(QStringLiteral("phone.crd"));

        const QString path = c.chooser->directoryPath() + QStringLiteral("/phone.crd");
        QCOMPARE(c.session.settings().CardfilePath, path);
        QCOMPARE(c.label1()->text(), path);
        QCOMPARE(c.label1()->palette().color(QPalette::Window), kLightYellow);
        QVERIFY(c.ok()->isEnabled());

        c.clickFile(QStringLiteral("BIG.CRD"));
        QCOMPARE(c.label1()->text(), c.chooser->directoryPath() + QStringLiteral("/BIG.CRD"));
        QCOMPARE(c.label1()->palette().color(QPalette::Window), kLightYellow);
    }

    // From the keyboard alone: Tab into the file list shows a file as current, and the
    // first arrow key chooses that file, even when it is the folder's only Cardfile.
    void arrowKeyChoosesTheCurrentFile()
    {
        Chooser c;
        c.chooser->setDirectoryPath(c.cards.filePath(QStringLiteral("old")));
        QTRY_COMPARE(c.fileSel()->model()->rowCount(c.fileSel()->rootIndex()), 1);
        QApplication::setActiveWindow(c.chooser.get());
        c.fileSel()->setFocus(Qt::TabFocusReason);
        QVERIFY(c.fileSel()->currentIndex().isValid());
        QVERIFY(!c.ok()->isEnabled());

        QTest::keyClick(c.fileSel(), Qt::Key_Down);
        QCOMPARE(c.session.settings().CardfileName, QStringLiteral("Phone1.Crd"));
        QVERIFY(c.ok()->isEnabled());
    }

    void fileListFollowsTheDirectory()
    {
        Chooser c;
        auto* dirSel = c.control<QTreeView>("DirSeL");
        auto* directories = static_cast<QFileSystemModel*>(dirSel->model());
        QCOMPARE(directories->filePath(dirSel->currentIndex()), c.chooser->directoryPath());

        dirSel->setCurrentIndex(directories->index(c.cards.filePath(QStringLiteral("old"))));

        QCOMPARE(c.chooser->directoryPath(), c.cards.filePath(QStringLiteral("old")));
        QCOMPARE(c.listedFiles(), QStringList({"Phone1.Crd"}));
        c.clickFile(QStringLiteral("Phone1.Crd"));
        QCOMPARE(c.session.settings().CardfilePath,
                 c.cards.filePath(QStringLiteral("old/Phone1.Crd")));
    }

    void driveChangeShowsItsRoot()
    {
        Chooser c;
        auto* drives = c.control<QComboBox>("DriveSel");
        const int root = drives->findText(QStringLiteral("/"));
        QVERIFY(root >= 0);
        drives->setCurrentIndex(-1);
        drives->setCurrentIndex(root);
        QCOMPARE(c.chooser->directoryPath(), QStringLiteral("/"));
    }

    void okImportsTheCardfile_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::newRow("by name") << false;
        QTest::newRow("by number") << true;
    }
    void okImportsTheCardfile()
    {
        QFETCH(bool, sortByNumber);
        Chooser c;
        c.session.run().SortByNumber = sortByNumber;
        c.clickFile(QStringLiteral("phone.crd"));
        const QString path = c.session.settings().CardfilePath;

        c.ok()->click();

        QCOMPARE(c.chooser->result(), int(QDialog::Accepted));
        QVERIFY(!c.chooser->isVisible());
        QVERIFY(c.messages.shown.isEmpty());
        QCOMPARE(c.caption, QStringLiteral("PHONE LIST FOR ") + path.toUpper());
        QVERIFY(!PhoneListEditable(c.session.settings()));
        const PhoneEntry smith{QStringLiteral("Smith, John"), QStringLiteral("555-1234")};
        const PhoneEntry adams{QStringLiteral("Adams"), QStringLiteral("555-0001")};
        // Both orders put Adams first.
        QCOMPARE(c.dialer.lines(), QStringList({PhoneListLine(adams, sortByNumber),
                                                PhoneListLine(smith, sortByNumber)}));
        QCOMPARE(c.dialer.entryCount, 2);
        QCOMPARE(readFile(kPhoneListFile), EncodePhoneEntry(smith) + EncodePhoneEntry(adams));
        Settings saved;
        ReadSettings(saved);
        QCOMPARE(saved.ListSource, kListSourceCardfile);
        QCOMPARE(saved.CardfilePath, path);
        QCOMPARE(saved.CardfileName, QStringLiteral("phone.crd"));
        QCOMPARE(saved.SavedCardfileStamp, FileStamp(path));
        QVERIFY(c.session.run().ImportOk);
    }

    // A refused file keeps the chooser open and changes nothing, in memory or on disk: after
    // Cancel, the next settings save (of the dial prefix, say) and the next start still have
    // the list typed by hand.
    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("too large") << "BIG.CRD" << kCardfileTooLargeText;
        QTest::newRow("not a Cardfile") << "letter.crd" << kCardfileForeignText;
    }
    void refusedFileChangesNothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        Chooser c;
        const Settings asOpened = c.session.settings();
        c.clickFile(file);

        c.ok()->click();

        QCOMPARE(c.messages.shown.size(), 1);
        QCOMPARE(c.messages.shown.first().style, MessageStyle::Stop);
        QCOMPARE(c.messages.shown.first().title, QStringLiteral("CARDFILE READ FAILURE"));
        QCOMPARE(c.messages.shown.first().text, text);
        QVERIFY(c.chooser->isVisible());
        QVERIFY(!c.session.run().ImportOk);
        QCOMPARE(c.dialer.lines(),
                 QStringList({PhoneListLine({"Typed By Hand", "555-0000"}, false)}));
        QCOMPARE(readFile(kPhoneListFile), kOldList);
        QCOMPARE(c.dialer.listSourceShown, 0);
        QVERIFY(!test::fileExists(kSettingsFile));
        QVERIFY(!test::fileExists(kCardfileIndexFile));

        c.control<QPushButton>("CmndCancel")->click();
        QCOMPARE(c.session.settings(), asOpened);
        c.session.settings().DialPrefix = QStringLiteral("9,");
        QVERIFY(c.session.saveSettings(nullptr));

        Settings saved;
        ReadSettings(saved);
        QCOMPARE(saved.ListSource, kListSourceManual);
        QCOMPARE(saved.CardfilePath, asOpened.CardfilePath);
        test::RecordingMessageBoxes nextMessages;
        Session next{{&nextMessages, &c.clock}};
        next.settings() = saved;
        test::FakeDialerWindowLink nextDialer{next};
        LoadPhoneListSource(next, nextDialer, nullptr);
        QCOMPARE(ListSourceCaption(next.settings()), QStringLiteral("MANUAL PHONE LIST"));
        QVERIFY(PhoneListEditable(next.settings()));
        QCOMPARE(nextDialer.lines(), c.dialer.lines());
        QVERIFY(nextMessages.shown.isEmpty());
    }

    void cancelKeepsTheClickedFile()
    {
        Chooser c;
        c.clickFile(QStringLiteral("phone.crd"));

        c.control<QPushButton>("CmndCancel")->click();

        QCOMPARE(c.chooser->result(), int(QDialog::Rejected));
        QVERIFY(!c.chooser->isVisible());
        QCOMPARE(c.session.settings().CardfilePath, c.chooser->directoryPath() + "/phone.crd");
        QCOMPARE(c.session.settings().CardfileName, QStringLiteral("phone.crd"));
        QCOMPARE(c.session.settings().ListSource, kListSourceManual);
        QCOMPARE(c.dialer.phoneListCount(), 1);
        QCOMPARE(c.dialer.listSourceShown, 0);
        QCOMPARE(readFile(kPhoneListFile), kOldList);
        QVERIFY(!test::fileExists(kSettingsFile));
    }
};

QTEST_MAIN(TestCardfileChooser)
#include "tst_cardfilechooser.moc"
