#include "ui/main/dialerwindow.h"

#include "common/controlprops.h"
#include "common/singleinstance.h"
#include "common/systemqueries.h"
#include "data/calllog.h"
#include "data/dialingrules.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "data/vcardreader.h"
#include "device/modemport.h"
#include "device/portsfile.h"
#include "print/pdffiletarget.h"
#include "pseudoterminal.h"
#include "ui/contacts/contactimportdialog.h"
#include "ui/contacts/contactimporter.h"
#include "ui/help/helpengine.h"
#include "ui/help/helpwindowengine.h"
#include "ui/log/calllogexport.h"
#include "ui/log/calllogviewer.h"
#include "ui/log/callsummarywindow.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialbutton.h"
#include "ui/main/dialerlayout.h"
#include "ui/main/displayprobe.h"
#include "ui/main/firstinstance.h"
#include "ui/main/phonelistmodel.h"
#include "ui/main/phonelistview.h"
#include "ui/phonelist/phonelisteditor.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

using namespace vox;
using test::writeFile;

namespace {

QByteArray entries(const QList<std::pair<const char*, const char*>>& list)
{
    QByteArray bytes;
    for (const auto& [name, number] : list)
        bytes += EncodePhoneEntry({QString::fromLatin1(name), QString::fromLatin1(number)});
    return bytes;
}

// A started main window in a temporary working directory, with recording seams.
struct Fixture
{
    // The modem is a pseudo-terminal on COM2, the default port.
    explicit Fixture(const QByteArray& phoneList = {}, bool withList = true,
                     const QByteArray& settings = {}, bool withModem = true,
                     const QByteArray& dialingRules = {})
    {
        if (!dialingRules.isEmpty())
            writeFile(kDialingRulesFile, dialingRules);
        if (withList)
            writeFile(kPhoneListFile, phoneList);
        if (!settings.isEmpty())
            writeFile(kSettingsFile, settings);
        if (withModem)
            test::writePortsFile({{2, modem.devicePath()}});
        // As the program starts it: the list read while the window was built.
        PhoneListReadAhead readAhead;
        window.start(&readAhead);
        window.show();
        if (withModem)
            modem.takeModemCheck(); // the start-up's
    }

    template <typename T> T* find(const char* name)
    {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    QStringList lines() const
    {
        QStringList result;
        for (int i = 0; i < window.phoneListCount(); ++i)
            result << window.phoneListLine(i);
        return result;
    }
    QString cue() { return find<QLabel>("LblCue")->text(); }
    // What the modem received since the last look, and nothing more: a marker sent behind
    // it must come right after.
    QByteArray received(qsizetype expected)
    {
        const QByteArray bytes = modem.read(expected);
        session.port().SendModemCommand("MARK");
        if (modem.read(4) != "MARK")
            qFatal("the modem received more than expected");
        return bytes;
    }
    void moveOver(QWidget* widget, QPoint at = {2, 2})
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    test::TempWorkDir dir;
    test::PseudoTerminal modem;
    PortsFileDeviceMap ports;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock, nullptr, nullptr, &ports, nullptr}};
    DialerWindow window{session};
};

QByteArray settingsWithPrefix(const char* prefix)
{
    return QByteArray(" 2 \r\n\r\n_\r\n\r\n 2 \r\n") + prefix + "\r\n";
}

// A started main window with every seam a window needs: the help window over the shipped
// help file, PDF printing and the system's figures.
struct EveryWindowRun
{
    explicit EveryWindowRun(const QByteArray& phoneList = {})
    {
        QFile::copy(test::sourceDir() + "/resources/VOXTAL.hlp", QStringLiteral("VOXTAL.hlp"));
        writeFile(kPhoneListFile, phoneList);
        window.start();
        window.show();
        messages.shown.clear(); // the start's INCORRECT PORT: there is no modem
    }

    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    HelpWindowEngine help{messages};
    PdfFileTarget printer;
    LinuxSystemQueries system;
    test::ScriptedFileChooser files;
    Session session{{&messages, &clock, &help, &printer, nullptr, &system, &files}};
    DialerWindow window{session};
};

const QByteArray kThree =
    entries({{"smith", "555-1234"}, {"Adams", "1-800-555-1212"}, {"baker", ""}});

// Cards to import, numbered from the US: Ana Smith's two numbers are new, Adams's is in kThree.
const QByteArray kUsRules("[Dialing]\r\nRegion=US\r\n");
const QByteArray kCards("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana Smith\r\n"
                        "TEL;TYPE=CELL:(407) 555-0101\r\nTEL;TYPE=HOME:407.555.0102\r\n"
                        "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nFN:Adams\r\n"
                        "TEL:1-800-555-1212\r\nEND:VCARD\r\n");
const QByteArray kImported =
    entries({{"Ana Smith (cell)", "407-555-0101"}, {"Ana Smith (home)", "407-555-0102"}});

// The files an import and an export work on, in the working directory.
void writeContactFiles()
{
    writeFile(kDialingRulesFile, kUsRules);
    writeFile(QStringLiteral("cards.vcf"), kCards);
    writeFile(kCallLogFile,
              EncodeCallRecord({QStringLiteral(" "), QStringLiteral("12-31-1996"),
                                QStringLiteral("02:35 PM"), QStringLiteral("Adams"),
                                QStringLiteral("1-800-555-1212"), QStringLiteral("0:04:07")}));
}

std::unique_ptr<QMimeData> localFiles(const QStringList& names)
{
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& name : names)
        urls << QUrl::fromLocalFile(QDir::current().filePath(name));
    mime->setUrls(urls);
    return mime;
}

const QStringList kTabOrder{"CmndExit", "ListNames", "CmndCancel",  "CmndMiddle", "CmndBottom",
                            "CmndTop",  "CmndDial",  "TxtDial",     "CmndSort",   "CmndView",
                            "CmndSave", "CmndEdit",  "CmndEditList"};

// The ways other than typing by which text gets into a box.
enum class Route
{
    PasteKeys,
    ContextMenu,
    Drop,
    InputMethod,
    MiddleClick,
    KeyWithText,
};

// A drop as a drag reaches a widget: only one that takes drops, and only when it took the
// drag's entry and moves. Returns whether the drop was taken.
bool dropOn(QWidget* widget, const QMimeData& data, QPoint at = {4, 4})
{
    if (!widget->acceptDrops())
        return false;
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// A drop on the middle of `widget` as the window delivers it: to the widget under the pointer
// (a list's viewport), or the nearest one around it that takes drops.
bool dropOnMiddle(QWidget* widget, const QMimeData& data)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    QWidget* target = window->childAt(at);
    while (target && !target->isWindow() && !target->acceptDrops())
        target = target->parentWidget();
    return target && dropOn(target, data, target->mapFrom(window, at));
}

