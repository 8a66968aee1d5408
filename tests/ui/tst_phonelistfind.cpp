#include "ui/main/dialerwindow.h"

#include "data/phonelist.h"
#include "device/portsfile.h"
#include "print/pdffiletarget.h"
#include "pseudoterminal.h"
#include "ui/help/helpwindow.h"
#include "ui/help/helpwindowengine.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialbutton.h"
#include "ui/main/findbox.h"
#include "ui/main/phonelistview.h"
#include "ui/phonelist/phonelisteditor.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace vox;
using test::writeFile;

namespace {

// Names alike in all but letter case and accents, some numbers alike in their digits, and
// enough entries besides that the list scrolls.
QByteArray phoneList()
{
    QList<PhoneEntry> entries{{"José Smith", "555-0101"}, {"JOSE SMITH", "555-0102"},
                              {"Zoë Adams", "555-0103"},  {"jose luis", "1-800-555-0104"},
                              {"Jordan", "555-2000"},     {"Émile Baker", "0142"}};
    for (int i = 0; i < 300; ++i)
        entries.append({QStringLiteral("Filler %1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("7%1").arg(i)});
    QByteArray bytes;
    for (const PhoneEntry& entry : entries)
        bytes += EncodePhoneEntry({PhoneNameText(entry.Name), entry.Number});
    return bytes;
}

QString line(const char* name, const char* number)
{
    return PhoneListLine({QString::fromUtf8(name), QString::fromUtf8(number)}, false);
}

// A started main window over that list, the modem a pseudo-terminal, help from the shipped
// help file.
struct Fixture
{
    Fixture()
    {
        QFile::copy(test::sourceDir() + "/resources/VOXTAL.hlp", QStringLiteral("VOXTAL.hlp"));
        writeFile(kPhoneListFile, phoneList());
        test::writePortsFile({{2, modem.devicePath()}});
        window.start();
        window.show();
        modem.takeModemCheck(); // the start-up's
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window is not active");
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
    int rowOf(const QString& text) const { return int(lines().indexOf(text)); }
    QString selected() const { return window.phoneListLine(window.selectedPhoneListIndex()); }
    QString count() { return find<QLabel>("LblTot")->text(); }
    QString dialed() { return find<QLineEdit>("TxtDial")->text().trimmed(); }
    bool selectedInView()
    {
        auto* list = find<PhoneListView>("ListNames");
        return list->viewport()->rect().contains(list->visualRect(list->currentIndex()));
    }
    FindBox* openFind()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
        return find<FindBox>("TxtFind");
    }

    test::TempWorkDir dir;
    test::PseudoTerminal modem;
    PortsFileDeviceMap ports;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    HelpWindowEngine help{messages};
    PdfFileTarget printer;
    Session session{{&messages, &clock, &help, &printer, &ports, nullptr}};
    DialerWindow window{session};
};

const QStringList kJose{line("jose luis", "1-800-555-0104"), line("JOSE SMITH", "555-0102"),
                        line("José Smith", "555-0101")};

} // namespace

class TestPhoneListFind : public QObject
{
    Q_OBJECT

private slots:
    void typingNarrowsAndEscapeRestoresTheSelection()
    {
        Fixture f;
        const QStringList whole = f.lines();
        f.window.selectPhoneListLine(f.rowOf(line("jose luis", "1-800-555-0104")));

        FindBox* box = f.openFind();
        QVERIFY(box->isVisible());
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("jose"));
        QCOMPARE(f.lines(), kJose);
        QCOMPARE(f.count(), QStringLiteral("3"));
        QCOMPARE(f.selected(), line("jose luis", "1-800-555-0104"));
        // A letter less looks at the whole list again.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(f.lines(), QStringList{line("Jordan", "555-2000")} + kJose);

        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        QCOMPARE(box->text(), QString());
        QCOMPARE(f.lines(), whole);
        QCOMPARE(f.count(), QString::number(whole.size()));
        QCOMPARE(f.selected(), line("jose luis", "1-800-555-0104"));
        QVERIFY(f.selectedInView());
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("ListNames"));

        // Down moves into the list found, and Escape there closes the box too.
        box = f.openFind();
        QTest::keyClicks(box, QStringLiteral("jose"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("ListNames"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.selected(), kJose[1]); // the one after jose luis, kept selected
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!box->isVisible());
        QCOMPARE(f.lines(), whole);
        QCOMPARE(f.selected(), kJose[1]);
        QVERIFY(f.selectedInView());
    }

    // Enter or Down in the box, with none of the lines found picked, picks the first of them:
    // Qt only makes it current, and the arrow keys then start from it (from a single line
    // found, to nowhere).
    void movingIntoTheListPicksTheFirstLineFound_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void movingIntoTheListPicksTheFirstLineFound()
    {
        QFETCH(int, key);
        Fixture f;
        FindBox* box = f.openFind();
        QTest::keyClicks(box, QStringLiteral("zo"));
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("ListNames"));
        QCOMPARE(f.selected(), line("Zoë Adams", "555-0103"));
        QCOMPARE(f.dialed(), QStringLiteral("555-0103"));

        box = f.openFind();
        QTest::keyClicks(box, QStringLiteral("jose"));
        QTest::keyClick(box, Qt::Key(key));
        QCOMPARE(f.selected(), kJose[0]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.selected(), kJose[1]);
    }

    // During a call, moving into the list picks nothing by itself: the call keeps its
    // number and name until a line is picked.
    void movingIntoTheListDuringACallPicksNothing()
    {
        Fixture f;
        f.window.selectPhoneListLine(f.rowOf(line("Jordan", "555-2000")));
        f.window.calls().dial();
        f.window.calls().advanceCallTimer();
        FindBox* box = f.openFind();
        QTest::keyClicks(box, QStringLiteral("zo"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("ListNames"));
        QCOMPARE(f.dialed(), QStringLiteral("555-2000"));
        QCOMPARE(f.window.calls().values().CallName.trimmed(), QStringLiteral("Jordan"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.dialed(), QStringLiteral("555-0103"));
    }

    // An entry the search leaves out is selected again once the box is emptied; nothing is
    // picked meanwhile, so the dial box keeps its number.
    void emptyingTheBoxRestoresAHiddenSelection()
    {
        Fixture f;
        const QStringList whole = f.lines();
        f.window.selectPhoneListLine(f.rowOf(line("Filler 299", "7299")));
        FindBox* box = f.openFind();
        QTest::keyClicks(box, QStringLiteral("JOSÉ"));
        QCOMPARE(f.lines(), kJose);
        QCOMPARE(f.window.selectedPhoneListIndex(), -1);
        QCOMPARE(f.dialed(), QStringLiteral("7299"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(box->isVisible());
        QCOMPARE(f.lines(), whole);
        QCOMPARE(f.selected(), line("Filler 299", "7299"));
        QVERIFY(f.selectedInView());

        // The box's clear button does the same.
        QTest::keyClicks(box, QStringLiteral("JOSÉ"));
        QCOMPARE(f.lines(), kJose);
        QToolButton* clear = nullptr;
        for (auto* button : box->findChildren<QToolButton*>())
            if (button->defaultAction() && !button->defaultAction()->icon().isNull())
                clear = button;
        QVERIFY(clear);
        QTRY_VERIFY(clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(box->text(), QString());
        QVERIFY(box->isVisible());
        QCOMPARE(f.lines(), whole);
        QCOMPARE(f.selected(), line("Filler 299", "7299"));
    }

    void picksWorkOnTheNarrowedList()
    {
        Fixture f;
        QTest::keyClicks(f.openFind(), QStringLiteral("555-01"));
        const QStringList narrowed{QStringList(kJose) << line("Zoë Adams", "555-0103")};
        QCOMPARE(f.lines(), narrowed);
        QCOMPARE(f.count(), QStringLiteral("4"));

        f.find<QPushButton>("CmndTop")->click();
        QCOMPARE(f.dialed(), QStringLiteral("1-800-555-0104"));
        f.find<QPushButton>("CmndBottom")->click();
        QCOMPARE(f.dialed(), QStringLiteral("555-0103"));
        f.find<QPushButton>("CmndMiddle")->click();
        QCOMPARE(f.selected(), narrowed[DialerWindow::middleIndex(4)]);
        QCOMPARE(f.window.calls().values().CallName.trimmed(), QStringLiteral("José Smith"));

        auto* list = f.find<PhoneListView>("ListNames");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(f.dialed(), QStringLiteral("555-0102"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(f.dialed(), QStringLiteral("555-0101"));
        QTest::keyClicks(list, QStringLiteral("z")); // type-ahead
        QCOMPARE(f.dialed(), QStringLiteral("555-0103"));

        // Pressed on a line, dragged and dropped on Dial: the modem dials that line. (A drop
        // made up here has no drag source, so the button is asked what it takes from the
        // list, as a drop from it gives.)
        QTest::mousePress(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        std::unique_ptr<QMimeData> drag(
            list->model()->mimeData(list->selectionModel()->selectedIndexes()));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton);
        QCOMPARE(f.dialed(), QStringLiteral("555-0102"));
        const QString dropped = f.find<DialButton>("CmndDial")->droppedLine(drag.get(), list);
        QCOMPARE(dropped, narrowed[1]);
        f.window.calls().dialLine(dropped);
        QCOMPARE(f.modem.read(17), QByteArray("ATDT555-0102\rATH\r"));
    }

    // The list filled anew (the phone list editor's add and delete, the other order) or
    // imported stays narrowed by what the box holds.
    void changesToTheListKeepTheSearch()
    {
        Fixture f;
        QTest::keyClicks(f.openFind(), QStringLiteral("jose"));
        QVERIFY(AppendPhoneEntry({QStringLiteral("Josefa"), QStringLiteral("555-3000")}).ok());
        f.window.refillPhoneList();
        f.window.showEntryCount();
        QStringList withJosefa = kJose;
        withJosefa.insert(2, line("Josefa", "555-3000")); // e before é
        QCOMPARE(f.lines(), withJosefa);
        QCOMPARE(f.count(), QStringLiteral("4"));

        f.find<QPushButton>("CmndSort")->click();
        QCOMPARE(f.lines().size(), 4);
        QCOMPARE(f.lines().first(), PhoneListLine({"jose luis", "1-800-555-0104"}, true));
        f.find<QPushButton>("CmndSort")->click();

        f.window.clearPhoneList();
        f.window.addPhoneListLines({line("Ana", "1"), line("Josê", "2"), line("Bo", "3")});
        QCOMPARE(f.lines(), QStringList{line("Josê", "2")});
        f.window.addPhoneListLines({line("JOSEPH", "4")});
        QCOMPARE(f.lines(), QStringList({line("JOSEPH", "4"), line("Josê", "2")}));
    }

    // The phone list editor's Save of a name the search no longer finds: the entry leaves
    // the list shown, and neither the count nor the dial box holds on to it.
    void saveOfAnEntryTheSearchLeavesOut()
    {
        Fixture f;
        QTest::keyClicks(f.openFind(), QStringLiteral("zo"));
        QCOMPARE(f.count(), QStringLiteral("1"));
        f.window.selectPhoneListLine(0);
        PhoneListEditor* editor = f.window.windows().showPhoneListEditor();
        editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Brown"));
        editor->findChild<QPushButton*>(QStringLiteral("CmndSave"))->click();

        QCOMPARE(f.lines(), QStringList());
        QCOMPARE(f.count(), QStringLiteral("0"));
        QCOMPARE(f.dialed(), QString());
        QCOMPARE(f.window.calls().dialBoxState(), DialBoxState::Idle);
    }

    // Edit > Find, and the box as a screen reader finds and fills it.
    void findBoxThroughAccessibility()
    {
        Fixture f;
        auto* item = f.find<QAction>("mnufind");
        QCOMPARE(item->text(), QStringLiteral("&Find"));
        QCOMPARE(item->shortcut(), QKeySequence(QKeySequence::Find));
        item->trigger();
        FindBox* box = f.find<FindBox>("TxtFind");
        QVERIFY(box->isVisible());
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(box);
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::EditableText);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Find in phone list"));
        QVERIFY(!access->text(QAccessible::Description).isEmpty());
        QVERIFY(access->state().focused);
        QVERIFY(access->editableTextInterface());
        access->editableTextInterface()->insertText(0, QStringLiteral("jose"));
        QCOMPARE(f.lines(), kJose);
        QCOMPARE(access->textInterface()->text(0, 4), QStringLiteral("jose"));
        // The box stands just before the list in the tab order.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.find<QWidget>("ListNames"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    void f1InTheFindBoxShowsThePhoneListTopic()
    {
        Fixture f;
        FindBox* box = f.openFind();
        QTest::keyClick(box, Qt::Key_F1);
        QVERIFY(f.help.window());
        QCOMPARE(f.help.window()->currentPage(), TopicUrl(QStringLiteral("phone-list")));
        f.window.close();
    }
};

QTEST_MAIN(TestPhoneListFind)
#include "tst_phonelistfind.moc"
