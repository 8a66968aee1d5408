// Every write of the programs on a disk that fills up part-way through it: each file must be
// the old one or the complete new one, byte for byte, the user must be told which file could
// not be written and why, and once there is room again the same action must succeed.
//
// The data layer's writes are cut off at a few dozen sizes each; a long run cuts them off
// at every n-th size as well (1: at every size), for instance
//   VOXTAL_FULLDISK_STEP=7 build/check/tests/reliability/tst_fulldisk dataLayerWrites
//
// The full disk is the kernel's file size limit (FileSizeLimit): past the limit every
// write(2) really fails, with EFBIG where a full disk gives ENOSPC, and needs no root.

#include "cardfilebuilder.h"
#include "common/messages.h"
#include "common/programend.h"
#include "data/calllog.h"
#include "data/callsummary.h"
#include "data/calltiming.h"
#include "data/cardfile.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "fakedialerwindowlink.h"
#include "fileset.h"
#include "filesizelimit.h"
#include "install/desktopmenu.h"
#include "install/groupchooser.h"
#include "install/installerwindow.h"
#include "install/installsession.h"
#include "print/pdffiletarget.h"
#include "ui/contacts/contactexport.h"
#include "ui/contacts/contactimportdialog.h"
#include "ui/contacts/contactimporter.h"
#include "ui/dialogs/prefixdialog.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogexport.h"
#include "ui/log/callsummarywindow.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialerwindow.h"
#include "ui/phonelist/cardfilechooser.h"
#include "ui/phonelist/phonelisteditor.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"
#include "writecases.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>

using namespace vox;
using namespace vox::test;

