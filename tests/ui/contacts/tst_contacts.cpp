#include "common/controlprops.h"
#include "common/fileresult.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "data/vcardreader.h"
#include "ui/contacts/contactexport.h"
#include "ui/contacts/contactimportdialog.h"
#include "ui/contacts/contactimporter.h"
#include "ui/contacts/vcarddroptarget.h"
#include "ui/help/helpcontexts.h"
#include "ui/session/exportfile.h"
#include "ui/session/session.h"

#include "widgettestsupport.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

// The dialing rules file is read from the working directory: every run dials from the US.
const QByteArray kUsRules("[Dialing]\r\nRegion=US\r\n");

const QByteArray kCards("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Smith\r\n"
                        "TEL;TYPE=CELL:(407) 555-0101\r\nTEL;TYPE=HOME:407.555.0102\r\n"
                        "TEL;TYPE=WORK,FAX:407 555 0103\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo Li\r\nTEL:555-0100\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No Number\r\nEND:VCARD\r\n");

QByteArray record(const char* name, const char* number)
{
    return EncodePhoneEntry({QString::fromUtf8(name), QString::fromUtf8(number)});
}

// A run of the dialer's import and export with recorded boxes and file dialogs, in a fresh
// working directory that holds a phone list of one entry.
struct Run
{
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 3, 5), QTime(14, 35))};
    test::ScriptedFileChooser files;
    Session session{Services{&messages, &clock}};
    QWidget window;
    ContactImporter importer{session, files, &window};
    const QByteArray oldList = record("Bo Li", "555-0100");

    Run()
    {
        writeFile(kDialingRulesFile, kUsRules);
        writeFile(kPhoneListFile, oldList);
        writeFile(QStringLiteral("cards.vcf"), kCards);
        window.show();
    }

    ContactImportDialog* waitForPreview()
    {
        if (!QTest::qWaitFor([this] { return importer.previewDialog() != nullptr; }))
            return nullptr;
        return importer.previewDialog();
    }
};

template <typename T> T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QStringList column(QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

QByteArray manyCards(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller " + QByteArray::number(i) +
                 "\r\nTEL;TYPE=CELL:+1 407 555 " + QByteArray::number(1000 + i % 9000) +
                 "\r\nTEL;TYPE=HOME:+44 20 7946 " + QByteArray::number(1000 + i % 9000) +
                 "\r\nEND:VCARD\r\n";
    return bytes;
}

std::unique_ptr<QMimeData> filesMime(const QStringList& paths)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    mime->setUrls(urls);
    return mime;
}

} // namespace

