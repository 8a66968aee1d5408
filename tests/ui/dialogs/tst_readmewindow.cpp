#include "data/readme.h"
#include "print/pdffiletarget.h"
#include "print/readmeprint.h"
#include "ui/dialogs/readmewindow.h"

#include "widgettestsupport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace vox;

namespace {

QPlainTextEdit* text1(QWidget& window)
{
    return window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
}

QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The widget Tab moves to from `widget`.
QWidget* nextTabStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

class TestReadMeWindow : public QObject
{
    Q_OBJECT

private slots:
    void loadReadMe_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("file shown with its lines")
            << QByteArray("VOXTALLY\r\n\r\nCaf\xE9\r\nlast")
            << QString::fromUtf8("VOXTALLY\n\nCafé\nlast") << 0;
        QTest::newRow("missing file: the box, an empty window") << QByteArray() << "" << 1;
        QTest::newRow("32000 bytes: empty, nothing said") << QByteArray(32000, 'x') << "" << 0;
    }
    void loadReadMe()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(int, messages);
        test::TempWorkDir dir;
        if (!bytes.isEmpty())
            test::writeFile(QStringLiteral("VOXTAL.txt"), bytes);
        test::RecordingMessageBoxes boxes;
        ReadMeWindow window({});
        LoadReadMe(window, boxes, {});

        QVERIFY(window.isVisible());
        QCOMPARE(window.readMeText(), shown);
        QCOMPARE(boxes.shown.size(), messages);
        if (messages) {
            QCOMPARE(boxes.shown[0].style, MessageStyle::Exclamation);
            QCOMPARE(boxes.shown[0].title, QStringLiteral("VOXTALLY"));
            QCOMPARE(boxes.shown[0].text, QStringLiteral("Voxtal.txt not found "));
        }
    }

    void openingAgainBringsTheFileBack()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("voxtal.txt"), "first\r\n");
        test::RecordingMessageBoxes boxes;
        ReadMeWindow window({});
        LoadReadMe(window, boxes, {});
        text1(window)->setPlainText(QStringLiteral("typed over"));
        LoadReadMe(window, boxes, {});
        QCOMPARE(window.readMeText(), QStringLiteral("first\n"));
    }

    void windowLayout()
    {
        ReadMeWindow window({});
        QCOMPARE(window.pos(), QPoint(0, 0));
        QVERIFY(window.windowTitle().isEmpty());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(text1(window)->viewport()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(text1(window)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(button(window, "CmndPrint")->text(), QStringLiteral("&Print"));
        QCOMPARE(button(window, "CmndDone")->text(), QStringLiteral("&Done"));
        QWidget* tabStop = button(window, "CmndDone");
        QCOMPARE(tabStop = nextTabStop(tabStop), button(window, "CmndPrint"));
        QCOMPARE(tabStop = nextTabStop(tabStop), text1(window));
        QCOMPARE(tabStop = nextTabStop(tabStop), button(window, "CmndDone"));
    }

    void clickIntoTheTextLeavesTheFocusOnDone()
    {
        ReadMeWindow window({});
        window.setReadMeText(QStringLiteral("some text\r\nmore text"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPushButton* done = button(window, "CmndDone");
        QCOMPARE(QApplication::focusWidget(), done);
        QTest::mouseClick(text1(window)->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(QApplication::focusWidget(), done);
    }

    void printPrintsThroughTheGivenFunctionAndCloses()
    {
        QWidget* parentSeen = nullptr;
        int prints = 0;
        bool printed = false; // a job that failed leaves the window open for another try
        ReadMeWindow window([&](QWidget* parent) {
            ++prints;
            parentSeen = parent;
            return printed;
        });
        window.show();
        QTest::mouseClick(button(window, "CmndPrint"), Qt::LeftButton);
        QCOMPARE(prints, 1);
        QCOMPARE(parentSeen, &window);
        QVERIFY(window.isVisible());
        printed = true;
        QTest::mouseClick(button(window, "CmndPrint"), Qt::LeftButton);
        QCOMPARE(prints, 2);
        QVERIFY(!window.isVisible());
    }

    // Done pressed by a screen reader while Print's box is open closes the window after the
    // box, whether the job was saved as a PDF file or found no read-me to print.
    void doneWhilePrintsBoxIsOpen_data()
    {
        QTest::addColumn<bool>("withReadMe");
        QTest::addColumn<int>("style");
        QTest::newRow("saved as a PDF file") << true << int(MessageStyle::Information);
        QTest::newRow("read-me missing") << false << int(MessageStyle::Exclamation);
    }
    void doneWhilePrintsBoxIsOpen()
    {
        QFETCH(bool, withReadMe);
        QFETCH(int, style);
        test::TempWorkDir dir;
        if (withReadMe)
            test::writeFile(QStringLiteral("VOXTAL.txt"), "VOXTALLY\r\n");
        test::RecordingMessageBoxes boxes;
        PdfFileTarget printer;
        QPointer<ReadMeWindow> window = new ReadMeWindow(
            [&](QWidget* parent) { return PrintReadMe(printer, boxes, {}, parent); });
        window->setAttribute(Qt::WA_DeleteOnClose); // as the main window opens it
        window->show();
        bool openWhileTheBoxWas = false;
        boxes.whileOpen = [&] {
            QVERIFY(test::pressThroughAccessibility(button(*window, "CmndDone")));
            openWhileTheBoxWas = window && window->isVisible();
        };
        QTest::mouseClick(button(*window, "CmndPrint"), Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(int(boxes.shown[0].style), style);
        QVERIFY(openWhileTheBoxWas);
        QTRY_VERIFY(!window);
    }

    void doneCloses()
    {
        ReadMeWindow window({});
        QVERIFY(!button(window, "CmndPrint")->isEnabled()); // no printing given
        window.show();
        QTest::mouseClick(button(window, "CmndDone"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestReadMeWindow)
#include "tst_readmewindow.moc"
