#include "common/twips.h"

#include <QtTest>

using namespace vox;

class TestTwips : public QObject
{
    Q_OBJECT

private slots:
    // A layout of 3690 x 3255 twips outer size: 238 x 190 pixels of client area at 96 DPI
    // once the frame is taken off, wider or taller only for a control that needs it.
    void windowClientSize_data()
    {
        QTest::addColumn<QRect>("control"); // in twips; empty: none
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QSize>("size");
        QTest::newRow("no controls") << QRect() << false << QSize(238, 190);
        QTest::newRow("controls well inside")
            << QRect(240, 240, 1200, 495) << false << QSize(238, 190);
        QTest::newRow("a control reaching into the margin")
            << QRect(240, 2640, 915, 495) << false << QSize(238, 217);
        QTest::newRow("a control beyond the right edge")
            << QRect(3000, 240, 915, 495) << false << QSize(269, 190);
        QTest::newRow("a hidden control, which may show later")
            << QRect(240, 2640, 915, 495) << true << QSize(238, 217);
    }
    void windowClientSize()
    {
        QFETCH(QRect, control);
        QFETCH(bool, hidden);
        QFETCH(QSize, size);
        if (!qFuzzyCompare(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0))
            QSKIP("the sizes are those of a 96 DPI screen");
        QWidget window;
        QWidget ownWindow(&window, Qt::Window); // a window of its own takes no room
        PlaceTwips(&ownWindow, 0, 0, 9000, 9000);
        if (!control.isEmpty()) {
            auto* child = new QWidget(&window);
            PlaceTwips(child, control.x(), control.y(), control.width(), control.height());
            child->setHidden(hidden);
        }
        QCOMPARE(WindowClientSize(window, 3690, 3255), size);
    }

    void fixedWindowIsPlacedByItsOuterCorner()
    {
        QWidget window;
        PlaceFixedWindowTwips(&window, 5250, 2130, 3690, 3255);
        QCOMPARE(window.pos(), TwipsPoint(5250, 2130));
        QCOMPARE(window.minimumSize(), WindowClientSize(window, 3690, 3255));
        QCOMPARE(window.maximumSize(), window.minimumSize());
    }
};

QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
