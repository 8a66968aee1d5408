/*
 * Drives the phone list editor through its own boxes and buttons and compares the outcome in the
 * phone list file, in the lines and selection of a fake main window, and in the editor's texts. A
 * pick in the fake window travels through its entry-selected handler into the boxes; Add, Save and
 * Delete travel the other way, into the file and the list. Records keep their place in the file
 * while the list is sorted, and several tests depend on that difference. The filter tests bring
 * text into a box by keyboard, clipboard, menu, drop or input method.
 */
#include "ui/phonelist/phonelisteditor.h"

#include "common/ansi.h"
#include "common/controlprops.h"
#include "common/messages.h"
#include "data/phonelist.h"
#include "ui/session/session.h"

#include "fakedialerwindowlink.h"
#include "widgettestsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace vox;
using vox::test::readFile;
using vox::test::writeFile;

namespace {

// Takes Latin-1 bytes, so letters outside it, such as Ł, cannot be written here; a test that needs
// one builds its QString from UTF-8.
PhoneEntry entry(const char* name, const char* number)
{
    return {QString::fromLatin1(name), QString::fromLatin1(number)};
}

// The exact bytes expected in the phone list file: the encoded records in the given order with
// nothing between them.
QByteArray records(std::initializer_list<PhoneEntry> entries)
{
    QByteArray bytes;
    for (const PhoneEntry& e : entries)
        bytes += EncodePhoneEntry(e);
    return bytes;
}

// The editor beside a fake main window whose entry-selected handling passes the picked
// line on to the editor, as the real one does.
struct Editor
{
    // The directory comes first so that the file work of the other members falls inside it and it
    // goes away last; the editor comes last because it is built from the session and the window.
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock}};
    test::FakeDialerWindowLink dialer{session};
    PhoneListEditor edit{session, dialer};

    explicit Editor(std::initializer_list<PhoneEntry> entries = {})
    {
        writeFile(kPhoneListFile, records(entries));
        dialer.refillPhoneList();
        dialer.onEntrySelected = [this](int index) {
            const QString line = dialer.phoneListLine(index);
            // Read at each pick, not once, because a test may switch the sort order later, and it
            // decides which part of the line holds the name.
            const bool byNumber = session.run().SortByNumber;
            edit.takeSelectedEntry(PhoneListLineName(line, byNumber),
                                   PhoneListLineNumber(line, byNumber));
        };
        // Shown here because the editor ignores picks while it is hidden.
        edit.show();
    }

    QLineEdit* text1() { return edit.findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QLineEdit* text2() { return edit.findChild<QLineEdit*>(QStringLiteral("Text2")); }
    // A missing button fails the test, but QVERIFY2 returns only from this helper, so the caller's
    // next lines still run.
    void click(const char* button)
    {
        auto* found = edit.findChild<QPushButton*>(QLatin1String(button));
        QVERIFY2(found, button);
        found->click();
    }
    void type(const QString& name, const QString& number)
    {
        text1()->setText(name);
        text2()->setText(number);
    }
    // Looks for the name followed by a space, so Smith does not match Smithson, and takes the
    // first such line. It works only while lines begin with the name; with the list sorted by
    // number, tests pick by index.
    void select(const QString& name)
    {
        for (int i = 0; i < dialer.phoneListCount(); ++i) {
            if (dialer.phoneListLine(i).startsWith(name + QLatin1Char(' '))) {
                dialer.selectPhoneListLine(i);
                return;
            }
        }
        QFAIL("no such line");
    }
    QString selectedName() const
    {
        const int selected = dialer.selectedPhoneListIndex();
        return selected < 0 ? QString() : dialer.phoneListLine(selected).left(kNameWidth);
    }
};

enum class Action
{
    Type,
    Backspace,
    DeleteFirst,
    Paste,
    MenuPaste,
    Drop,
    InputMethod
};

