// vCard files of 100 MB (VOXTAL_LARGE_VCARD_MB sets another size), read whole: one of
// exported photos of a megabyte each, and one of a million small cards. The photos are
// passed over as they stream by, so reading that file holds a few blocks and lines, however
// large it is; the small cards are all kept, within four times the file's size.
#include "data/vcardreader.h"
#include "memorymeter.h"
#include "testsupport.h"

#include <QFile>
#include <QtTest>

using namespace vox;

namespace {

constexpr qint64 kPhotoFileMemory = 4 * 1024 * 1024;
constexpr qint64 kSmallCardsFactor = 4;

qint64 fileSize()
{
    bool ok = false;
    const qint64 megabytes = qEnvironmentVariableIntValue("VOXTAL_LARGE_VCARD_MB", &ok);
    return (ok && megabytes > 0 ? megabytes : 100) * 1024 * 1024;
}

// Writes `card(i)` for i = 0, 1, ... until the file holds `size` bytes; the card count.
qsizetype writeCards(const QString& name, qint64 size, const std::function<QByteArray(int)>& card)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    int count = 0;
    while (file.size() < size)
        file.write(card(count++));
    return count;
}

// A base64 photo of about a megabyte, folded at 75 octets as 3.0 exporters write it.
QByteArray foldedPhoto()
{
    QByteArray image(768 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < image.size(); ++i)
        image[i] = char((i * 7919) >> 3);
    const QByteArray encoded = "PHOTO;ENCODING=b;TYPE=JPEG:" + image.toBase64();
    QByteArray folded;
    for (qsizetype at = 0; at < encoded.size(); at += 74)
        folded += (at == 0 ? "" : " ") + encoded.mid(at, 74) + "\r\n";
    return folded;
}

QByteArray numberOf(int i)
{
    return "+1 555 " + QByteArray::number(1000000 + i);
}

bool withinLimit(const char* read, const test::MemoryMeter& meter, qint64 limit)
{
    const qint64 growth = meter.peakGrowth();
    qInfo("%s: %.1f MB at the peak", read, double(growth) / (1024 * 1024));
    return growth <= limit;
}

} // namespace

class TestLargeVCard : public QObject
{
    Q_OBJECT

private slots:
    void photos()
    {
        test::TempWorkDir dir;
        const QByteArray photo = foldedPhoto();
        const qsizetype cards =
            writeCards(QStringLiteral("photos.vcf"), fileSize(), [&photo](int i) {
                return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller " + QByteArray::number(i) + "\r\n" +
                       photo + "TEL;TYPE=CELL:" + numberOf(i) + "\r\nEND:VCARD\r\n";
            });

        test::MemoryMeter meter;
        const VCardFile read = ReadVCardFile(QStringLiteral("photos.vcf"));
        QVERIFY(withinLimit("photos", meter, kPhotoFileMemory));
        QVERIFY(read.fileResult.ok());
        QCOMPARE(read.contacts.size(), cards);
        QCOMPARE(read.counts, (VCardReadCounts{cards}));
        const Contact& last = read.contacts.back();
        QCOMPARE(last.name, QStringLiteral("Caller %1").arg(cards - 1));
        QCOMPARE(last.phones.size(), 1);
        QCOMPARE(last.phones[0].number, QString::fromLatin1(numberOf(int(cards - 1))));
    }

    void millionSmallCards()
    {
        test::TempWorkDir dir;
        const qint64 size = fileSize();
        const qsizetype cards = writeCards(QStringLiteral("small.vcf"), size, [](int i) {
            return "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Caller " + QByteArray::number(i) +
                   "\r\nTEL;TYPE=cell:" + numberOf(i) + "\r\nEND:VCARD\r\n";
        });

        test::MemoryMeter meter;
        const VCardFile read = ReadVCardFile(QStringLiteral("small.vcf"));
        QVERIFY(withinLimit("small cards", meter, kSmallCardsFactor * size));
        QVERIFY(read.fileResult.ok());
        QCOMPARE(read.contacts.size(), std::min(cards, kMaxContactsPerFile));
        QCOMPARE(read.counts.cardsOverLimit, std::max<qsizetype>(0, cards - kMaxContactsPerFile));
        QCOMPARE(read.contacts.back().phones[0].number,
                 QString::fromLatin1(numberOf(int(read.contacts.size() - 1))));
    }
};

QTEST_GUILESS_MAIN(TestLargeVCard)
#include "tst_largevcard.moc"