// Opens the widget's context menu as the menu key does and chooses the item of that text.
void chooseFromContextMenu(QWidget* widget, const QString& item)
{
    QTimer::singleShot(0, widget, [item] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == item)
                action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                            widget->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestDialerWindow : public QObject
{
    Q_OBJECT

private slots:
    void startUpShowsTheSortedList()
    {
        Fixture f(kThree);
        QCOMPARE(f.window.windowTitle(), QStringLiteral("MANUAL PHONE LIST"));
        QCOMPARE(f.find<QLabel>("LblTot")->text(), QStringLiteral("3"));
        // A screen reader reads the count with what it counts, not as a bare number.
        QAccessibleInterface* count =
            QAccessible::queryAccessibleInterface(f.find<QLabel>("LblTot"));
        QCOMPARE(count->text(QAccessible::Name), QStringLiteral("3"));
        QCOMPARE(count->text(QAccessible::Description), QStringLiteral("Total names"));
        QCOMPARE(f.lines(), QStringList({PhoneListLine({"Adams", "1-800-555-1212"}, false),
                                         PhoneListLine({"baker", ""}, false),
                                         PhoneListLine({"smith", "555-1234"}, false)}));
        QCOMPARE(f.find<QPushButton>("CmndSort")->text(), QStringLiteral("Show by Number"));
        QCOMPARE(f.find<PhoneListView>("ListNames")->tabStopDialogUnits(), 55);
        QVERIFY(f.find<QPushButton>("CmndEditList")->isEnabled());
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.window.pos(), QPoint(0, 0));
    }

    // "TOTAL  NAMES" shows every digit of a large list's count, in smaller type only when
    // the 12-point type would be cut off at the box's edge.
    void entryCountFitsItsBox()
    {
        QByteArray list;
        for (int i = 0; i < 100000; ++i)
            list += EncodePhoneEntry({QStringLiteral("Name %1").arg(i), QStringLiteral("555")});
        Fixture f(list);
        auto* total = f.find<QLabel>("LblTot");
        QCOMPARE(total->text(), QStringLiteral("100000"));
        const auto fits = [total] {
            return QFontMetrics(total->font()).horizontalAdvance(total->text()) <=
                   total->contentsRect().width();
        };
        QVERIFY(fits());
        QCOMPARE_LT(total->font().pointSizeF(), 12.0);

        for (const qsizetype count : {qsizetype(0), qsizetype(99999), qsizetype(9999999)}) {
            ShowEntryCount(total, count);
            QCOMPARE(total->text(), QString::number(count));
            QVERIFY2(fits(), qPrintable(total->text()));
        }
        ShowEntryCount(total, 3); // a short count goes back to the layout's type
        QCOMPARE(total->font().pointSizeF(), 12.0);
    }

    void secondInstanceIsRefusedBeforeAnyFile()
    {
        test::TempWorkDir dir;
        test::RecordingMessageBoxes messages;
        SingleInstance first(dir.path());
        QVERIFY(StartAsFirstInstance(first, messages));
        SingleInstance second(dir.path());
        QVERIFY(!StartAsFirstInstance(second, messages));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, MessageStyle::Exclamation);
        QCOMPARE(messages.shown[0].title, QStringLiteral("VOXTAL"));
        QCOMPARE(messages.shown[0].text, QStringLiteral("Voxtally is already running."));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QFileInfo(first.lockFilePath()).fileName()});
    }

    void firstRunShowsTheHintOnce()
    {
        Fixture f({}, false);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].style, MessageStyle::Exclamation);
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("VOXTALLY SETUP"));
        QCOMPARE(f.messages.shown[0].text, kFirstRunText);
        QCOMPARE(f.find<QLabel>("LblTot")->text(), QStringLiteral("0"));
        QVERIFY(test::fileExists(kPhoneListFile));
        QVERIFY(!test::fileExists(kSettingsFile)); // defaults reach the file at the next save
    }

    void sortToggle()
    {
        Fixture f(kThree);
        f.window.pickTop();
        f.find<QPushButton>("CmndSort")->click();
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QString());
        QCOMPARE(f.find<QPushButton>("CmndSort")->text(), QStringLiteral("Show by Name"));
        QCOMPARE(f.find<PhoneListView>("ListNames")->tabStopDialogUnits(), 36);
        QCOMPARE(f.lines(), QStringList({PhoneListLine({"baker", ""}, true),
                                         PhoneListLine({"Adams", "1-800-555-1212"}, true),
                                         PhoneListLine({"smith", "555-1234"}, true)}));
        f.find<QPushButton>("CmndSort")->click();
        QCOMPARE(f.find<QPushButton>("CmndSort")->text(), QStringLiteral("Show by Number"));
        QCOMPARE(f.lines().first(), PhoneListLine({"Adams", "1-800-555-1212"}, false));

        // The list is read from the file again, which may have changed meanwhile: the count
        // is the list's.
        QVERIFY(AppendPhoneEntry({QStringLiteral("Carter"), QStringLiteral("555-0003")}).ok());
        f.find<QPushButton>("CmndSort")->click();
        QCOMPARE(f.lines().size(), 4);
        QCOMPARE(f.find<QLabel>("LblTot")->text(), QStringLiteral("4"));
    }

    void middleRoundsHalfToEven_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("middle");
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 1;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("5") << 5 << 2;
        QTest::newRow("7") << 7 << 4;
        QTest::newRow("8") << 8 << 4;
    }
    void middleRoundsHalfToEven()
    {
        QFETCH(int, count);
        QFETCH(int, middle);
        QCOMPARE(DialerWindow::middleIndex(count), middle);
    }

    void topMiddleBottomPickAnEntry()
    {
        Fixture f(entries({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}));
        QLineEdit* dial = f.find<QLineEdit>("TxtDial");
        f.find<QPushButton>("CmndBottom")->click();
        QCOMPARE(f.window.selectedPhoneListIndex(), 4);
        QCOMPARE(dial->text(), QStringLiteral("5") + QString(15, ' ')); // trailing spaces kept
        QCOMPARE(f.window.calls().values().CallName, QStringLiteral("e") + QString(24, ' '));
        f.find<QPushButton>("CmndMiddle")->click();
        QCOMPARE(f.window.selectedPhoneListIndex(), 2);
        f.find<QPushButton>("CmndTop")->click();
        QCOMPARE(f.window.selectedPhoneListIndex(), 0);
        QCOMPARE(dial->palette().color(QPalette::Base), QColor(255, 255, 128));
        QCOMPARE(f.window.focusWidget(), f.find<QWidget>("ListNames"));
    }

    void clickingALinePicksIt()
    {
        Fixture f(kThree);
        auto* list = f.find<PhoneListView>("ListNames");
        const QRect row = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(f.window.selectedPhoneListIndex(), 2);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QStringLiteral("555-1234        "));
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(f.window.selectedPhoneListIndex(), 1);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QString()); // baker has no number
        QTest::keyClicks(list, QStringLiteral("sm"));              // type-ahead
        QCOMPARE(f.window.selectedPhoneListIndex(), 2);
        QCOMPARE(f.window.calls().values().CallName, QStringLiteral("smith") + QString(20, ' '));
    }

    // A screen reader selects a line by the line's Toggle action or through the list: the
    // entry is picked as by the keyboard, into the dial box and the open editor.
    void screenReaderPicksALine()
    {
        Fixture f(kThree);
        f.find<QPushButton>("CmndEditList")->click();
        QWidget* editor = f.find<QWidget>("PhoneListEditor");
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(f.find<PhoneListView>("ListNames"));
        QVERIFY(list && list->tableInterface());

        QAccessibleActionInterface* smith = list->tableInterface()->cellAt(2, 0)->actionInterface();
        QVERIFY(smith);
        smith->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(f.window.selectedPhoneListIndex(), 2);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QStringLiteral("555-1234        "));
        QCOMPARE(f.window.calls().values().CallName, QStringLiteral("smith") + QString(20, ' '));
        QCOMPARE(editor->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("smith"));

        QVERIFY(list->tableInterface()->selectRow(0));
        QCOMPARE(f.window.selectedPhoneListIndex(), 0);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QStringLiteral("1-800-555-1212  "));
        QCOMPARE(editor->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Adams"));
    }

    // Reached with Tab and nothing picked, the list's first line is current but not picked:
    // the first arrow key picks it, in a list of one line too.
    void arrowKeyPicksTheCurrentLineFirst_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << kThree << int(Qt::Key_Down);
        QTest::newRow("Up") << kThree << int(Qt::Key_Up);
        QTest::newRow("one line") << entries({{"Adams", "1-800-555-1212"}}) << int(Qt::Key_Down);
    }
    void arrowKeyPicksTheCurrentLineFirst()
    {
        QFETCH(QByteArray, list);
        QFETCH(int, key);
        Fixture f(list);
        auto* names = f.find<PhoneListView>("ListNames");
        QApplication::setActiveWindow(&f.window);
        names->setFocus(Qt::TabFocusReason);
        QCOMPARE(names->currentIndex().row(), 0);
        QCOMPARE(f.window.selectedPhoneListIndex(), -1);
        QTest::keyClick(names, Qt::Key(key));
        QCOMPARE(f.window.selectedPhoneListIndex(), 0);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QStringLiteral("1-800-555-1212  "));
        if (f.lines().size() > 1) {
            QTest::keyClick(names, Qt::Key_Down);
            QCOMPARE(f.window.selectedPhoneListIndex(), 1);
        }
    }

    void pickingABlankNumberEmptiesTheDialBox()
    {
        Fixture f(kThree);
        f.window.selectPhoneListLine(1); // baker, no number
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QString());
        QCOMPARE(f.find<QLineEdit>("TxtDial")->palette().color(QPalette::Base),
                 QColor(224, 224, 224));
        QCOMPARE(f.window.calls().values().CallName, QStringLiteral("baker") + QString(20, ' '));
    }

    void buttonsDoNothingOnAnEmptyList()
    {
        Fixture f;
        for (const char* name : {"CmndTop", "CmndMiddle", "CmndBottom"})
            f.find<QPushButton>(name)->click();
        QCOMPARE(f.window.selectedPhoneListIndex(), -1);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QString());
    }

    void cardfileModeCaptionAndEditing()
    {
        Fixture f(kThree, true, " 1 \r\n\r\n/home/me/phone.crd\r\nphone.crd\r\n 2 \r\n\r\n");
        QCOMPARE(f.window.windowTitle(), QStringLiteral("PHONE LIST FOR /HOME/ME/PHONE.CRD"));
        QVERIFY(!f.find<QPushButton>("CmndEditList")->isEnabled());
        QVERIFY(!f.find<QAction>("mnueditdir")->isEnabled());

        f.find<QAction>("mnumanual")->trigger();
        QCOMPARE(f.window.windowTitle(), QStringLiteral("MANUAL PHONE LIST"));
        QVERIFY(f.find<QPushButton>("CmndEditList")->isEnabled());
        QVERIFY(f.find<QAction>("mnueditdir")->isEnabled());
        QCOMPARE(f.lines().size(), 3); // the list is not reloaded
        QVERIFY(test::readFile(kSettingsFile).startsWith(" 2 \r\n"));

        // Manual Input opened the editor; the list coming from a Cardfile again (as the
        // chooser's OK makes it) closes it, as its entries would go at the next import.
        QWidget* editor = f.find<QWidget>("PhoneListEditor");
        QVERIFY(editor->isVisible());
        f.session.settings().ListSource = kListSourceCardfile;
        f.window.showListSource();
        QVERIFY(!editor->isVisible());
    }

    void phoneListEditorFollowsThePickAndClosesOnResize()
    {
        Fixture f(kThree);
        f.find<QPushButton>("CmndEditList")->click();
        QWidget* editor = f.find<QWidget>("PhoneListEditor");
        QVERIFY(editor->isVisible());
        f.window.selectPhoneListLine(2); // smith
        QCOMPARE(editor->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("smith"));
        QCOMPARE(editor->findChild<QLineEdit*>("Text2")->text(), QStringLiteral("555-1234"));
        f.window.resize(f.window.size() + QSize(10, 10));
        QVERIFY(!editor->isVisible());
    }

    // With the phone list editor open, a line clicked in the list goes to the editor with
    // the keyboard, to be edited there; one reached by the arrow keys leaves the keyboard in
    // the list, to go on moving through it.
    void clickedLineTakesTheKeyboardToTheEditor()
    {
        Fixture f(kThree);
        QWidget* editor = f.window.windows().showPhoneListEditor();
        auto* list = f.find<PhoneListView>("ListNames");
        auto* name = editor->findChild<QLineEdit*>("Text1");
        QTRY_COMPARE(QApplication::activeWindow(), editor);
        f.window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &f.window);
        list->setFocus(); // the focus frame on the first line, nothing picked

        QTest::keyClick(list, Qt::Key_Down); // picks that line
        QCOMPARE(name->text(), QStringLiteral("Adams"));
        QCoreApplication::processEvents(); // an activation asked for would arrive now
        QCOMPARE(QApplication::activeWindow(), &f.window);
        QCOMPARE(QApplication::focusWidget(), list);

        const QRect row = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(name->text(), QStringLiteral("smith"));
        QTRY_COMPARE(QApplication::activeWindow(), editor);
    }

    // Deleting a name held twice takes both records; nothing of them stays picked, in the
    // editor's boxes or in the dial box, for Save or Delete to act on.
    void editorDeleteOfANameHeldTwice()
    {
        Fixture f(entries({{"Smith", "555-1111"}, {"Smith", "555-2222"}}));
        f.find<QPushButton>("CmndEditList")->click();
        QWidget* editor = f.find<QWidget>("PhoneListEditor");
        auto* name = editor->findChild<QLineEdit*>("Text1");
        QLineEdit* dial = f.find<QLineEdit>("TxtDial");
        f.window.selectPhoneListLine(0);
        QCOMPARE(dial->text().trimmed(), QStringLiteral("555-1111"));

        editor->findChild<QPushButton*>("CmndDelete")->click();

        QCOMPARE(test::readFile(kPhoneListFile), QByteArray());
        QCOMPARE(f.lines(), QStringList());
        QCOMPARE(f.window.selectedPhoneListIndex(), -1);
        QCOMPARE(name->text(), QString());
        QCOMPARE(editor->findChild<QLineEdit*>("Text2")->text(), QString());
        QCOMPARE(dial->text(), QString());
        QCOMPARE(dial->palette().color(QPalette::Base), QColor(224, 224, 224));
        name->setText(QStringLiteral("Typed"));
        editor->findChild<QPushButton*>("CmndSave")->click();
        QCOMPARE(test::readFile(kPhoneListFile), QByteArray());
    }

    void menusInOrder()
    {
        Fixture f;
        QStringList seen;
        for (QAction* menu : f.window.menuBar()->actions()) {
            seen << menu->text();
            for (QAction* item : menu->menu()->actions()) {
                seen << (item->isSeparator() ? QStringLiteral("-") : item->text());
                if (item->menu())
                    for (QAction* sub : item->menu()->actions())
                        seen << QStringLiteral("  ") + sub->text();
            }
        }
        const QStringList file{"&File", "&About", "-", "&Export Call Log...", "-", "E&xit"};
        const QStringList edit{"&Edit",
                               "&Phone List",
                               "&Log",
                               "-",
                               "&Find",
                               "-",
                               "&Import Contacts...",
                               "&Export Contacts..."};
        const QStringList view{"&View", "&Call Summary"};
        const QStringList setup{"&Setup",
                                "&Com Port",
                                "C&alling Prefix",
                                "&Dialing Rules",
                                "&Phone List Source",
                                "  &Manual Input",
                                "  &Cardfile Datafile"};
        const QStringList help{"&Help", "&Contents", "&Index", "&Using Help", "-", "&Read Me"};
        QCOMPARE(seen, file + edit + view + setup + help);
    }

    void cueLine()
    {
        Fixture f(kThree);
        f.moveOver(f.find<QPushButton>("CmndDial"));
        QCOMPARE(f.cue(), QStringLiteral("Click to dial selected number"));
        f.moveOver(f.find<QPushButton>("CmndTop"));
        QCOMPARE(f.cue(), QStringLiteral("Click to dial selected number")); // unchanged
        f.moveOver(f.find<QPushButton>("CmndSort"));
        QCOMPARE(f.cue(), QStringLiteral(" Change Phone List sort."));
        f.moveOver(f.find<PhoneListView>("ListNames")->viewport());
        QCOMPARE(f.cue(),
                 QStringLiteral("Select desired entry, drag and drop on DIAL button to make call"));
        f.moveOver(f.find<QWidget>("MainSurface"), {1, 200});
        QCOMPARE(f.cue(), QString());
        QLabel* time = f.find<QLabel>("LblTime");
        QTest::mousePress(time, Qt::LeftButton);
        QCOMPARE(f.cue(), QStringLiteral("Length of current call"));
    }

    void tabOrderAndHelpIdentifiers()
    {
        Fixture f;
        QStringList order;
        QWidget* first = f.find<QWidget>("CmndExit");
        QWidget* w = first;
        do {
            if (w->focusPolicy() & Qt::TabFocus && !w->isHidden() && w->window() == &f.window)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != first);
        QCOMPARE(order, kTabOrder);
        QCOMPARE(HelpContextId(f.find<QWidget>("ListNames")), 3);
        QCOMPARE(HelpContextId(f.find<QWidget>("TxtDial")), 4);
        QCOMPARE(HelpContextId(f.find<QWidget>("CmndDial")), 4);
        QCOMPARE(HelpContextId(f.find<QWidget>("CmndSave")), 5);
        QCOMPARE(HelpContextId(f.find<QWidget>("CmndView")), 6);
        QCOMPARE(HelpContextId(f.find<QWidget>("CmndEdit")), 7);
    }

    // From every control, Tab goes on to the next one and Shift+Tab back, round the end.
    void tabKeysFollowTheTabOrder()
    {
        Fixture f(kThree);
        QApplication::setActiveWindow(&f.window);
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const qsizetype count = kTabOrder.size();
        for (qsizetype i = 0; i < count; ++i) {
            QWidget* control = f.find<QWidget>(qPrintable(kTabOrder[i]));
            control->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), kTabOrder[(i + 1) % count]);
            control->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget()->objectName(), kTabOrder[(i + count - 1) % count]);
        }
    }

    // Lines are dialed when dragged from this window's list, and from nowhere else: another
    // dialer's list (or any program offering its kind of data) would dial with the name
    // picked here.
    void dialTakesDropsFromThePhoneListAlone()
    {
        Fixture f(entries({{"Smith", "555-1234"}}));
        auto* list = f.find<PhoneListView>("ListNames");
        auto* dial = f.find<DialButton>("CmndDial");
        std::unique_ptr<QMimeData> line(list->model()->mimeData({list->model()->index(0, 0)}));
        QCOMPARE(dial->droppedLine(line.get(), list), PhoneListLine({"Smith", "555-1234"}, false));
        PhoneListView otherList;
        QCOMPARE(dial->droppedLine(line.get(), &otherList), QString());
        QMimeData text;
        text.setText(QStringLiteral("555-9999"));
        QCOMPARE(dial->droppedLine(&text, list), QString());

        // A drag from another program has no source in this one.
        QVERIFY(!dropOn(dial, *line));
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.received(0), QByteArray());
    }

    void dialSendsTheCommandsAndStartsTheTimer_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("title");
        QTest::newRow("long number with prefix")
            << QByteArray("9") << "1-800-555-1212" << QByteArray("ATDT9-1-800-555-1212\rATH\r")
            << "DIALING 9-1-800-555-1212";
        QTest::newRow("local number without prefix")
            << QByteArray("9") << "555-1212" << QByteArray("ATDT555-1212\rATH\r")
            << "DIALING 555-1212";
        QTest::newRow("no prefix, no dash")
            << QByteArray() << "1-800-555-1212" << QByteArray("ATDT1-800-555-1212\rATH\r")
            << "DIALING 1-800-555-1212";
    }
    void dialSendsTheCommandsAndStartsTheTimer()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, number);
        QFETCH(QByteArray, sent);
        QFETCH(QString, title);
        Fixture f(entries({{"Smith", qPrintable(number)}}), true,
                  settingsWithPrefix(prefix.constData()));
        QVERIFY(f.messages.shown.isEmpty()); // the port opened
        f.window.pickTop();
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text().size(), 16); // the padded field
        f.find<QPushButton>("CmndDial")->click();

        QCOMPARE(f.received(sent.size()), sent);
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), number); // trimmed in the box
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].style, MessageStyle::Exclamation);
        QCOMPARE(f.messages.shown[0].title, title);
        QCOMPARE(f.messages.shown[0].text,
                 QStringLiteral("Pick up telephone handset,\nclick OK after ring heard."));
        auto* timer = f.window.findChild<QTimer*>("Timer1");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 960);
        // A coarse timer drifts to whole seconds.
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QCOMPARE(f.window.focusWidget(), f.find<QWidget>("CmndSave"));
        QCOMPARE(f.find<QLabel>("LblTime")->text(), QString()); // until the first tick
    }

    void emptyDialBoxDialsNothing()
    {
        Fixture f;
        f.find<QPushButton>("CmndDial")->click();
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(!f.window.findChild<QTimer*>("Timer1")->isActive());
        QCOMPARE(f.received(0), QByteArray());
    }

    void withoutAPortTheCallIsStillTimed()
    {
        Fixture f(entries({{"Smith", "555-1212"}}), true, {}, false);
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("INCORRECT PORT"));
        QCOMPARE(f.messages.shown[0].text,
                 QStringLiteral("Unable to open COM2, \nselect another comm port."));
        f.window.pickTop();
        f.window.calls().dial();
        QCOMPARE(f.messages.shown.size(), 2); // the pick-up box, no dialing error
        QVERIFY(f.window.findChild<QTimer*>("Timer1")->isActive());
    }

    // What empties the dial box as the list changes (the other order, the editor's Delete
    // of the last entry) leaves a call being timed its number: Save logs it.
    void callBeingTimedKeepsItsNumber_data()
    {
        QTest::addColumn<bool>("byDelete");
        QTest::newRow("Show by Number") << false;
        QTest::newRow("Delete of the only entry") << true;
    }
    void callBeingTimedKeepsItsNumber()
    {
        QFETCH(bool, byDelete);
        Fixture f(entries({{"smith", "555-1234"}}));
        f.window.pickTop();
        f.window.calls().dial();
        f.window.calls().advanceCallTimer();
        if (byDelete) {
            f.window.windows()
                .showPhoneListEditor()
                ->findChild<QPushButton*>("CmndDelete")
                ->click();
            QCOMPARE(f.lines(), QStringList());
        } else {
            f.find<QPushButton>("CmndSort")->click();
        }
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QStringLiteral("555-1234"));
        f.find<QPushButton>("CmndSave")->click();
        QCOMPARE(test::readFile(kCallLogFile),
                 QByteArray(" 12-31-199602:35 PMsmith          555-1234        0:00:01"));
        // Once the call is saved, the list's changes reach the dial box again.
        f.find<QPushButton>("CmndSort")->click();
        QCOMPARE(f.window.calls().dialBoxState(), DialBoxState::Idle);
    }

    void ticksSaveAndClear()
    {
        Fixture f(entries({{"Abcdefghijklmnopqrstuvwxy", "555-1212"}}));
        f.window.pickTop();
        f.window.calls().dial();
        f.window.calls().saveCall(); // before the first tick: nothing to save
        QCOMPARE(test::readFile(kCallLogFile), QByteArray());

        QLabel* time = f.find<QLabel>("LblTime");
        f.window.calls().advanceCallTimer();
        QCOMPARE(time->text(), QStringLiteral("0:00:01"));
        for (int i = 1; i < 60; ++i)
            f.window.calls().advanceCallTimer();
        QCOMPARE(time->text(), QStringLiteral("0:01:00"));
        f.window.calls().dial(); // dialing again restarts the seconds only
        f.window.calls().advanceCallTimer();
        QCOMPARE(time->text(), QStringLiteral("0:01:01"));

        f.find<QPushButton>("CmndSave")->click();
        QCOMPARE(test::readFile(kCallLogFile),
                 QByteArray(" 12-31-199602:35 PMAbcdefghijklmno555-1212        0:01:01"));
        QCOMPARE(time->text(), QString());
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QString());
        QVERIFY(!f.window.findChild<QTimer*>("Timer1")->isActive());
        QCOMPARE(f.window.calls().values().CallMinutes, 0);

        f.window.pickTop();
        f.window.calls().dial();
        f.window.calls().advanceCallTimer();
        f.find<QPushButton>("CmndCancel")->click();
        QCOMPARE(time->text(), QString());
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QString());
        QCOMPARE(f.find<QLineEdit>("TxtDial")->palette().color(QPalette::Base),
                 QColor(224, 224, 224));
        QCOMPARE(test::readFile(kCallLogFile).size(), kCallRecordSize); // nothing more written
    }

    void typedNumberIsLoggedWithoutAName()
    {
        Fixture f(entries({{"Smith", "555-1212"}}));
        f.window.pickTop();
        QLineEdit* dial = f.find<QLineEdit>("TxtDial");
        QTest::mouseClick(dial, Qt::LeftButton);
        QCOMPARE(dial->text(), QString());
        QCOMPARE(f.window.calls().values().CallName, QString(15, ' '));
        QTest::keyClicks(dial, QStringLiteral("5a5./5-1 2"));
        QTest::keyClick(dial, Qt::Key_Backspace);
        QTest::keyClick(dial, Qt::Key_Return);
        QCOMPARE(dial->text(), QStringLiteral("555-12"));
        // An input method's text goes in as typing it would: its number characters.
        for (const QString& commit : {QStringLiteral("3x"), QStringLiteral("4")}) {
            QInputMethodEvent composed;
            composed.setCommitString(commit);
            QCoreApplication::sendEvent(dial, &composed);
        }
        QCOMPARE(dial->text(), QStringLiteral("555-1234"));
        QCOMPARE(dial->palette().color(QPalette::Base), QColor(255, 255, 128));
        f.window.calls().dial();
        f.window.calls().advanceCallTimer();
        f.window.calls().saveCall();
        QCOMPARE(test::readFile(kCallLogFile).mid(19, 15), QByteArray(15, ' '));
        QCOMPARE(test::readFile(kCallLogFile).mid(34, 16), QByteArray("555-1234        "));
    }

    // Nothing but "-" and the digits gets into the dial box, by any route, and so nothing
    // else reaches the modem: a semicolon would end the dial string and a carriage return
    // start a command of its own.
    void dialBoxTakesOnlyANumber_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QKeySequence>("keys");
        // Ctrl+V and Shift+Insert everywhere; on X11 also Ctrl+Shift+Insert and F18.
        for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Paste))
            QTest::newRow(qPrintable(keys.toString())) << Route::PasteKeys << keys;
        QTest::newRow("Paste in the context menu") << Route::ContextMenu << QKeySequence();
        QTest::newRow("drop") << Route::Drop << QKeySequence();
        QTest::newRow("input method") << Route::InputMethod << QKeySequence();
        QTest::newRow("middle click") << Route::MiddleClick << QKeySequence();
        QTest::newRow("a key bringing the text") << Route::KeyWithText << QKeySequence();
    }
    void dialBoxTakesOnlyANumber()
    {
        QFETCH(Route, route);
        QFETCH(QKeySequence, keys);
        QClipboard* clipboard = QApplication::clipboard();
        if (route == Route::MiddleClick && !clipboard->supportsSelection())
            QSKIP("the platform has no selection for the middle button to paste");
        const QString text = QStringLiteral("555\r\n1212;ATH\tX");
        clipboard->setText(text);
        if (clipboard->supportsSelection())
            clipboard->setText(text, QClipboard::Selection);
        Fixture f;
        QLineEdit* dial = f.find<QLineEdit>("TxtDial");
        switch (route) {
        case Route::PasteKeys:
            QTest::keySequence(dial, keys);
            break;
        case Route::ContextMenu:
            chooseFromContextMenu(dial, QLineEdit::tr("&Paste"));
            break;
        case Route::Drop: {
            QMimeData dropped;
            dropped.setText(text);
            dropOn(dial, dropped);
            break;
        }
        case Route::InputMethod: {
            QInputMethodEvent composed;
            composed.setCommitString(text);
            QCoreApplication::sendEvent(dial, &composed);
            break;
        }
        case Route::MiddleClick:
            QTest::mouseClick(dial, Qt::MiddleButton);
            break;
        case Route::KeyWithText: {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QCoreApplication::sendEvent(dial, &key);
            break;
        }
        }
        QCOMPARE(dial->text(), QStringLiteral("5551212"));
        f.window.calls().dial();
        QCOMPARE(f.received(16), QByteArray("ATDT5551212\rATH\r"));
    }

    // A number dropped on the dial box replaces the picked one and is logged without its
    // name, as one typed after a click is.
    void numberDroppedOnTheDialBoxIsANewNumber()
    {
        Fixture f(entries({{"Smith", "555-1212"}}));
        f.window.pickTop();
        QLineEdit* dial = f.find<QLineEdit>("TxtDial");
        QMimeData dropped;
        dropped.setText(QStringLiteral("tel. 555-9999"));
        QVERIFY(dropOn(dial, dropped, {dial->width() - 2, 4}));
        QCOMPARE(dial->text(), QStringLiteral("555-9999"));
        QCOMPARE(f.window.calls().values().CallName, QString(15, ' '));
    }

    void droppedLineIsDialed()
    {
        Fixture f(entries({{"Smith", "555-1212"}}));
        f.window.calls().dialLine(PhoneListLine({"Smith", "555-1212"}, false));
        QCOMPARE(f.received(17), QByteArray("ATDT555-1212\rATH\r"));
        f.find<QPushButton>("CmndSort")->click();
        f.window.calls().dialLine(PhoneListLine({"Jones", "555-9999"}, true));
        QCOMPARE(f.received(17), QByteArray("ATDT555-9999\rATH\r"));
    }

    // The modem goes away while a call is timed: one box, the port closed, the event loop
    // left idle, the call still timed and saved; once the modem is back, Select in
    // Setup > Com Port opens it again and the next call dials on it.
    void modemLostDuringACall()
    {
        Fixture f(entries({{"Smith", "555-1212"}}));
        f.window.pickTop();
        f.window.calls().dial();
        QCOMPARE(f.modem.read(17), QByteArray("ATDT555-1212\rATH\r"));
        f.window.calls().advanceCallTimer();
        QCOMPARE(f.messages.shown.size(), 1); // the pick-up box

        const QString device = f.modem.devicePath();
        f.modem.hangUp();
        // What the system last said has nothing to do with it: the port reads end of file.
        errno = EAGAIN;
        QTRY_COMPARE(f.messages.shown.size(), 2);
        QCOMPARE(f.messages.shown[1].style, MessageStyle::Stop);
        QCOMPARE(f.messages.shown[1].title, QStringLiteral("COMMUNICAIONS FAILURE"));
        QCOMPARE(f.messages.shown[1].text,
                 QStringLiteral("COM2 (") + device +
                     QStringLiteral(") is no longer available: the device was removed or hung "
                                    "up.\nConnect the modem again and click SELECT under Setup, "
                                    "Com Port."));
        QVERIFY(!f.session.port().isOpen());
        // A port left open on a vanished device wakes the event loop at every turn.
        auto* dispatcher = QAbstractEventDispatcher::instance();
        int busyTurns = 0;
        while (busyTurns < 100 && dispatcher->processEvents(QEventLoop::AllEvents))
            ++busyTurns;
        QVERIFY2(busyTurns < 100, "the event loop never ran dry");
        QCOMPARE(f.messages.shown.size(), 2);

        auto* timer = f.window.findChild<QTimer*>("Timer1");
        QVERIFY(timer->isActive());
        f.window.calls().advanceCallTimer();
        QCOMPARE(f.find<QLabel>("LblTime")->text(), QStringLiteral("0:00:02"));
        f.window.calls().saveCall();
        QCOMPARE(test::readFile(kCallLogFile).right(7), QByteArray("0:00:02"));

        test::PseudoTerminal replugged;
        test::writePortsFile({{2, replugged.devicePath()}});
        QTimer::singleShot(0, &f.window, [&f] {
            auto* dialog = f.window.findChild<QDialog*>(QStringLiteral("ComPortDialog"));
            QVERIFY(dialog && dialog->isVisible());
            dialog->findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("CmndDone"))->click();
        });
        f.window.showComPortDialog();
        QCOMPARE(f.session.port().OpenPortNumber(), qint16(2));
        QVERIFY(replugged.heldOpen());
        QCOMPARE(f.messages.shown.size(), 2);
        f.window.pickTop();
        f.window.calls().dial();
        QCOMPARE(replugged.read(20), QByteArray("AT\rATDT555-1212\rATH\r")); // Select's check first
    }

    // Exit pressed by a screen reader while the dial box is open: the call is dialed and the
    // modem hung up as the box's OK says, and then the program ends.
    void exitWhileTheDialBoxIsOpenWaitsForIt()
    {
        Fixture f(entries({{"Smith", "555-1212"}}));
        f.window.pickTop();
        bool openWhileTheBoxWas = false;
        f.messages.whileOpen = [&] {
            QVERIFY(test::pressThroughAccessibility(f.find<QPushButton>("CmndExit")));
            openWhileTheBoxWas = f.window.isVisible() && f.modem.heldOpen();
        };
        f.find<QPushButton>("CmndDial")->click();
        QVERIFY(openWhileTheBoxWas);
        QCOMPARE(f.received(17), QByteArray("ATDT555-1212\rATH\r"));
        QTRY_VERIFY(!f.window.isVisible());
        QVERIFY(!f.modem.heldOpen());
    }

    // The pick-up box is modal, but a screen reader can still press the buttons behind it.
    // Until the box is answered Dial, Save and Clear do nothing, as for a click: the dial
    // again of a timed call is dialed and hung up once, and the call goes on with its own
    // number, to be logged by the next Save.
    void buttonsBehindThePickUpBoxWaitForIt()
    {
        Fixture f(entries({{"Smith", "555-1212"}}));
        f.window.pickTop();
        f.find<QPushButton>("CmndDial")->click();
        f.window.calls().advanceCallTimer();
        QCOMPARE(f.received(17), QByteArray("ATDT555-1212\rATH\r"));

        f.messages.whileOpen = [&] {
            for (const char* button : {"CmndDial", "CmndSave", "CmndCancel"})
                QVERIFY2(test::pressThroughAccessibility(f.find<QPushButton>(button)), button);
        };
        f.find<QPushButton>("CmndDial")->click();
        QCOMPARE(f.messages.shown.size(), 2); // a pick-up box for each Dial, and no other
        QCOMPARE(f.received(17), QByteArray("ATDT555-1212\rATH\r"));
        QVERIFY(!test::fileExists(kCallLogFile));
        QVERIFY(f.window.findChild<QTimer*>("Timer1")->isActive());
        QCOMPARE(f.find<QLineEdit>("TxtDial")->text(), QStringLiteral("555-1212"));
        f.window.calls().advanceCallTimer();
        f.find<QPushButton>("CmndSave")->click();
        QCOMPARE(test::readFile(kCallLogFile).mid(19),
                 QByteArray("Smith          555-1212        0:00:01"));
    }

    // Maximising the main window closes the phone list editor, but not while the editor's
    // box is open: after it.
    void editorClosesAfterItsBox()
    {
        Fixture f(kThree);
        f.window.windows().showPhoneListEditor();
        auto* editor = f.find<QWidget>("PhoneListEditor");
        QVERIFY(QFile::remove(kPhoneListFile) && QDir().mkdir(kPhoneListFile)); // no appending
        editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Jones"));
        bool openWhileTheBoxWas = false;
        f.messages.whileOpen = [&] {
            f.window.setWindowState(Qt::WindowMaximized);
            openWhileTheBoxWas = editor->isVisible();
        };
        editor->findChild<QPushButton*>(QStringLiteral("CmndAdd"))->click();
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].title, kFileErrorTitle);
        QVERIFY(openWhileTheBoxWas);
        QTRY_VERIFY(!editor->isVisible());
    }

    // A screen reader presents every window of the dialer as a window: a frame or a dialog.
    void everyWindowIsAFrameOrADialog()
    {
        EveryWindowRun run;
        DialerWindow& window = run.window;

        QStringList checked;
        const auto checkOpenWindows = [&checked] {
            for (QWidget* open : QApplication::topLevelWidgets()) {
                if (!open->isVisible() || checked.contains(open->objectName()))
                    continue;
                checked.append(open->objectName());
                const QAccessible::Role role = QAccessible::queryAccessibleInterface(open)->role();
                QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog,
                         qPrintable(open->objectName()));
            }
        };
        window.windows().showAbout();
        window.windows().showReadMe();
        window.showHelp(HELP_CONTENTS);
        window.windows().showPhoneListEditor();
        window.findChild<QPushButton*>(QStringLiteral("CmndView"))->click();
        window.findChild<QPushButton*>(QStringLiteral("CmndEdit"))->click();
        window.windows().showCallSummary();
        checkOpenWindows();
        for (void (DialerWindow::*modal)() :
             {&DialerWindow::showComPortDialog, &DialerWindow::showPrefixDialog,
              &DialerWindow::showDialingRulesDialog, &DialerWindow::chooseCardfile}) {
            QTimer::singleShot(0, &window, [&] {
                checkOpenWindows();
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    modal->done(QDialog::Rejected);
            });
            (window.*modal)();
        }
        writeContactFiles();
        window.contactImporter().importFile(QStringLiteral("cards.vcf"));
        QTRY_VERIFY(window.contactImporter().previewDialog());
        checkOpenWindows();
        window.contactImporter().previewDialog()->reject();
        checked.sort();
        QCOMPARE(checked,
                 QStringList({"AboutWindow", "CallLogEditor", "CallLogViewer", "CallSummary",
                              "CardfileChooser", "ComPortDialog", "ContactImport", "DialerWindow",
                              "DialingRulesDialog", "HelpWindow", "PhoneListEditor", "PrefixDialog",
                              "ReadMeWindow"}));
        window.close();
    }

    // Asked for again, a window that is open comes back as it is: from the task bar too.
    void openWindowsComeBackWhenAskedForAgain_data()
    {
        QTest::addColumn<QString>("opener"); // a menu item or a button
        QTest::addColumn<QString>("window");
        QTest::newRow("About") << "mnuabout"
                               << "AboutWindow";
        QTest::newRow("read-me") << "mnureadme"
                                 << "ReadMeWindow";
        QTest::newRow("phone list editor") << "mnueditdir"
                                           << "PhoneListEditor";
        QTest::newRow("call log viewer") << "CmndView"
                                         << "CallLogViewer";
        QTest::newRow("call log editor") << "mnueditlog"
                                         << "CallLogEditor";
        QTest::newRow("call summary") << "mnusummary"
                                      << "CallSummary";
    }
    void openWindowsComeBackWhenAskedForAgain()
    {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        EveryWindowRun run;
        const auto open = [&] {
            if (auto* item = run.window.findChild<QAction*>(opener))
                item->trigger();
            else
                run.window.findChild<QPushButton*>(opener)->click();
        };
        open();
        auto* opened = run.window.findChild<QWidget*>(window);
        QVERIFY(opened && opened->isVisible());
        opened->setWindowState(Qt::WindowMinimized);
        open();
        QCOMPARE(run.window.findChild<QWidget*>(window), opened);
        QVERIFY(opened->isVisible());
        QVERIFY(!opened->isMinimized());
        run.window.close();
    }

    // Each item for the files of other programs reaches its window, or writes its file where
    // the user chose, without a box.
    void contactAndLogItemsReachTheirWindowOrFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("chosen");     // the file the user chooses, if asked
        QTest::addColumn<QString>("window");     // the window that opens
        QTest::addColumn<QByteArray>("written"); // how the chosen file starts
        QTest::newRow("Edit > Import Contacts...") << "mnuimport"
                                                   << "cards.vcf"
                                                   << "ContactImport" << QByteArray();
        QTest::newRow("Edit > Export Contacts...")
            << "mnuexportcontacts"
            << "out.vcf"
            << "" << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:smith\r\n");
        QTest::newRow("File > Export Call Log...")
            << "mnuexportlog"
            << "calls.csv"
            << "" << QByteArray("\xef\xbb\xbfMarked,Date,Time,Name,Number,Length,Seconds\r\nno,");
        QTest::newRow("View > Call Summary") << "mnusummary"
                                             << ""
                                             << "CallSummary" << QByteArray();
    }
    void contactAndLogItemsReachTheirWindowOrFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, chosen);
        QFETCH(QString, window);
        QFETCH(QByteArray, written);
        EveryWindowRun run(kThree);
        writeContactFiles();
        if (!chosen.isEmpty())
            run.files.answers << QDir::current().filePath(chosen);

        run.window.findChild<QAction*>(item)->trigger();
        QCOMPARE(run.files.asked.size(), chosen.isEmpty() ? 0 : 1);
        if (!window.isEmpty()) {
            QWidget* opened = nullptr;
            QTRY_VERIFY((opened = run.window.findChild<QWidget*>(window)) && opened->isVisible());
            QVERIFY(opened->isWindow());
            QVERIFY(!opened->windowIcon().isNull());
        }
        if (!written.isEmpty()) {
            QTRY_VERIFY(!run.window.callLogExport().isRunning());
            QCOMPARE(test::readFile(chosen).left(written.size()), written);
        }
        QVERIFY(run.messages.shown.isEmpty());
        QCOMPARE(test::readFile(kPhoneListFile), kThree);
        run.window.close();
    }

    // A vCard file dropped on the phone list is imported as from the menu: Add writes the new
    // entries once and the list shows them in their places with the new count; Cancel leaves
    // the file as it was to the byte.
    void vCardDroppedOnThePhoneList_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Add to Phone List")
            << "CmndAdd" << kThree + kImported
            << QStringList{"Adams", "Ana Smith (cell)", "Ana Smith (home)", "baker", "smith"};
        QTest::newRow("Cancel") << "CmndCancel" << kThree << QStringList{"Adams", "baker", "smith"};
    }
    void vCardDroppedOnThePhoneList()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, list);
        QFETCH(QStringList, lines);
        EveryWindowRun run(kThree);
        writeContactFiles();
        const std::unique_ptr<QMimeData> dragged = localFiles({QStringLiteral("cards.vcf")});
        QVERIFY(dropOnMiddle(run.window.findChild<PhoneListView*>("ListNames"), *dragged));

        ContactImportDialog* preview = nullptr;
        QTRY_VERIFY((preview = run.window.contactImporter().previewDialog()));
        preview->findChild<QPushButton*>(button)->click();
        QTRY_VERIFY(!run.window.contactImporter().isBusy());
        QCOMPARE(test::readFile(kPhoneListFile), list);
        QStringList shown;
        for (int i = 0; i < run.window.phoneListCount(); ++i)
            shown << PhoneListLineName(run.window.phoneListLine(i), false).trimmed();
        QCOMPARE(shown, lines);
        QCOMPARE(run.window.findChild<QLabel*>("LblTot")->text(), QString::number(lines.size()));
        QVERIFY(run.messages.shown.isEmpty());
        run.window.close();
    }

    // The phone list takes vCard files alone: a line dragged out of it, another file or text
    // dropped back is refused, and nothing is asked or written.
    void phoneListTakesNoOtherDrop()
    {
        EveryWindowRun run(kThree);
        auto* list = run.window.findChild<PhoneListView*>("ListNames");
        std::unique_ptr<QMimeData> line(list->model()->mimeData({list->model()->index(0, 0)}));
        writeFile(QStringLiteral("notes.txt"), "555-0100\r\n");
        const std::unique_ptr<QMimeData> textFile = localFiles({QStringLiteral("notes.txt")});
        QMimeData text;
        text.setText(QStringLiteral("555-0100"));
        for (const QMimeData* dragged : {line.get(), textFile.get(), &text})
            QVERIFY(!dropOnMiddle(list, *dragged));
        QCoreApplication::processEvents();
        QVERIFY(!run.window.contactImporter().isBusy());
        QVERIFY(run.messages.shown.isEmpty());
        QCOMPARE(test::readFile(kPhoneListFile), kThree);
        run.window.close();
    }

    // While the list comes from a Cardfile, the menu and a drop each say why they do not
    // import; no file is asked for and the list stays as it is.
    void importIntoACardfileListIsRefused()
    {
        EveryWindowRun run(kThree);
        writeContactFiles();
        run.session.settings().ListSource = kListSourceCardfile;
        run.window.findChild<QAction*>("mnuimport")->trigger();
        const std::unique_ptr<QMimeData> dragged = localFiles({QStringLiteral("cards.vcf")});
        QVERIFY(dropOnMiddle(run.window.findChild<PhoneListView*>("ListNames"), *dragged));
        QTRY_COMPARE(run.messages.shown.size(), 2);
        for (const test::ShownMessage& box : run.messages.shown) {
            QCOMPARE(box.title, kImportTitle);
            QCOMPARE(box.text, kCardfileListText);
        }
        QVERIFY(run.files.asked.isEmpty());
        QVERIFY(!run.window.contactImporter().previewDialog());
        QCOMPARE(test::readFile(kPhoneListFile), kThree);
        run.window.close();
    }

    // View > Call Summary and the viewer's Summary show one window: asked for again it comes
    // back from the task bar; once closed, the next one reads the log anew.
    void summaryIsOneWindow()
    {
        EveryWindowRun run;
        writeContactFiles();
        run.window.findChild<QAction*>("mnusummary")->trigger();
        QPointer<CallSummaryWindow> summary = run.window.windows().callSummary();
        QVERIFY(summary && summary->isVisible());
        QCOMPARE(summary->summary().calls, 1);
        summary->setWindowState(Qt::WindowMinimized);

        run.window.findChild<QPushButton*>("CmndView")->click();
        auto* viewerSummary = run.window.windows().logViewer()->findChild<QPushButton*>(
            QStringLiteral("CmndSummary"));
        QVERIFY(test::pressThroughAccessibility(viewerSummary));
        QCOMPARE(run.window.windows().callSummary(), summary.data());
        QVERIFY(summary->isVisible() && !summary->isMinimized());
        QCOMPARE(run.window.findChildren<CallSummaryWindow*>().size(), 1);
        QVERIFY(run.window.windows().logViewer()->isVisible());

        summary->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!summary);
        writeFile(kCallLogFile, test::readFile(kCallLogFile).repeated(3));
        QVERIFY(test::pressThroughAccessibility(viewerSummary));
        QCOMPARE(run.window.windows().callSummary()->summary().calls, 3);
        run.window.close();
    }

    // The dialer ends cleanly whatever is open or running: an export is cancelled and leaves
    // no file, an import is cancelled and writes nothing.
    void exitWhileWorkRuns_data()
    {
        QTest::addColumn<QString>("work");
        QTest::newRow("call log export") << "export";
        QTest::newRow("contact import reading its file") << "reading";
        QTest::newRow("contact import's preview") << "preview";
        QTest::newRow("summary, viewer and editor") << "windows";
    }
    void exitWhileWorkRuns()
    {
        QFETCH(QString, work);
        test::TempWorkDir dir;
        test::RecordingMessageBoxes messages;
        test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
        test::ScriptedFileChooser files;
        Session session{{&messages, &clock, nullptr, nullptr, nullptr, nullptr, &files}};
        writeFile(kPhoneListFile, kThree);
        writeContactFiles();
        auto window = std::make_unique<DialerWindow>(session);
        window->start();
        window->show();
        messages.shown.clear(); // INCORRECT PORT: there is no modem

        if (work == "export") {
            // Long enough in any build that the exit comes while it runs.
            writeFile(kCallLogFile, test::readFile(kCallLogFile).repeated(400000));
            files.answers << QDir::current().filePath(QStringLiteral("calls.csv"));
            window->findChild<QAction*>("mnuexportlog")->trigger();
            QVERIFY(window->callLogExport().isRunning());
        } else if (work == "reading") {
            writeFile(QStringLiteral("many.vcf"), kCards.repeated(20000));
            window->contactImporter().importFile(QStringLiteral("many.vcf"));
            QVERIFY(window->contactImporter().progressDialog());
        } else if (work == "preview") {
            window->contactImporter().importFile(QStringLiteral("cards.vcf"));
            QTRY_VERIFY(window->contactImporter().previewDialog());
        } else {
            window->windows().showLogViewer();
            window->windows().showLogEditor();
            window->windows().showCallSummary();
        }
        window->close();
        window.reset();

        QCOMPARE(test::readFile(kPhoneListFile), kThree);
        QCOMPARE(QDir().entryList({QStringLiteral("calls*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(messages.shown.isEmpty());
    }

    // F1 in a window whose controls have no topic of their own shows the window's topic.
    void f1ShowsTheWindowsTopic_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("topic");
        QTest::newRow("COM port dialog") << "ComPortDialog"
                                         << "com-port";
        QTest::newRow("Cardfile chooser") << "CardfileChooser"
                                          << "cardfile";
        QTest::newRow("dialing rules dialog") << "DialingRulesDialog"
                                              << "dialing-rules";
        QTest::newRow("About window") << "AboutWindow"
                                      << "about";
        QTest::newRow("read-me window") << "ReadMeWindow"
                                        << "read-me";
        QTest::newRow("call summary") << "CallSummary"
                                      << "call-summary";
        QTest::newRow("contact import's preview") << "ContactImport"
                                                  << "import-contacts";
    }
    void f1ShowsTheWindowsTopic()
    {
        QFETCH(QString, window);
        QFETCH(QString, topic);
        EveryWindowRun run;
        QUrl shown;
        const auto pressF1 = [&] {
            auto* opened = run.window.findChild<QWidget*>(window);
            QVERIFY(opened && opened->isVisible());
            QTest::keyClick(opened->focusWidget() ? opened->focusWidget() : opened, Qt::Key_F1);
            QVERIFY(run.help.window());
            shown = run.help.window()->currentPage();
        };
        if (window == "AboutWindow") {
            run.window.windows().showAbout();
            pressF1();
        } else if (window == "ReadMeWindow") {
            run.window.windows().showReadMe();
            pressF1();
        } else if (window == "CallSummary") {
            run.window.windows().showCallSummary();
            pressF1();
        } else if (window == "ContactImport") {
            writeContactFiles();
            run.window.contactImporter().importFile(QStringLiteral("cards.vcf"));
            QTRY_VERIFY(run.window.contactImporter().previewDialog());
            pressF1();
        } else {
            QTimer::singleShot(0, &run.window, [&] {
                pressF1();
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    modal->done(QDialog::Rejected);
            });
            if (window == "ComPortDialog")
                run.window.showComPortDialog();
            else if (window == "DialingRulesDialog")
                run.window.showDialingRulesDialog();
            else
                run.window.chooseCardfile();
        }
        QCOMPARE(shown, TopicUrl(topic));
        run.window.close();
    }

    // The rules the file holds at start-up decide how a number abroad is dialed, and
    // Setup > Dialing Rules changes them for the next dial.
    void dialingRulesFromTheFileAndTheDialog()
    {
        Fixture f(entries({{"London", "+44 20 7946 0958"}}), true, {}, true,
                  "[Dialing]\nRegion=DE\n");
        f.window.pickTop();
        f.window.calls().dial();
        QCOMPARE(f.received(27), QByteArray("ATDT00-44-20-7946-0958\rATH\r"));

        QTimer::singleShot(0, &f.window, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog && dialog->objectName() == "DialingRulesDialog");
            auto* region = dialog->findChild<QComboBox*>(QStringLiteral("Region"));
            region->setCurrentIndex(region->findData(QStringLiteral("US")));
            dialog->findChild<QPushButton*>(QStringLiteral("CmndOk"))->click();
        });
        f.window.findChild<QAction*>(QStringLiteral("mnudialingrules"))->trigger();
        QCOMPARE(f.session.dialingRules().region, QStringLiteral("US"));
        QVERIFY(test::readFile(kDialingRulesFile).contains("Region=US"));
        f.window.calls().dial();
        QCOMPARE(f.received(28), QByteArray("ATDT011-44-20-7946-0958\rATH\r"));
    }

    void exitClosesThePort()
    {
        Fixture f;
        QVERIFY(f.modem.heldOpen());
        f.find<QPushButton>("CmndExit")->click();
        QVERIFY(!f.modem.heldOpen());
    }

    void displayProbe()
    {
        const QFont courier(QStringLiteral("Courier New"), 10);
        const QString js(50, QLatin1Char('J'));
        const int width = QFontMetrics(courier).horizontalAdvance(js);
        QCOMPARE(WrappedLineCount(js, courier, width + 4), 1);
        QCOMPARE(WrappedLineCount(js, courier, width / 2 + 4), 2);
    }
};

QTEST_MAIN(TestDialerWindow)
#include "tst_dialerwindow.moc"