class TestContacts : public QObject
{
    Q_OBJECT

private slots:
    // The preview lists the entries to add and the numbers skipped with their reasons; Add
    // writes the list's records first, then the new ones, and asks for the list to be shown
    // again.
    void importAddsAfterThePreview()
    {
        Run run;
        run.files.answers << QStringLiteral("cards.vcf");
        QSignalSpy changed(&run.importer, &ContactImporter::phoneListChanged);
        QSignalSpy busy(&run.importer, &ContactImporter::busyChanged);
        run.importer.chooseAndImport();
        QCOMPARE(run.files.asked.size(), 1);
        QVERIFY(!run.files.asked[0].save);
        QVERIFY(run.files.asked[0].filter.contains(QStringLiteral("*.vcf")));

        ContactImportDialog* preview = run.waitForPreview();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        auto* added = control<QTableView>(preview, "AddedList");
        QCOMPARE(column(added, 0), (QStringList{"Ana Smith (cell)", "Ana Smith (home)"}));
        QCOMPARE(column(added, 1), (QStringList{"407-555-0101", "407-555-0102"}));
        auto* skipped = control<QTableView>(preview, "SkippedList");
        QCOMPARE(column(skipped, 0), (QStringList{"Ana Smith", "Bo Li", "No Number"}));
        QCOMPARE(column(skipped, 2),
                 (QStringList{"Fax number", "Already in the phone list", "No telephone number"}));
        QCOMPARE(control<QLabel>(preview, "LblSummary")->text(),
                 QStringLiteral("cards.vcf holds 3 cards. 2 entries will be added to the phone "
                                "list; 3 are skipped."));
        QVERIFY(readFile(kPhoneListFile) == run.oldList);

        control<QPushButton>(preview, "CmndAdd")->click();
        QCOMPARE(readFile(kPhoneListFile), run.oldList +
                                               record("Ana Smith (cell)", "407-555-0101") +
                                               record("Ana Smith (home)", "407-555-0102"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(run.messages.shown.isEmpty());
        QVERIFY(!run.importer.isBusy());
        QCOMPARE(busy.size(), 2);
    }

    void cancelChangesNothing()
    {
        Run run;
        QSignalSpy changed(&run.importer, &ContactImporter::phoneListChanged);
        run.importer.importFile(QStringLiteral("cards.vcf"));
        ContactImportDialog* preview = run.waitForPreview();
        QVERIFY(preview);
        control<QPushButton>(preview, "CmndCancel")->click();
        QCOMPARE(readFile(kPhoneListFile), run.oldList);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!run.importer.isBusy());
    }

    // The list changed between the preview and Add (the editor added an entry): both are
    // kept, and what is there already is not added twice.
    void addKeepsWhatTheListHoldsByNow()
    {
        Run run;
        run.importer.importFile(QStringLiteral("cards.vcf"));
        ContactImportDialog* preview = run.waitForPreview();
        QVERIFY(preview);
        const QByteArray meanwhile =
            run.oldList + record("Cy", "555-0199") + record("Ana Smith (home)", "407-555-0102");
        writeFile(kPhoneListFile, meanwhile);
        control<QPushButton>(preview, "CmndAdd")->click();
        QCOMPARE(readFile(kPhoneListFile), meanwhile + record("Ana Smith (cell)", "407-555-0101"));
    }

    void refusals_data()
    {
        QTest::addColumn<qint16>("listSource");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cardfile list")
            << kListSourceCardfile << "cards.vcf" << kCards << int(MessageStyle::Exclamation)
            << kImportTitle << kCardfileListText;
        QTest::newRow("not a vCard")
            << kListSourceManual << "list.csv" << QByteArray("Name,Number\r\nAna,555-0100\r\n")
            << int(MessageStyle::Exclamation) << kImportTitle
            << kNotVCardText.arg(QStringLiteral("list.csv"));
        QTest::newRow("a photo") << kListSourceManual << "photo.vcf" << QByteArray(300000, '\xff')
                                 << int(MessageStyle::Exclamation) << kImportTitle
                                 << kNotVCardText.arg(QStringLiteral("photo.vcf"));
        QTest::newRow("missing") << kListSourceManual << "gone.vcf" << QByteArray()
                                 << int(MessageStyle::Stop) << kFileErrorTitle << QString();
        QTest::newRow("a pipe") << kListSourceManual << "pipe.vcf" << QByteArray()
                                << int(MessageStyle::Stop) << kFileErrorTitle
                                << FileResult::failure("pipe.vcf", kNotAFileReason).message();
        QTest::newRow("a folder") << kListSourceManual << "folder.vcf" << QByteArray()
                                  << int(MessageStyle::Stop) << kFileErrorTitle
                                  << FileResult::failure("folder.vcf", kNotAFileReason).message();
    }

    // Each refusal is one box; the list stays as it was and no preview opens.
    void refusals()
    {
        QFETCH(qint16, listSource);
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        Run run;
        run.session.settings().ListSource = listSource;
        if (path == QLatin1String("pipe.vcf"))
            QCOMPARE(mkfifo("pipe.vcf", 0600), 0);
        else if (path == QLatin1String("folder.vcf"))
            QVERIFY(QDir().mkdir(path));
        else if (path != QLatin1String("gone.vcf"))
            writeFile(path, bytes);
        run.importer.importFile(path);
        QVERIFY(QTest::qWaitFor([&] { return !run.importer.isBusy(); }));
        QCOMPARE(run.messages.shown.size(), 1);
        QTEST(int(run.messages.shown[0].style), "style");
        QTEST(run.messages.shown[0].title, "title");
        QFETCH(QString, text);
        if (text.isEmpty())
            QVERIFY(run.messages.shown[0].text.contains(path));
        else
            QCOMPARE(run.messages.shown[0].text, text);
        QVERIFY(!run.importer.previewDialog());
        QCOMPARE(readFile(kPhoneListFile), run.oldList);
    }

    // A Cardfile list is refused before a file is asked for; a cancelled choice does nothing.
    void chooserSteps()
    {
        Run run;
        run.session.settings().ListSource = kListSourceCardfile;
        run.importer.chooseAndImport();
        QCOMPARE(run.files.asked.size(), 0);
        QCOMPARE(run.messages.shown.size(), 1);

        run.session.settings().ListSource = kListSourceManual;
        run.messages.shown.clear();
        run.importer.chooseAndImport();
        QCOMPARE(run.files.asked.size(), 1);
        QVERIFY(!run.importer.isBusy());
        QVERIFY(run.messages.shown.isEmpty());
    }

    // A file cut off inside a card: the preview says so and lists what could be read.
    void cutFileShowsWhatCouldBeRead()
    {
        Run run;
        writeFile(QStringLiteral("cut.vcf"), kCards + "BEGIN:VCARD\r\nFN:Cy\r\nTEL:555-01");
        run.importer.importFile(QStringLiteral("cut.vcf"));
        ContactImportDialog* preview = run.waitForPreview();
        QVERIFY(preview);
        const QString summary = control<QLabel>(preview, "LblSummary")->text();
        QVERIFY2(summary.contains(QStringLiteral("1 card ends without an end: the file may be "
                                                 "cut off.")),
                 qPrintable(summary));
        auto* added = control<QTableView>(preview, "AddedList");
        QCOMPARE(column(added, 0).last(), QStringLiteral("Cy"));
        QCOMPARE(column(added, 3).last(), QStringLiteral("The card is cut off: check the number"));
    }

    // A large file is read behind a progress dialog whose Cancel stops the read and leaves
    // everything as it was; meanwhile a second import only brings the first to the front.
    void largeFileCanBeCancelled()
    {
        Run run;
        writeFile(QStringLiteral("many.vcf"), manyCards(200000));
        run.importer.importFile(QStringLiteral("many.vcf"));
        QVERIFY(run.importer.isBusy());
        QPointer<QProgressDialog> progress = run.importer.progressDialog();
        QVERIFY(progress);
        QCOMPARE(progress->windowModality(), Qt::WindowModal);
        QCOMPARE(progress->windowTitle(), kImportTitle);
        QCOMPARE(progress->labelText(), QStringLiteral("Reading the contacts of many.vcf..."));
        QCOMPARE(HelpContextId(progress), kHelpContactImport);
        run.importer.importFile(QStringLiteral("cards.vcf"));
        QCOMPARE(run.importer.progressDialog(), progress.data());

        QVERIFY(QTest::qWaitFor([&] { return progress->isVisible(); }));
        progress->findChild<QPushButton*>()->click();
        QVERIFY(QTest::qWaitFor([&] { return !run.importer.isBusy(); }));
        QVERIFY(QTest::qWaitFor([&] { return !progress; }));
        QVERIFY(!run.importer.previewDialog());
        QVERIFY(run.messages.shown.isEmpty());
        QCOMPARE(readFile(kPhoneListFile), run.oldList);
    }

    // What a screen reader finds in the preview: a dialog with its title, the summary as
    // text, the two tables by name with their cells readable.
    void previewIsReadable()
    {
        Run run;
        run.importer.importFile(QStringLiteral("cards.vcf"));
        ContactImportDialog* preview = run.waitForPreview();
        QVERIFY(preview);
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(preview);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), kImportTitle);
        QCOMPARE(HelpContextId(preview), kHelpContactImport);
        QAccessibleInterface* summary =
            QAccessible::queryAccessibleInterface(control<QLabel>(preview, "LblSummary"));
        QVERIFY(summary->text(QAccessible::Name).startsWith(QStringLiteral("cards.vcf holds")));
        for (const char* name : {"AddedList", "SkippedList"}) {
            QAccessibleInterface* table =
                QAccessible::queryAccessibleInterface(control<QTableView>(preview, name));
            QCOMPARE(table->role(), QAccessible::Table);
            QVERIFY(!table->text(QAccessible::Name).isEmpty());
            QAccessibleTableInterface* cells = table->tableInterface();
            QVERIFY(cells);
            QVERIFY(cells->rowCount() > 0);
            QVERIFY(!cells->cellAt(0, 0)->text(QAccessible::Name).isEmpty());
        }
        preview->reject();
    }

    // Only vCard files are taken: their path is handed on once the drop has ended.
    void dropTakesVCardFiles_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("taken");
        QTest::newRow("vcf") << QStringList{"/tmp/a.vcf"} << "/tmp/a.vcf";
        QTest::newRow("capitals, after another file")
            << QStringList{"/tmp/notes.txt", "/tmp/B.VCARD"} << "/tmp/B.VCARD";
        QTest::newRow("no vCard") << QStringList{"/tmp/notes.txt"} << "";
    }

    void dropTakesVCardFiles()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, taken);
        QWidget surface;
        auto* target = new VCardDropTarget(&surface);
        QVERIFY(surface.acceptDrops());
        QSignalSpy dropped(target, &VCardDropTarget::vCardDropped);
        const std::unique_ptr<QMimeData> mime = filesMime(paths);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(&surface, &enter);
        QCOMPARE(enter.isAccepted(), !taken.isEmpty());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(&surface, &drop);
        QCOMPARE(drop.isAccepted(), !taken.isEmpty());
        QCOMPARE(dropped.size(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(dropped.size(), taken.isEmpty() ? 0 : 1);
        if (!taken.isEmpty())
            QCOMPARE(dropped[0][0].toString(), taken);
    }

    // The export is read back with the same names and numbers; the dialog offered a vCard
    // file in the export folder.
    void exportContacts()
    {
        Run run;
        writeFile(kPhoneListFile, run.oldList + record("\u00c9lise, Dupont", "1-800-555-0142"));
        const QString path = QDir::current().filePath(QStringLiteral("out.vcf"));
        run.files.answers << path;
        QCOMPARE(ExportContacts(run.files, run.messages, &run.window), path);
        QVERIFY(run.messages.shown.isEmpty());
        QCOMPARE(run.files.asked.size(), 1);
        QVERIFY(run.files.asked[0].save);
        QVERIFY(run.files.asked[0].suggested.endsWith(QStringLiteral(".vcf")));
        const VCardFile read = ReadVCardFile(path);
        QCOMPARE(read.contacts.size(), 2);
        QCOMPARE(read.contacts[1].name, QStringLiteral("\u00c9lise, Dupont"));
        QCOMPARE(read.contacts[1].phones[0].number, QStringLiteral("1-800-555-0142"));
    }

    // The dialer's own files are refused, and the user asked again.
    void exportRefusesTheDialersFiles()
    {
        Run run;
        run.files.answers << QDir::current().filePath(QStringLiteral("address.LST"))
                          << QDir::current().filePath(QStringLiteral("out.vcf"));
        QVERIFY(!ExportContacts(run.files, run.messages, &run.window).isEmpty());
        QCOMPARE(run.files.asked.size(), 2);
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].title, kExportContactsTitle);
        QVERIFY(run.messages.shown[0].text.contains(QStringLiteral("address.LST")));
        QCOMPARE(readFile(kPhoneListFile), run.oldList);
    }

    void exportOfAnEmptyList()
    {
        Run run;
        writeFile(kPhoneListFile, {});
        run.files.answers << QStringLiteral("out.vcf");
        QVERIFY(ExportContacts(run.files, run.messages, &run.window).isEmpty());
        QCOMPARE(run.files.asked.size(), 0);
        QCOMPARE(run.messages.shown.size(), 1);
        QCOMPARE(run.messages.shown[0].text, kEmptyListText);
        QVERIFY(!test::fileExists(QStringLiteral("out.vcf")));
    }
};

QTEST_MAIN(TestContacts)
#include "tst_contacts.moc"