// Key presses that carry each character, as a keyboard layout that has them gives.
void typeText(QWidget* box, const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        // keyClick with a char handles ASCII alone. Anything else goes as an unknown key carrying
        // its text, one whole code point per press even where UTF-16 needs two units.
        if (c < 0x80) {
            QTest::keyClick(box, char(c));
            continue;
        }
        const QString key = QString::fromUcs4(&c, 1);
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, key, Qt::NoModifier);
    }
}

void pasteFromTheMenu(QLineEdit* box)
{
    // Choose Paste as soon as the menu is up.
    QTimer::singleShot(0, box, [] {
        // This runs either inside the menu's own event loop, if sendEvent blocks until the menu
        // closes, or from processEvents below, if the menu was only popped up. That is why the
        // timer is started before the event is sent.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* item : menu->actions()) {
            // Qt may put the shortcut after the label, as in Paste, a tab and Ctrl+V, so only the
            // start is compared.
            if (item->text().startsWith(QLineEdit::tr("&Paste")))
                item->trigger();
        }
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &menuEvent);
    QCoreApplication::processEvents(); // a menu that was only popped up is answered here
}

// Text dropped at the end of the box, as from another program.
void drop(QLineEdit* box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    // Two pixels from the right edge, past the end of a short text, so the drop lands behind the
    // last character: "Jan " becomes "Jan Lódz".
    const QPointF at(box->width() - 2, box->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
}

void commitFromInputMethod(QLineEdit* box, const QString& text)
{
    // Commits the text at once with no composing stage, so no key press reaches the box and a
    // filter on keys alone would miss it.
    QInputMethodEvent composed;
    composed.setCommitString(text);
    QApplication::sendEvent(box, &composed);
}

// Puts `input` into `box` by the route `action` stands for.
void enter(QLineEdit* box, Action action, const QString& input)
{
    switch (action) {
    case Action::Type:
        typeText(box, input);
        break;
    case Action::Backspace:
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case Action::DeleteFirst:
        // Home puts the cursor in front of the first character, so that Delete has something to
        // remove; after setText it stands at the end.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        break;
    case Action::Paste:
        QApplication::clipboard()->setText(input);
        QTest::keySequence(box, QKeySequence::Paste);
        break;
    case Action::MenuPaste:
        QApplication::clipboard()->setText(input);
        pasteFromTheMenu(box);
        break;
    case Action::Drop:
        drop(box, input);
        break;
    case Action::InputMethod:
        commitFromInputMethod(box, input);
        break;
    }
}

} // namespace

// Lets Action be a test data column. The macro specialises a Qt template and so has to stand
// outside the unnamed namespace and ahead of the first addColumn<Action>.
Q_DECLARE_METATYPE(Action)

class TestPhoneListEditor : public QObject
{
    Q_OBJECT

private slots:
    void openingState()
    {
        Editor editor;
        QCOMPARE(editor.edit.windowTitle(), QStringLiteral("EDIT PHONE LIST"));
        QCOMPARE(HelpContextId(&editor.edit), 9);
        QCOMPARE(editor.text1()->maxLength(), 25);
        QCOMPARE(editor.text2()->maxLength(), 16);
        QCOMPARE(editor.text2()->accessibleName(), QStringLiteral("Number"));
        QStringList order;
        // The focus chain is a ring, and it also holds widgets that Tab skips, so those are passed
        // over. With fewer than seven stops the walk would come round to Text1 again and the
        // comparison would fail.
        for (QWidget* w = editor.text1(); order.size() < 7; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
        }
        QCOMPARE(order, QStringList({"Text1", "Text2", "CmndClear", "CmndAdd", "CmndDelete",
                                     "CmndDone", "CmndSave"}));
    }

