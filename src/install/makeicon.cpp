// Build tool: writes the program icon as a PNG picture for the desktop menu, whose icon
// loaders do not all read XPM; with a size, at that many pixels square for the icon theme;
// to a name ending in ".svg", as a scalable picture of the same pixels.
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

// The icon is drawn pixel by pixel: sizes that are whole multiples of it keep its hard edges,
// others are smoothed so that the lines do not come out of uneven widths.
QImage scaled(const QImage& icon, int size)
{
    const bool whole = size % icon.width() == 0 && size % icon.height() == 0;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio,
                       whole ? Qt::FastTransformation : Qt::SmoothTransformation);
}

// One rectangle per run of same-coloured pixels in a row, with crisp edges so that the runs
// meet without seams at any size.
QByteArray svgOf(const QImage& icon)
{
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    QByteArray svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                    "height=\"%2\" viewBox=\"0 0 %1 %2\" "
                                    "shape-rendering=\"crispEdges\">\n")
                         .arg(image.width())
                         .arg(image.height())
                         .toUtf8();
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            const QRgb colour = image.pixel(x, y);
            int end = x + 1;
            while (end < image.width() && image.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0) {
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" "
                                      "fill=\"#%4\"/>\n")
                           .arg(x)
                           .arg(y)
                           .arg(end - x)
                           .arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                           .toUtf8();
            }
            x = end;
        }
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.xpm ICON.png|ICON.svg [SIZE]\n", argv[0]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    if (output.endsWith(QLatin1String(".svg"))) {
        QFile file(output);
        if (!file.open(QIODevice::WriteOnly) || file.write(svgOf(icon)) < 0 || !file.flush()) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
        return 0;
    }
    const int size = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt() : icon.width();
    if (size <= 0) {
        std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[3]);
        return 2;
    }
    const QImage picture = size == icon.width() ? icon : scaled(icon, size);
    if (!picture.save(output, "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
