#include "common/border3d.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtTest>

using namespace vox;

namespace {

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBackground = qRgb(192, 255, 255);

// The 20 x 5 control at (10, 10) drawn on a 60 x 40 surface.
const QRect kControl(10, 10, 20, 5);

QImage draw(BorderStyle style, int width)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    DrawBorder3D(painter, kControl, style, width);
    return image;
}

// The colour a ring at `distance` gives each pixel of its four edges, by the end-pixel rule.
void expectRing(const QImage& image, int distance, QRgb topLeft, QRgb bottomRight)
{
    const int x0 = kControl.left() - distance, y0 = kControl.top() - distance;
    const int x1 = kControl.right() + distance, y1 = kControl.bottom() + distance;
    for (int x = x0; x < x1; ++x)
        QCOMPARE(image.pixel(x, y0), topLeft);
    for (int y = y0; y < y1; ++y)
        QCOMPARE(image.pixel(x1, y), bottomRight);
    for (int x = x0 + 1; x <= x1; ++x)
        QCOMPARE(image.pixel(x, y1), bottomRight);
    for (int y = y0 + 1; y <= y1; ++y)
        QCOMPARE(image.pixel(x0, y), topLeft);
}

int changedPixels(const QImage& image)
{
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            changed += image.pixel(x, y) != kBackground;
    return changed;
}

// Pixels on the edges of a ring at `distance` around the control.
int ringPixels(int distance)
{
    return 2 * (kControl.width() + 2 * distance) + 2 * (kControl.height() + 2 * distance) - 4;
}

} // namespace

class TestBorder3D : public QObject
{
    Q_OBJECT

private slots:
    void sunkenWidthOne()
    {
        const QImage image = draw(BorderStyle::Sunken, 1);
        for (int x = 9; x <= 29; ++x)
            QCOMPARE(image.pixel(x, 9), kGrey);
        for (int y = 10; y <= 15; ++y)
            QCOMPARE(image.pixel(9, y), kGrey);
        for (int y = 9; y <= 14; ++y)
            QCOMPARE(image.pixel(30, y), kWhite);
        for (int x = 10; x <= 30; ++x)
            QCOMPARE(image.pixel(x, 15), kWhite);
        QCOMPARE(changedPixels(image), ringPixels(1)); // nothing inside the control changes
    }

    void rings_data()
    {
        QTest::addColumn<BorderStyle>("style");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rings");
        QTest::addColumn<bool>("blackRing");
        QTest::addColumn<QRgb>("topLeft");
        QTest::addColumn<QRgb>("bottomRight");
        const BorderStyle sunken = BorderStyle::Sunken;
        const BorderStyle raised = BorderStyle::Raised;
        QTest::newRow("width 0 draws one ring") << sunken << 0 << 1 << false << kGrey << kWhite;
        QTest::newRow("negative width") << sunken << -4 << 1 << false << kGrey << kWhite;
        QTest::newRow("width 2") << sunken << 2 << 2 << false << kGrey << kWhite;
        QTest::newRow("width 3 adds a black ring") << sunken << 3 << 3 << true << kGrey << kWhite;
        QTest::newRow("width 12 is clamped to 8") << sunken << 12 << 8 << true << kGrey << kWhite;
        QTest::newRow("raised swaps the colours") << raised << 2 << 2 << false << kWhite << kGrey;
        QTest::newRow("raised with a black ring") << raised << 3 << 3 << true << kWhite << kGrey;
    }
    void rings()
    {
        QFETCH(BorderStyle, style);
        QFETCH(int, width);
        QFETCH(int, rings);
        QFETCH(bool, blackRing);
        QFETCH(QRgb, topLeft);
        QFETCH(QRgb, bottomRight);
        const QImage image = draw(style, width);
        int expectedPixels = 0;
        for (int ring = 1; ring <= rings; ++ring) {
            expectRing(image, ring, topLeft, bottomRight);
            expectedPixels += ringPixels(ring);
        }
        if (blackRing) {
            expectRing(image, rings + 1, kBlack, kBlack);
            expectedPixels += ringPixels(rings + 1);
        }
        QCOMPARE(changedPixels(image), expectedPixels);
    }

    // Around a control, on its container; a hidden control or none has no frame.
    void aroundAControl_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("changed");
        QTest::newRow("shown") << false << ringPixels(1);
        QTest::newRow("hidden") << true << 0;
    }
    void aroundAControl()
    {
        QFETCH(bool, hidden);
        QFETCH(int, changed);
        QWidget container;
        QWidget control(&container);
        control.setGeometry(kControl);
        control.setHidden(hidden);
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        DrawBorder3D(painter, &control, BorderStyle::Sunken, 1);
        DrawBorder3D(painter, static_cast<const QWidget*>(nullptr), BorderStyle::Sunken, 1);
        QCOMPARE(changedPixels(image), changed);
    }

    void callerKeepsItsUnitAndPen()
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(kBackground);
        QPainter painter(&image);
        painter.scale(96.0 / 1440, 96.0 / 1440); // the caller works in twips
        const QPen pen(Qt::red, 45);
        painter.setPen(pen);
        DrawBorder3D(painter, kControl, BorderStyle::Sunken, 1);
        QCOMPARE(painter.transform(), QTransform::fromScale(96.0 / 1440, 96.0 / 1440));
        QCOMPARE(painter.pen(), pen);
    }
};

QTEST_MAIN(TestBorder3D)
#include "tst_border3d.moc"