namespace {

template <typename T> T* control(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

void click(QWidget* window, const char* button)
{
    control<QPushButton>(window, button)->click();
}

// Empty when the boxes shown are the one stop-icon box of a file that could not be written
// for lack of room; otherwise what was shown. The boxes are forgotten either way.
QString notTheFileError(RecordingMessageBoxes& messages, const QString& fileName)
{
    const QString expected = FileResult::failure(fileName, FileTooLargeText()).message();
    QStringList shown;
    for (const ShownMessage& box : messages.shown)
        shown.append(QStringLiteral("[%1] %2: %3").arg(int(box.style)).arg(box.title, box.text));
    const bool right =
        messages.shown.size() == 1 && messages.shown[0].style == MessageStyle::Stop &&
        messages.shown[0].title == kFileErrorTitle && messages.shown[0].text == expected;
    messages.shown.clear();
    return right ? QString()
                 : QStringLiteral("expected one box \"%1\", shown: %2")
                       .arg(expected, shown.isEmpty() ? QStringLiteral("none") : shown.join(u' '));
}

// The program file of the installer tests: three copy blocks and a part of one.
constexpr qint64 kProgramSize = 3 * 25000 + 1234;

QString limitText(qint64 limit)
{
    return QStringLiteral("files cut off at %1 bytes").arg(limit);
}

// The file sizes at which a write is cut off, for every size the files have before and
// after: nothing at all, the first byte, half-way, one byte, ten bytes and about a record
// short (an append's limits are those near the old size), and around the ends of the write
// buffer and the copy blocks.
QList<qint64> limitsFor(const FileSet& before, const FileSet& after)
{
    std::set<qint64> sizes;
    for (const FileSet* files : {&before, &after})
        for (const QByteArray& bytes : *files)
            sizes.insert(bytes.size());
    const qint64 largest = sizes.empty() ? 0 : *sizes.rbegin();

    std::set<qint64> limits{0, 1};
    for (const qint64 size : sizes) {
        limits.insert(size / 2);
        for (const qint64 back : {1, 10, 40, 56})
            limits.insert(size - back);
        limits.insert(size);
    }
    for (const qint64 boundary : {16384, 25000, 50000})
        for (const qint64 near : {boundary - 1, boundary, boundary + 1})
            limits.insert(near);
    // A long run: VOXTAL_FULLDISK_STEP=<n> adds every n-th size (1: every one).
    if (const int step = qEnvironmentVariableIntValue("VOXTAL_FULLDISK_STEP"); step > 0) {
        for (qint64 limit = 0; limit <= largest; limit += step)
            limits.insert(limit);
    }

    QList<qint64> result;
    for (const qint64 limit : limits) {
        if (limit >= 0 && limit <= largest)
            result.append(limit);
    }
    return result;
}

QString at(const char* write, qint64 limit)
{
    return QStringLiteral("%1, %2: ").arg(QLatin1String(write), limitText(limit));
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    // The data layer's writes, each cut off at every limit: the files are old or new, the
    // failure names a file it writes with the system's reason, and with room again the same
    // write gives the new files.
    void dataLayerWrites_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("records");
        for (const WriteCase& writeCase : DataLayerWrites()) {
            // A few records, and more than the write buffer and two copy blocks hold; the log
            // editor's writes also on a log large enough to be copied while it shows.
            QList<int> sizes{3, 450};
            const QByteArray name(writeCase.name);
            if (name.startsWith("RewriteCallLog") || name.startsWith("StoreCallLogMarks"))
                sizes.append(70000);
            for (const int records : sizes) {
                const QString row = QStringLiteral("%1, %2 records")
                                        .arg(QLatin1String(writeCase.name))
                                        .arg(records);
                QTest::newRow(qPrintable(row)) << QString::fromLatin1(writeCase.name) << records;
            }
        }
    }
    void dataLayerWrites()
    {
        QFETCH(QString, write);
        QFETCH(int, records);
        const WriteCase& writeCase = *FindWriteCase(write);
        const FileSet before = writeCase.before(records);
        FileSet after;
        const auto prepare = [&writeCase] {
            return writeCase.prepare ? writeCase.prepare() : FileResult::success();
        };
        {
            TempWorkDir dir;
            WriteFiles(dir.path(), before);
            QVERIFY(prepare().ok());
            QVERIFY(writeCase.run().ok());
            after = ReadFiles(dir.path());
        }
        QVERIFY(after != before);

        const QList<qint64> limits = limitsFor(before, after);
        int failures = 0;
        for (const qint64 limit : limits) {
            TempWorkDir dir;
            WriteFiles(dir.path(), before);
            QVERIFY(prepare().ok());
            FileResult result;
            {
                FileSizeLimit full(limit);
                result = writeCase.run();
            }
            const FileSet now = ReadFiles(dir.path());
            const OldOrNew state = CompareOldOrNew(now, before, after);
            QVERIFY2(state.damaged.isEmpty() && state.strays.isEmpty(),
                     qPrintable(at(writeCase.name, limit) + state.describe(now, before, after)));
            if (result.ok()) {
                QVERIFY2(state.allNew, qPrintable(at(writeCase.name, limit) +
                                                  QStringLiteral("reported written, but is not")));
                continue;
            }
            ++failures;
            QVERIFY2(writeCase.written.contains(result.fileName()),
                     qPrintable(at(writeCase.name, limit) + result.message()));
            QVERIFY2(result.reason() == FileTooLargeText(),
                     qPrintable(at(writeCase.name, limit) + result.message()));

            FileResult again = prepare();
            if (again)
                again = writeCase.run();
            QVERIFY2(again.ok(), qPrintable(at(writeCase.name, limit) + again.message()));
            QVERIFY2(ReadFiles(dir.path()) == after,
                     qPrintable(at(writeCase.name, limit) +
                                QStringLiteral("written with room again, but not as new")));
        }
        QVERIFY(failures > 0);
        qInfo("%lld limits, %d writes failed", qlonglong(limits.size()), failures);
    }

    // Save of a timed call: the box, the call still timed (also while the box is read) and
    // the log as it was (a partial tail included); with room, Save logs the call once.
    void mainWindowSave()
    {
        TempWorkDir dir;
        writeFile(kPhoneListFile, PhoneRecords(0, 3));
        const QByteArray oldLog = CallRecords(0, 20) + QByteArray("partial", 7);
        writeFile(kCallLogFile, oldLog);
        RecordingMessageBoxes messages;
        FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        Session session{{&messages, &clock}}; // no serial device map: no port opens
        DialerWindow window{session};
        window.start();
        window.show();
        window.pickTop();
        window.calls().dial();
        for (int tick = 0; tick < 3; ++tick)
            window.calls().advanceCallTimer();
        messages.shown.clear(); // the port and pick-up boxes
        auto* time = control<QLabel>(&window, "LblTime");
        const CallRecord call =
            MakeCallRecord(clock.now(), window.calls().values().CallName,
                           control<QLineEdit>(&window, "TxtDial")->text(), time->text());

        auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        const qint64 wholeRecords = (oldLog.size() / kCallRecordSize) * kCallRecordSize;
        for (const qint64 limit :
             {qint64(0), wholeRecords, wholeRecords + 1, wholeRecords + kCallRecordSize - 1}) {
            bool timedWhileTheBoxWasUp = false;
            {
                FileSizeLimit full(limit);
                messages.whileOpen = [&] { timedWhileTheBoxWasUp = timer->isActive(); };
                click(&window, "CmndSave");
            }
            const QString error = notTheFileError(messages, kCallLogFile);
            QVERIFY2(error.isEmpty(), qPrintable(limitText(limit) + u' ' + error));
            QVERIFY2(readFile(kCallLogFile) == oldLog, qPrintable(limitText(limit)));
            QCOMPARE(time->text(), QStringLiteral("0:00:03"));
            QVERIFY2(timedWhileTheBoxWasUp, qPrintable(limitText(limit)));
            QVERIFY(timer->isActive());
        }
        click(&window, "CmndSave");
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(readFile(kCallLogFile), oldLog.left(wholeRecords) + EncodeCallRecord(call));
        QCOMPARE(time->text(), QString());
    }

    // The phone list editor's Add, Delete and Save: the box, the file and the main window's
    // list as they were, the boxes still filled in; the same click with room does it.
    void phoneListEditor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Add") << QStringLiteral("CmndAdd");
        QTest::newRow("Delete") << QStringLiteral("CmndDelete");
        QTest::newRow("Save") << QStringLiteral("CmndSave");
    }
    void phoneListEditor()
    {
        QFETCH(QString, button);
        const QByteArray oldList = PhoneRecords(0, 450);
        struct Editor
        {
            TempWorkDir dir;
            RecordingMessageBoxes messages;
            FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
            Session session{{&messages, &clock}};
            FakeDialerWindowLink dialer{session};
            PhoneListEditor edit{session, dialer};
        };
        const auto open = [&](Editor& editor) {
            writeFile(kPhoneListFile, oldList);
            editor.dialer.refillPhoneList();
            editor.dialer.onEntrySelected = [&editor](int index) {
                const QString line = editor.dialer.phoneListLine(index);
                editor.edit.takeSelectedEntry(PhoneListLineName(line, false),
                                              PhoneListLineNumber(line, false));
            };
            editor.edit.show();
            editor.dialer.selectPhoneListLine(10);
            if (button != QLatin1String("CmndDelete")) {
                control<QLineEdit>(&editor.edit, "Text1")->setText(QStringLiteral("Renamed"));
                control<QLineEdit>(&editor.edit, "Text2")->setText(QStringLiteral("555-0199"));
            }
        };
        QByteArray newList;
        QStringList newLines;
        {
            Editor editor;
            open(editor);
            click(&editor.edit, qPrintable(button));
            QVERIFY(editor.messages.shown.isEmpty());
            newList = readFile(kPhoneListFile);
            newLines = editor.dialer.lines();
        }
        QVERIFY(newList != oldList);

        const bool appends = button == QLatin1String("CmndAdd");
        const qint64 size = appends ? oldList.size() : newList.size();
        const QList<qint64> limits =
            appends ? QList<qint64>{0, size, size + 1, size + kPhoneRecordSize - 1}
                    : QList<qint64>{0, 1, size / 2, size - 1};
        for (const qint64 limit : limits) {
            Editor editor;
            open(editor);
            const QStringList oldLines = editor.dialer.lines();
            {
                FileSizeLimit full(limit);
                click(&editor.edit, qPrintable(button));
            }
            const QString error = notTheFileError(editor.messages, kPhoneListFile);
            QVERIFY2(error.isEmpty(), qPrintable(limitText(limit) + u' ' + error));
            QVERIFY2(readFile(kPhoneListFile) == oldList, qPrintable(limitText(limit)));
            QCOMPARE(editor.dialer.lines(), oldLines);
            if (button != QLatin1String("CmndDelete"))
                QCOMPARE(control<QLineEdit>(&editor.edit, "Text1")->text(),
                         QStringLiteral("Renamed"));

            click(&editor.edit, qPrintable(button));
            QVERIFY(editor.messages.shown.isEmpty());
            QVERIFY2(readFile(kPhoneListFile) == newList, qPrintable(limitText(limit)));
            QCOMPARE(editor.dialer.lines(), newLines);
        }
    }

