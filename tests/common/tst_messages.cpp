#include "common/messages.h"

#include "widgettestsupport.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vox;

namespace {

// Answers the real box that is open with OK.
void answerTheOpenBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    box->button(QMessageBox::Ok)->click();
}

// Runs `step` inside the next box the program opens, then answers the box.
void whileTheNextBoxIsOpen(std::function<void()> step)
{
    QTimer::singleShot(0, [step = std::move(step)] {
        step();
        // What the box's own event loop would deliver meanwhile, deferred deletions too.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        answerTheOpenBox();
    });
}

// A window that deletes itself when it closes, with a Done button that closes it, inside an
// owner window that does the same: the read-me window or the log viewer over the dialer.
struct Windows
{
    Windows()
    {
        owner->setAttribute(Qt::WA_DeleteOnClose);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(done, &QPushButton::clicked, window, &QWidget::close);
        owner->show();
        window->show();
    }
    ~Windows() { delete owner.data(); }

    QPointer<QWidget> owner = new QWidget;
    QPointer<QWidget> window = new QWidget(owner, Qt::Window);
    QPointer<QPushButton> done = new QPushButton(QStringLiteral("&Done"), window);
};

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // The box a window shows holds it and the windows above it open, however they are asked
    // to close; they close once the box is answered and its caller has finished.
    void windowsCloseOnlyAfterTheirBox_data()
    {
        QTest::addColumn<int>("route");
        QTest::newRow("Done pressed through accessibility") << 0;
        QTest::newRow("the program closes the window") << 1;
        QTest::newRow("the owner window closes") << 2;
    }
    void windowsCloseOnlyAfterTheirBox()
    {
        QFETCH(int, route);
        Windows w;
        bool openWhileTheBoxWas = false;
        whileTheNextBoxIsOpen([&] {
            if (route == 0)
                QVERIFY(test::pressThroughAccessibility(w.done));
            else if (route == 1)
                QVERIFY(!w.window->close());
            else
                QVERIFY(!w.owner->close());
            openWhileTheBoxWas = w.window && w.window->isVisible() && w.owner->isVisible();
        });
        StandardMessageBoxes boxes;
        boxes.show(w.window, MessageStyle::Information, QStringLiteral("VOXTALLY"),
                   QStringLiteral("saved as a PDF file"));
        QVERIFY(openWhileTheBoxWas);
        QVERIFY(w.window && w.window->isVisible()); // the caller goes on in its window
        QTRY_VERIFY(!w.window);
        QCOMPARE(!w.owner, route == 2);
    }

    // A dialog accepted while its box is open ends with that result after the box.
    void dialogKeepsItsResult()
    {
        QDialog dialog;
        bool openAfterTheBox = false;
        QTimer::singleShot(0, &dialog, [&] {
            whileTheNextBoxIsOpen([&dialog] { dialog.accept(); });
            StandardMessageBoxes boxes;
            boxes.show(&dialog, MessageStyle::Stop, QStringLiteral("INCORRECT PORT"),
                       QStringLiteral("COM2"));
            openAfterTheBox = dialog.isVisible();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterTheBox);
    }

    // Closes that come when no box is open, or to windows the box does not belong to, are
    // not held.
    void otherWindowsCloseAtOnce()
    {
        Windows w;
        QWidget other;
        other.show();
        bool otherClosed = false;
        whileTheNextBoxIsOpen([&] { otherClosed = other.close(); });
        StandardMessageBoxes boxes;
        boxes.show(w.window, MessageStyle::Exclamation, QStringLiteral("VOXTALLY"),
                   QStringLiteral("Voxtal.txt not found "));
        QVERIFY(otherClosed);
        QVERIFY(w.window->close());
    }

    // The program takes down the box it opened: show() returns, the box goes, and the
    // handle closes nothing after.
    // A box opens over its window, often over the button just clicked (the pick-up box's
    // OK lies over Dial): the second click of a double click does not answer it; a click
    // made once the double-click time is over does.
    void secondClickOfADoubleClickLeavesTheBoxOpen()
    {
        Windows w;
        bool openAfterTheClick = false;
        bool answeredByTheLaterClick = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            openAfterTheClick = box->isVisible();
            QTest::qWait(QApplication::doubleClickInterval());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            answeredByTheLaterClick = box->isHidden();
            if (!answeredByTheLaterClick)
                box->button(QMessageBox::Ok)->click();
        });
        StandardMessageBoxes boxes;
        boxes.show(w.window, MessageStyle::Exclamation, QStringLiteral("DIALING 555-1212"),
                   QStringLiteral("Pick up telephone handset,"));
        QVERIFY(openAfterTheClick);
        QVERIFY(answeredByTheLaterClick);
    }

    void theProgramTakesItsBoxDown()
    {
        Windows w;
        OpenBox box;
        QPointer<QMessageBox> shown;
        bool openInside = false;
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            openInside = box.isOpen();
            box.close();
        });
        StandardMessageBoxes boxes;
        boxes.show(w.window, MessageStyle::Exclamation, QStringLiteral("DIALING 555-1212"),
                   QStringLiteral("Pick up telephone handset,"), &box);
        QVERIFY(openInside);
        QVERIFY(!box.isOpen());
        QTRY_VERIFY(!shown);
        box.close();
        QVERIFY(w.window->isVisible());
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