    void cueTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("cue");
        QTest::newRow("Add") << "CmndAdd"
                             << "Add new item to phone list";
        QTest::newRow("Clear") << "CmndClear"
                               << "Clears name and number edit text boxes.";
        QTest::newRow("Delete") << "CmndDelete"
                                << "Delete displayed item from phone list.";
        QTest::newRow("Done") << "CmndDone"
                              << "Click when finished editing phone list.";
        QTest::newRow("Save") << "CmndSave"
                              << "Save changes to name and number.";
        // The space at the end of this cue and the next is part of the expected text, since the
        // comparison is exact.
        QTest::newRow("name") << "Text1"
                              << "Type name entry in text box ";
        QTest::newRow("number") << "Text2"
                                << "Type number, use format 1-800-555-1212 ";
    }
    void cueTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, cue);
        Editor editor;
        auto* widget = editor.edit.findChild<QWidget*>(control);
        QVERIFY(widget);
        QTest::mouseMove(widget);
        QCOMPARE(editor.dialer.cue, cue);
        QCOMPARE(widget->accessibleDescription(), cue);
        QTest::mouseMove(&editor.edit, QPoint(2, 2)); // the bare window clears it
        QCOMPARE(editor.dialer.cue, QString());
    }

    void add_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("added");
        QTest::newRow("name and number") << "Smith"
                                         << "555-1234" << true;
        QTest::newRow("name without number") << "Smith"
                                             << "" << true;
        // Only an empty name blocks Add: the name is not trimmed before the check, so two spaces
        // pass as a name.
        QTest::newRow("only spaces for a name") << "  "
                                                << "555-1234" << true;
        QTest::newRow("number without name") << ""
                                             << "555-1234" << false;
    }
    void add()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(bool, added);
        Editor editor({entry("Taylor", "555-0001")});
        editor.type(name, number);

        editor.click("CmndAdd");

        const PhoneEntry typed{name, number};
        // The new record goes to the end of the file, whatever its place in the sorted list: Smith
        // follows Taylor here.
        QCOMPARE(readFile(kPhoneListFile), added ? records({entry("Taylor", "555-0001"), typed})
                                                 : records({entry("Taylor", "555-0001")}));
        QCOMPARE(editor.dialer.phoneListCount(), added ? 2 : 1);
        if (!added) {
            QCOMPARE(editor.text2()->text(), number); // nothing happened
            return;
        }
        QVERIFY(editor.dialer.lines().contains(PhoneListLine(typed, false)));
        QCOMPARE(editor.dialer.selectedPhoneListIndex(), -1);
        QCOMPARE(editor.dialer.entryCount, 2);
        QCOMPARE(editor.text1()->text(), QString());
        QCOMPARE(editor.text2()->text(), QString());
    }

    void numberFilter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::newRow("digits and dashes") << "" << false << Action::Type << "1-800-555"
                                           << "1-800-555";
        QTest::newRow("letters, stops, slashes, brackets, spaces")
            << "555" << false << Action::Type << "a./() Z"
            << "555";
        QTest::newRow("at most 16") << "" << false << Action::Type << "12345678901234567890"
                                    << "1234567890123456";
        // Backspace changes nothing here, though the cursor stands behind the last digit, whereas
        // the Delete key in the next row does remove a character.
        QTest::newRow("Backspace") << "555" << false << Action::Backspace << ""
                                   << "555";
        QTest::newRow("Delete key") << "555-1234" << false << Action::DeleteFirst << ""
                                    << "55-1234";
        QTest::newRow("a digit over a selection") << "555-1234" << true << Action::Type << "9"
                                                  << "9";
        // The refused letter must not erase the selection it would have replaced.
        QTest::newRow("a letter over a selection") << "555-1234" << true << Action::Type << "x"
                                                   << "555-1234";
        QTest::newRow("pasted number") << "" << false << Action::Paste << "+1 (407) 555-1234"
                                       << "+1407555-1234";
        QTest::newRow("a number abroad keeps its plus")
            << "" << false << Action::Type << "+44 20 7946 0958"
            << "+442079460958";
        QTest::newRow("a pause, a star and a hash")
            << "" << false << Action::Type << "*67,555-1234,1#"
            << "*67,555-1234,1#";
        // Each character is judged by itself: the semicolon, the letters and the exclamation mark
        // go, but the 0 of ATH0 is a digit and stays, which gives 55512120.
        QTest::newRow("a command's end and a flash stay out")
            << "" << false << Action::Paste << "5551212;ATH0!"
            << "55512120";
        QTest::newRow("paste from the context menu")
            << "" << false << Action::MenuPaste << "(407) 555-1234"
            << "407555-1234";
        QTest::newRow("paste over a selection")
            << "555-1234" << true << Action::Paste << "tel. 1-800-555-1212"
            << "1-800-555-1212";
        QTest::newRow("full-width digits and a non-breaking hyphen")
            << "" << false << Action::Paste << "５５５‑１２３４"
            << "555-1234";
        // Filtering comes before the cut. The pasted text filters to 407555-123499999; the four
        // characters already there leave room for twelve, so 407555-12349 goes in. Cutting the raw
        // text to twelve first would leave only 407555-12.
        QTest::newRow("paste is cut at 16")
            << "555-" << false << Action::Paste << "(407) 555-1234 / 99999"
            << "555-407555-12349";
    }
    void numberFilter()
    {
        QFETCH(QString, start);
        QFETCH(bool, selectAll);
        QFETCH(Action, action);
        QFETCH(QString, input);
        QFETCH(QString, result);
        Editor editor;
        QLineEdit* box = editor.text2();
        box->setText(start);
        if (selectAll)
            box->selectAll();
        enter(box, action, input);
        QCOMPARE(box->text(), result);
    }

    // The name box takes only what the file's name field can hold, by every route: the
    // nearest form of what it cannot hold, nothing of what has none.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        // Ł and ő become L and o, but á stays, because the field can hold it.
        QTest::newRow("typed letters without their accents")
            << "" << Action::Type << "Łukasz Kővári"
            << "Lukasz Kovári";
        QTest::newRow("typed letters of another script are refused")
            << "Smith" << Action::Type << "李Ω"
            << "Smith";
        // The curly quotes around Kate are held and stay; the ‟ marks become straight quotes. 王
        // has no near form and goes, while the spaces on both sides of it stay, hence two in a
        // row.
        QTest::newRow("pasted") << "" << Action::Paste << "“Kate” ‟Jo‟ Wang 王 Li"
                                << "“Kate” \"Jo\" Wang  Li";
        // A carriage return with its line feed counts as one break and gives one space. The last
        // line feed gives one too, so the result ends in a space.
        QTest::newRow("pasted lines and tabs are one line")
            << "" << Action::Paste << "John\r\nSmith\tJr\n"
            << "John Smith Jr ";
        QTest::newRow("pasted control characters are left out")
            << "" << Action::Paste << "A\x01\x7f\u0085B"
            << "AB";
        QTest::newRow("paste from the context menu") << "" << Action::MenuPaste << "Dvořák"
                                                     << "Dvorák";
        QTest::newRow("dropped") << "Jan " << Action::Drop << "Łódź"
                                 << "Jan Lódz";
        QTest::newRow("from an input method") << "J" << Action::InputMethod << "ő"
                                              << "Jo";
        // The mark joins the o already in the box, so the filter has to look at the text before
        // the cursor and not just at what arrives: Jo plus the mark and rg gives Jörg.
        QTest::newRow("a combining accent joins its letter")
            << "Jo" << Action::InputMethod << "\u0308rg"
            << "Jörg";
        QTest::newRow("an input method's refused text") << "Li" << Action::InputMethod << "王"
                                                        << "Li";
        QTest::newRow("held characters stay") << "" << Action::Paste << "Müller-Ørsted Œ €"
                                              << "Müller-Ørsted Œ €";
        // Each ligature becomes two letters, and the limit counts letters after that: twelve
        // ligatures give 24, and the thirteenth is split, leaving its f as the 25th.
        QTest::newRow("at most 25") << "" << Action::Paste << "ﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁﬁ"
                                    << "fifififififififififififif";
    }
    void nameFilter()
    {
        QFETCH(QString, start);
        QFETCH(Action, action);
        QFETCH(QString, input);
        QFETCH(QString, result);
        Editor editor;
        QLineEdit* box = editor.text1();
        box->setText(start);
        box->end(false);
        enter(box, action, input);
        QCOMPARE(box->text(), result);
    }

    // A name typed with a letter the file cannot hold is stored, listed and deleted as one.
    void typedNameIsListedAsStored()
    {
        Editor editor({entry("Adams", "555-0001")});
        editor.select(QStringLiteral("Adams"));
        // Only the name is cleared; the number box keeps what the pick put there, which is why the
        // saved record still has 555-0001.
        editor.text1()->clear();
        typeText(editor.text1(), QString::fromUtf8("Łukasz"));

        editor.click("CmndSave");

        QCOMPARE(readFile(kPhoneListFile), records({entry("Lukasz", "555-0001")}));
        QCOMPARE(editor.dialer.lines(),
                 QStringList(PhoneListLine(entry("Lukasz", "555-0001"), false)));
        // The list now carries the stored form, so the pick, and with it the Delete, works with
        // Lukasz and finds the record.
        editor.select(QStringLiteral("Lukasz"));
        editor.click("CmndDelete");
        QCOMPARE(readFile(kPhoneListFile), QByteArray());
        QCOMPARE(editor.dialer.phoneListCount(), 0);
    }

    void deleteOnlyEntry()
    {
        Editor editor({entry("Smith", "555-1234")});
        editor.select(QStringLiteral("Smith"));
        QCOMPARE(editor.text1()->text(), QStringLiteral("Smith")); // trimmed by the pick

        editor.click("CmndDelete");

        QCOMPARE(readFile(kPhoneListFile), QByteArray());
        QVERIFY(!test::fileExists(QStringLiteral("temp.lst")));
        QCOMPARE(editor.dialer.phoneListCount(), 0);
        QCOMPARE(editor.dialer.entryCount, 0);
        QCOMPARE(editor.text1()->text(), QString());
        QCOMPARE(editor.text2()->text(), QString());
    }

    void deleteSelectsTheFirstLine()
    {
        Editor editor(
            {entry("Baker", "555-0002"), entry("Adams", "555-0001"), entry("Carter", "555-0003")});
        editor.select(QStringLiteral("Carter"));

        editor.click("CmndDelete");

        QCOMPARE(readFile(kPhoneListFile),
                 records({entry("Baker", "555-0002"), entry("Adams", "555-0001")}));
        QCOMPARE(editor.dialer.selectedPhoneListIndex(), 0);
        QCOMPARE(editor.dialer.entryCount, 2);
        // The boxes show the selected line's fields, padding included.
        QCOMPARE(editor.text1()->text(), fixedText(u"Adams", kNameWidth));
        QCOMPARE(editor.text2()->text(), fixedText(u"555-0001", kNumberWidth));
    }

    // Both records of the name leave the file, and so both lines the list: no line of a
    // deleted entry stays to be picked, dialed or saved over.
    void deleteTwoEntriesWithOneName_data()
    {
        QTest::addColumn<bool>("withAnother");
        QTest::newRow("nothing else") << false;
        QTest::newRow("another entry after them") << true;
    }
    void deleteTwoEntriesWithOneName()
    {
        QFETCH(bool, withAnother);
        const PhoneEntry taylor = entry("Taylor", "555-0003");
        Editor editor({entry("Smith", "555-1111"), entry("Smith", "555-2222")});
        if (withAnother) {
            writeFile(kPhoneListFile,
                      records({entry("Smith", "555-1111"), entry("Smith", "555-2222"), taylor}));
            editor.dialer.refillPhoneList();
        }
        editor.dialer.selectPhoneListLine(0); // Smith 555-1111

        editor.click("CmndDelete");

        const QByteArray left = withAnother ? records({taylor}) : QByteArray();
        QCOMPARE(readFile(kPhoneListFile), left);
        QCOMPARE(editor.dialer.lines(),
                 withAnother ? QStringList(PhoneListLine(taylor, false)) : QStringList());
        QCOMPARE(editor.dialer.entryCount, withAnother ? 1 : 0);
        if (withAnother) {
            QCOMPARE(editor.dialer.selectedPhoneListIndex(), 0);
            QCOMPARE(editor.text1()->text(), fixedText(u"Taylor", kNameWidth));
            return;
        }
        QCOMPARE(editor.dialer.selectedPhoneListIndex(), -1);
        QVERIFY(editor.dialer.dialBoxIdle);
        QCOMPARE(editor.text1()->text(), QString());
        QCOMPARE(editor.text2()->text(), QString());
    }

    void saveOverwritesTheFirstRecordOfTheName()
    {
        Editor editor(
            {entry("Smith", "555-1111"), entry("Adams", "555-0001"), entry("Smith", "555-2222")});
        editor.dialer.selectPhoneListLine(2); // the second Smith line, 555-2222
        editor.type(QStringLiteral("Smith"), QStringLiteral("555-9999"));

        editor.click("CmndSave");

        // Save looks for the record by the selected line's name, not its number, so the first
        // Smith, 555-1111, is overwritten although the 555-2222 line was picked.
        QCOMPARE(readFile(kPhoneListFile),
                 records({entry("Smith", "555-9999"), entry("Adams", "555-0001"),
                          entry("Smith", "555-2222")}));
        // The list shows what the file holds, not the line that was selected.
        QCOMPARE(editor.dialer.lines(),
                 QStringList({PhoneListLine(entry("Adams", "555-0001"), false),
                              PhoneListLine(entry("Smith", "555-2222"), false),
                              PhoneListLine(entry("Smith", "555-9999"), false)}));
        // Index 2 is kept across the refill, and the lines are sorted again: 555-2222 moves up to
        // 1 and 555-9999 lands on 2, so the saved entry is the one selected.
        QCOMPARE(editor.dialer.selectedPhoneListIndex(), 2);
        QCOMPARE(editor.text2()->text(), QStringLiteral("555-9999"));
    }

    void saveMovesTheEntry_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::newRow("by name") << false;
        QTest::newRow("by number") << true;
    }
    void saveMovesTheEntry()
    {
        QFETCH(bool, sortByNumber);
        Editor editor(
            {entry("Baker", "555-0002"), entry("Adams", "555-0001"), entry("Carter", "555-0003")});
        editor.session.run().SortByNumber = sortByNumber;
        editor.dialer.refillPhoneList();
        editor.dialer.selectPhoneListLine(0); // Adams 555-0001 either way
        editor.type(QStringLiteral("Zed"), QStringLiteral("555-0009"));

        editor.click("CmndSave");

        // The record is replaced in place, second in the file, while its line moves from first to
        // last in the list.
        QCOMPARE(readFile(kPhoneListFile),
                 records({entry("Baker", "555-0002"), entry("Zed", "555-0009"),
                          entry("Carter", "555-0003")}));
        QCOMPARE(editor.dialer.lines().last(),
                 PhoneListLine(entry("Zed", "555-0009"), sortByNumber));
        // The line at the old index is selected: Baker took it.
        QCOMPARE(editor.dialer.selectedPhoneListIndex(), 0);
        QCOMPARE(editor.text1()->text(), QStringLiteral("Baker"));
        QCOMPARE(editor.text2()->text(), QStringLiteral("555-0002"));
    }

    void saveNameMissingFromTheFile()
    {
        Editor editor({entry("Adams", "555-0001")});
        editor.dialer.addPhoneListLines({PhoneListLine(entry("Ghost", "555-0666"), false)});
        editor.select(QStringLiteral("Ghost"));
        editor.type(QStringLiteral("Ghost"), QStringLiteral("555-0777"));

        editor.click("CmndSave");

        // With no record of that name to overwrite, Save adds one at the end of the file.
        QCOMPARE(readFile(kPhoneListFile),
                 records({entry("Adams", "555-0001"), entry("Ghost", "555-0777")}));
        QCOMPARE(editor.dialer.phoneListCount(), 2);
        QCOMPARE(editor.dialer.entryCount, 2);
    }

    void nothingSelected_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Save") << "CmndSave";
        QTest::newRow("Delete") << "CmndDelete";
    }
    // Add has no row here because it needs no selection. Save and Delete do, and without one they
    // leave file, list and boxes alone and show no message.
    void nothingSelected()
    {
        QFETCH(QString, button);
        Editor editor({entry("Adams", "555-0001")});
        editor.type(QStringLiteral("Typed"), QStringLiteral("555"));

        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        editor.click(button.toLatin1().constData());

        QCOMPARE(readFile(kPhoneListFile), records({entry("Adams", "555-0001")}));
        QCOMPARE(editor.dialer.phoneListCount(), 1);
        QCOMPARE(editor.text1()->text(), QStringLiteral("Typed"));
        QVERIFY(editor.messages.shown.isEmpty());
    }

    // A phone list that cannot be written: the box names it and nothing else changes.
    void fileErrors_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Add") << "CmndAdd";
        QTest::newRow("Save") << "CmndSave";
        QTest::newRow("Delete") << "CmndDelete";
    }
    void fileErrors()
    {
        QFETCH(QString, button);
        Editor editor;
        QVERIFY(QFile::remove(kPhoneListFile));
        // A directory under the file's name makes opening it as a file fail, without relying on
        // permissions, which a privileged user may pass. The file written by the Editor
        // constructor has to go first.
        QVERIFY(QDir().mkdir(kPhoneListFile));
        editor.dialer.addPhoneListLines({PhoneListLine(entry("Adams", "555-0001"), false)});
        // Save and Delete do nothing without a selected line, so they would never reach the file
        // error. Typing comes after it, since the pick overwrites the boxes.
        editor.dialer.selectPhoneListLine(0);
        editor.type(QStringLiteral("Typed"), QStringLiteral("555"));

        editor.click(button.toLatin1().constData());

        QCOMPARE(editor.messages.shown.size(), 1);
        QCOMPARE(editor.messages.shown.first().style, MessageStyle::Stop);
        QCOMPARE(editor.messages.shown.first().title, kFileErrorTitle);
        QVERIFY(editor.messages.shown.first().text.contains(kPhoneListFile));
        QCOMPARE(editor.dialer.phoneListCount(), 1);
        QCOMPARE(editor.dialer.selectedPhoneListIndex(), 0);
        QCOMPARE(editor.text1()->text(), QStringLiteral("Typed"));
    }

    void pickFillsTheBoxesOnlyWhileVisible()
    {
        Editor editor({entry("Adams", "555-0001")});
        // Closing only hides the editor; the object stays, so the pick below still reaches it and
        // has to be ignored.
        editor.edit.close();
        editor.select(QStringLiteral("Adams"));
        QCOMPARE(editor.text1()->text(), QString());

        editor.edit.show();
        editor.select(QStringLiteral("Adams"));
        QCOMPARE(editor.text1()->text(), QStringLiteral("Adams"));
        QCOMPARE(editor.text2()->text(), QStringLiteral("555-0001"));

        editor.click("CmndClear");
        QCOMPARE(editor.text1()->text(), QString());
        editor.click("CmndDone");
        QVERIFY(!editor.edit.isVisible());
    }
};

// Supplies this program's main, so the source cannot be linked together with another test that has
// one.
QTEST_MAIN(TestPhoneListEditor)
#include "tst_phonelisteditor.moc"