    // The log editor's Mark and Delete: the box, the log and the list as they were; with
    // room the same click writes them.
    void logEditor_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Mark") << QStringLiteral("CmndMark");
        QTest::newRow("Delete") << QStringLiteral("CmndDelete");
    }
    void logEditor()
    {
        QFETCH(QString, button);
        const QByteArray oldLog = CallRecords(0, 450);
        struct Run
        {
            TempWorkDir dir;
            RecordingMessageBoxes messages;
            FixedClock clock{QDateTime(QDate(1996, 3, 5), QTime(14, 35))};
            Session session{{&messages, &clock}};
            FakeDialerWindowLink dialer{session};
            ChildWindows windows{session, dialer};
        };
        const auto open = [&](Run& run) {
            writeFile(kCallLogFile, oldLog);
            CallLogEditor* editor = run.windows.showLogEditor();
            auto* list = control<QListView>(editor, "List1");
            list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                                    QItemSelectionModel::ClearAndSelect);
            for (const int row : {2, 3, 200})
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select);
            return editor;
        };
        const auto lines = [](CallLogEditor* editor) {
            QAbstractItemModel* model = control<QListView>(editor, "List1")->model();
            QStringList all;
            for (int row = 0; row < model->rowCount(); ++row)
                all.append(model->index(row, 0).data().toString());
            return all;
        };
        QByteArray newLog;
        QStringList newLines;
        {
            Run run;
            CallLogEditor* editor = open(run);
            click(editor, qPrintable(button));
            QVERIFY(run.messages.shown.isEmpty());
            newLog = readFile(kCallLogFile);
            newLines = lines(editor);
        }
        QVERIFY(newLog != oldLog);

        for (const qint64 limit :
             {qint64(0), qint64(1), qint64(newLog.size() / 2), qint64(newLog.size() - 1)}) {
            Run run;
            CallLogEditor* editor = open(run);
            const QStringList oldLines = lines(editor);
            {
                FileSizeLimit full(limit);
                click(editor, qPrintable(button));
            }
            const QString error = notTheFileError(run.messages, kCallLogFile);
            QVERIFY2(error.isEmpty(), qPrintable(limitText(limit) + u' ' + error));
            QVERIFY2(readFile(kCallLogFile) == oldLog, qPrintable(limitText(limit)));
            QCOMPARE(lines(editor), oldLines);

            click(editor, qPrintable(button));
            QVERIFY(run.messages.shown.isEmpty());
            QVERIFY2(readFile(kCallLogFile) == newLog, qPrintable(limitText(limit)));
            QCOMPARE(lines(editor), newLines);
        }
    }

    // The prefix dialog's Save: the box and the old settings file; the next Save with room
    // writes the prefix with the other settings unchanged.
    void prefixDialog()
    {
        TempWorkDir dir;
        Settings stored;
        stored.DialPrefix = QStringLiteral("9");
        stored.CommPort = 3;
        const QByteArray oldFile = SettingsFileBytes(stored, kDefaultCardfileStamp);
        writeFile(kSettingsFile, oldFile);
        RecordingMessageBoxes messages;
        FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        Session session{{&messages, &clock}};
        ReadSettings(session.settings());
        FakeDialerWindowLink dialer{session};

        const auto save = [&] {
            PrefixDialog dialog(session, dialer, &dialer.window);
            control<QLineEdit>(&dialog, "TxtPrefix")->setText(QStringLiteral("1010"));
            click(&dialog, "CmndSave");
        };
        // The new file has at least 23 bytes: the six lines with the prefix and no stamp.
        const QList<qint64> limits{0, 1, 11, 22};
        for (const qint64 limit : limits) {
            {
                FileSizeLimit full(limit);
                save();
            }
            const QString error = notTheFileError(messages, kSettingsFile);
            QVERIFY2(error.isEmpty(), qPrintable(limitText(limit) + u' ' + error));
            QVERIFY2(readFile(kSettingsFile) == oldFile, qPrintable(limitText(limit)));
        }
        save();
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(readFile(kSettingsFile).size() > limits.last());
        Settings saved;
        QVERIFY(ParseSettings(readFile(kSettingsFile), saved));
        stored.DialPrefix = QStringLiteral("1010");
        stored.SavedCardfileStamp = saved.SavedCardfileStamp;
        QCOMPARE(saved, stored);
    }

    // The contact import's Add: the box, the list as it was and no refill; with room the
    // same import adds the entries after the old records.
    void contactImport()
    {
        TempWorkDir dir;
        const QByteArray oldList = PhoneRecords(0, 450);
        QByteArray cards;
        for (int i = 0; i < 40; ++i)
            cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Imported " + QByteArray::number(i) +
                     "\r\nTEL;TYPE=CELL:(407) 555-" + QByteArray::number(1000 + i) +
                     "\r\nTEL;TYPE=HOME:(407) 555-" + QByteArray::number(2000 + i) +
                     "\r\nEND:VCARD\r\n";
        writeFile(QStringLiteral("cards.vcf"), cards);
        writeFile(kDialingRulesFile, "[Dialing]\r\nRegion=US\r\n");
        RecordingMessageBoxes messages;
        FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        ScriptedFileChooser files;
        Session session{{&messages, &clock}};
        QWidget window;
        ContactImporter importer(session, files, &window);
        QSignalSpy changed(&importer, &ContactImporter::phoneListChanged);
        const auto preview = [&] {
            importer.importFile(QStringLiteral("cards.vcf"));
            if (!QTest::qWaitFor([&] { return importer.previewDialog() != nullptr; }))
                qFatal("no preview");
            return control<ContactImportDialog>(&window, "ContactImport");
        };
        const qint64 newSize = oldList.size() + 80 * kPhoneRecordSize;
        for (const qint64 limit : {qint64(0), qint64(1), newSize / 2, newSize - 1}) {
            writeFile(kPhoneListFile, oldList);
            ContactImportDialog* dialog = preview();
            {
                FileSizeLimit full(limit);
                click(dialog, "CmndAdd");
            }
            const QString error = notTheFileError(messages, kPhoneListFile);
            QVERIFY2(error.isEmpty(), qPrintable(limitText(limit) + u' ' + error));
            QVERIFY2(readFile(kPhoneListFile) == oldList, qPrintable(limitText(limit)));
            QCOMPARE(changed.size(), 0);
        }
        click(preview(), "CmndAdd");
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(readFile(kPhoneListFile).size(), newSize);
        QVERIFY(readFile(kPhoneListFile).startsWith(oldList));
        QCOMPARE(changed.size(), 1);
    }

    // Each export onto a full disk: the box naming the export, no file; with room, the
    // file. The call log's runs in a worker thread, which the limit holds for as well.
    void exports_data()
    {
        QTest::addColumn<QString>("exported");
        QTest::newRow("contacts") << "contacts";
        QTest::newRow("call log") << "call log";
        QTest::newRow("call summary") << "call summary";
    }
    void exports()
    {
        QFETCH(QString, exported);
        TempWorkDir dir;
        writeFile(kPhoneListFile, PhoneRecords(0, 450));
        writeFile(kCallLogFile, CallRecords(0, 450));
        RecordingMessageBoxes messages;
        FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        ScriptedFileChooser files;
        Session session{{&messages, &clock}};
        QWidget window;
        CallLogExport callLog(messages, files, &window);
        CallSummary callSummary;
        QVERIFY(SummariseCallLogFile(callSummary));
        CallSummaryWindow summary(session, files, callSummary);
        const QString path = QDir::current().filePath(QStringLiteral("export.out"));
        const auto run = [&] {
            files.answers = {path};
            if (exported == QLatin1String("contacts"))
                ExportContacts(files, messages, &window);
            else if (exported == QLatin1String("call summary"))
                click(&summary, "CmndExport");
            else {
                callLog.chooseAndExport();
                QVERIFY(QTest::qWaitFor([&] { return !callLog.isRunning(); }));
            }
        };
        run();
        QVERIFY(messages.shown.isEmpty());
        const qint64 size = readFile(path).size();
        QVERIFY(size > 1000);
        QVERIFY(QFile::remove(path));
        for (const qint64 limit : {qint64(0), qint64(1), size / 2, size - 1}) {
            {
                FileSizeLimit full(limit);
                run();
            }
            const QString error = notTheFileError(messages, QFileInfo(path).fileName());
            QVERIFY2(error.isEmpty(), qPrintable(limitText(limit) + u' ' + error));
            QVERIFY2(!QFile::exists(path), qPrintable(limitText(limit)));
        }
        run();
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(readFile(path).size(), size);
    }

    // The Cardfile chooser's OK: when the index texts cannot be written, the box, the old
    // list in the file and in the window, and the chooser still open; when the list is
    // rebuilt but the settings cannot be saved, the box for the settings. OK with room
    // imports and saves.
    void cardfileChooser_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("failedFile");
        QTest::addColumn<bool>("listRebuilt");
        QTest::newRow("nothing fits") << qint64(0) << kCardfileIndexFile << false;
        QTest::newRow("half the index texts fit") << qint64(40) << kCardfileIndexFile << false;
        QTest::newRow("the list fits, the settings do not") << qint64(100) << kSettingsFile << true;
    }
    void cardfileChooser()
    {
        QFETCH(qint64, limit);
        QFETCH(QString, failedFile);
        QFETCH(bool, listRebuilt);
        TempWorkDir work;
        QTemporaryDir top;
        // A long folder name makes the settings, which hold the Cardfile's path, longer
        // than the two-card list.
        const QString cards =
            top.filePath(QStringLiteral("Cardfiles of the whole family kept here"));
        QVERIFY(QDir().mkpath(cards));
        writeFile(cards + QStringLiteral("/phone.crd"),
                  CardfileBuilder().card("Smith 555-1234").bytes());
        const QByteArray oldList = PhoneRecords(0, 5);
        writeFile(kPhoneListFile, oldList);
        const QByteArray oldSettings = SettingsFileBytes(Settings(), kDefaultCardfileStamp);
        writeFile(kSettingsFile, oldSettings);

        RecordingMessageBoxes messages;
        FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        Session session{{&messages, &clock}};
        ReadSettings(session.settings());
        FakeDialerWindowLink dialer{session};
        dialer.refillPhoneList();
        const QStringList oldLines = dialer.lines();
        CardfileChooser chooser(session, dialer, nullptr, cards);
        chooser.show();

        auto* files = control<QListView>(&chooser, "FileSel");
        auto* model = static_cast<QFileSystemModel*>(files->model());
        const QModelIndex card = model->index(cards + QStringLiteral("/phone.crd"));
        QVERIFY(QTest::qWaitFor([&] { return model->rowCount(files->rootIndex()) > 0; }));
        files->doItemsLayout();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualRect(card).center());
        QCOMPARE(session.settings().CardfileName, QStringLiteral("phone.crd"));
        const QByteArray newList =
            EncodePhoneEntry({QStringLiteral("Smith"), QStringLiteral("555-1234")});
        QVERIFY(SettingsFileBytes(session.settings(), QString()).size() > limit);

        {
            FileSizeLimit full(limit);
            click(&chooser, "CmndOK");
        }
        const QString error = notTheFileError(messages, failedFile);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(readFile(kSettingsFile), oldSettings);
        QCOMPARE(readFile(kPhoneListFile), listRebuilt ? newList : oldList);
        QCOMPARE(dialer.lines().size(), listRebuilt ? 1 : oldLines.size());
        QCOMPARE(chooser.isVisible(), !listRebuilt);
        for (const QString& leftOver : {kCardfileIndexFile, kCardfileLinesFile})
            QVERIFY2(!fileExists(leftOver), qPrintable(leftOver));

        if (!listRebuilt) {
            click(&chooser, "CmndOK");
            QVERIFY(messages.shown.isEmpty());
            QVERIFY(!chooser.isVisible());
        } else {
            QVERIFY(session.saveSettings(&dialer.window));
        }
        QCOMPARE(readFile(kPhoneListFile), newList);
        Settings saved;
        QVERIFY(ParseSettings(readFile(kSettingsFile), saved));
        QCOMPARE(saved.ListSource, kListSourceCardfile);
        QCOMPARE(saved.CardfileName, QStringLiteral("phone.crd"));
    }

    // A printout to a PDF file (the printer where there is none): the job fails with the
    // system's reason and an earlier file of that name stays as it was.
    void pdfPrintout()
    {
        TempWorkDir dir;
        const QString name = QStringLiteral("PHONE.pdf");
        const QByteArray oldPdf("an earlier printout");
        const auto print = [&name] {
            PdfFileTarget printer;
            return printer.print(
                QStringLiteral("VOXTALLY"), name, [](QPagedPaintDevice& device, QPainter& painter) {
                    for (int page = 0; page < 3; ++page) {
                        if (page > 0)
                            device.newPage();
                        for (int line = 0; line < 50; ++line)
                            painter.drawText(
                                20, 20 + 12 * line,
                                QStringLiteral("Call %1 of page %2").arg(line).arg(page));
                    }
                    return true;
                });
        };
        QCOMPARE(print().status, PrintOutcome::Status::SavedAsPdf);
        const qint64 size = readFile(name).size();
        QVERIFY(size > 1000);

        for (const qint64 limit : {qint64(0), qint64(1000), size / 2, size - 1}) {
            writeFile(name, oldPdf);
            PrintOutcome outcome;
            {
                FileSizeLimit full(limit);
                outcome = print();
            }
            QVERIFY2(outcome.status == PrintOutcome::Status::Failed, qPrintable(limitText(limit)));
            QCOMPARE(outcome.reason, FileTooLargeText());
            QCOMPARE(outcome.where, dir.filePath(name));
            QVERIFY2(readFile(name) == oldPdf, qPrintable(limitText(limit)));
        }
        QCOMPARE(print().status, PrintOutcome::Status::SavedAsPdf);
        QCOMPARE(readFile(name).size(), size);
    }

    // The whole installation over an older one, the disk full at the read-me, in the middle
    // of the program and at its last byte: the failure box, each installed file the old or
    // the new one, the old menu item; the next installation with room puts the new one in.
    void installer_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("failedFile"); // in the installation directory
        QTest::addColumn<QList<int>>("exitCodes");
        QTest::newRow("nothing fits") << qint64(0) << QStringLiteral("Voxtally")
                                      << QStringLiteral("VOXTAL.txt") << QList<int>{1};
        QTest::newRow("the program after one block")
            << qint64(30000) << QStringLiteral("INSTALLATION FAILURE")
            << QStringLiteral("VOXTAL.exe") << QList<int>{1};
        QTest::newRow("the program but its last byte")
            << qint64(kProgramSize - 2 - 1) << QStringLiteral("INSTALLATION FAILURE")
            << QStringLiteral("VOXTAL.exe") << QList<int>{1};
    }
    void installer()
    {
        QFETCH(qint64, limit);
        QFETCH(QString, title);
        QFETCH(QString, failedFile);
        QFETCH(QList<int>, exitCodes);
        QTemporaryDir home;
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("share"))));
        const QString target = home.filePath(QStringLiteral("VOXTAL"));
        TempWorkDir distribution;
        const auto writeDistribution = [](int version) {
            const QByteArray tag = QByteArray::number(version);
            writeFile(QStringLiteral("VOXTAL.txt"), "read me " + tag);
            writeFile(QStringLiteral("VOXTAL.hlp"), "help " + tag);
            writeFile(QStringLiteral("VOXTAL.png"), "icon " + tag);
            // Version 2 of the program is kProgramSize - 2 bytes long.
            writeFile(QStringLiteral("VOXTAL.ex_"), ProgramBytes(kProgramSize - version, version));
        };
        struct Run
        {
            RecordingMessageBoxes messages;
            struct : ProgramEnd
            {
                void endProgram(int exitCode) override { exitCodes.append(exitCode); }
                QList<int> exitCodes;
            } end;
            install::DesktopMenuBackend menu{install::DesktopMenuBackend::userApplicationsDir()};
            install::InstallSession session{{&messages, &menu, &end}};
            install::GroupChooser chooser{session};
            void install()
            {
                chooser.show();
                click(&chooser, "CmndContinue");
                click(chooser.installWindow(), "CmndContinue");
                // The program file is copied while events go on: to the end, however long.
                while (chooser.installWindow()->isInstalling())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
        };
        const QString menuDir = install::DesktopMenuBackend::userApplicationsDir();

        writeDistribution(1);
        Run().install();
        const FileSet oldInstall = ReadFiles(target);
        const QString entry = menuDir + QStringLiteral("/voxtally.desktop");
        const QByteArray oldEntry = readFile(entry);
        QCOMPARE(oldInstall.size(), 4);
        QVERIFY(!oldEntry.isEmpty());
        writeDistribution(2);
        FileSet newInstall;
        for (const char* name : {"VOXTAL.txt", "VOXTAL.hlp", "VOXTAL.png"})
            newInstall.insert(QLatin1String(name), readFile(QLatin1String(name)));
        newInstall.insert(QStringLiteral("VOXTAL.exe"), readFile(QStringLiteral("VOXTAL.ex_")));

        Run failing;
        {
            FileSizeLimit full(limit);
            failing.install();
        }
        QCOMPARE(failing.messages.shown.size(), 1);
        QCOMPARE(failing.messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(failing.messages.shown[0].title, title);
        QCOMPARE(failing.messages.shown[0].text,
                 FileTooLargeText() + QStringLiteral("\n\n") + target + u'/' + failedFile);
        QCOMPARE(failing.end.exitCodes, exitCodes);
        const FileSet now = ReadFiles(target);
        const OldOrNew state = CompareOldOrNew(now, oldInstall, newInstall);
        QVERIFY2(state.damaged.isEmpty() && state.strays.isEmpty(),
                 qPrintable(state.describe(now, oldInstall, newInstall)));
        QVERIFY(!state.changed.contains(QStringLiteral("VOXTAL.exe")));
        QCOMPARE(readFile(entry), oldEntry);

        Run again;
        again.install();
        QCOMPARE(again.messages.shown.size(), 1);
        QCOMPARE(again.messages.shown[0].text, QStringLiteral(" Installation complete."));
        QCOMPARE(ReadFiles(target), newInstall);
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
