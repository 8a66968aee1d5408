#include "data/phonelistindex.h"

#include "common/ansi.h"
#include "common/recordfile.h"

#include "testsupport.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <fcntl.h>
#include <numeric>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace vox;
using vox::test::writeFile;

namespace {

// Names and numbers given as Windows-1252 bytes.
struct Entry
{
    const char* name;
    const char* number;
};

QByteArray records(const QList<Entry>& entries)
{
    QByteArray bytes;
    for (const Entry& entry : entries)
        bytes += EncodePhoneEntry({fromAnsi(entry.name), fromAnsi(entry.number)});
    return bytes;
}

QList<qsizetype> positions(const PhoneListIndex& list)
{
    QList<qsizetype> order;
    for (qsizetype row = 0; row < list.count(); ++row)
        order.append(list.filePosition(row));
    return order;
}

// A line as the stated order compares it: each character by its case folding (ASCII
// letters as lower case); texts so folded compare character by character, a shorter first.
std::u16string foldedLine(const QString& line)
{
    std::u16string folded;
    folded.reserve(size_t(line.size()));
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        folded +=
            u < 0x80 ? ((u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u) : c.toCaseFolded().unicode();
    }
    return folded;
}

bool lineBefore(const QString& a, const QString& b)
{
    return foldedLine(a) < foldedLine(b);
}

// The file positions of `bytes`' records in that order, equal lines in file order. Each
// line is folded once, so that thousands of lines are ordered in a moment.
QList<qsizetype> statedOrder(const QByteArray& bytes, bool sortByNumber)
{
    const QList<PhoneEntry> entries = DecodePhoneEntries(bytes);
    std::vector<std::u16string> lines;
    lines.reserve(size_t(entries.size()));
    for (const PhoneEntry& entry : entries)
        lines.push_back(foldedLine(PhoneListLine(entry, sortByNumber)));
    QList<qsizetype> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return lines[size_t(a)] < lines[size_t(b)]; });
    return order;
}

// Many lines alike: names and numbers from a few characters, every byte among them.
QByteArray randomList(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const QByteArray alphabet = QByteArray("aAbB eE\xe9\xc9\x8a\x9a\xff\x9f\xb5\xdf\x80\x81\t1-") +
                                QByteArray(1, char(random.bounded(256)));
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        QByteArray record(kPhoneRecordSize, ' ');
        const int length = random.bounded(1, kPhoneRecordSize);
        for (int c = 0; c < length; ++c)
            record[c] = random.bounded(8) == 0 ? char(random.bounded(256))
                                               : alphabet[random.bounded(alphabet.size())];
        bytes += record;
    }
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(QList<Entry>)

class TestPhoneListIndex : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QList<Entry>>("entries");
        QTest::addColumn<bool>("sortByNumber");
        QTest::addColumn<QList<qsizetype>>("expected"); // file positions, row by row
        QTest::newRow("letter case ignored")
            << QList<Entry>{{"smith", "1"}, {"Adams", "2"}, {"BAKER", "3"}} << false
            << QList<qsizetype>{1, 2, 0};
        QTest::newRow("equal lines in file order, whatever their case")
            << QList<Entry>{{"SMITH", "555"}, {"Adams", "1"}, {"smith", "555"}, {"Smith", "555"}}
            << false << QList<qsizetype>{1, 0, 2, 3};
        QTest::newRow("the number decides between equal names")
            << QList<Entry>{{"Smith", "555-2"}, {"Smith", "555-1"}, {"Smith", ""}} << false
            << QList<qsizetype>{2, 1, 0};
        QTest::newRow("a name's padding before its letters")
            << QList<Entry>{{"Smithe", "1"}, {"Smith", "2"}, {"Smith\tX", "3"}} << false
            << QList<qsizetype>{2, 1, 0};
        QTest::newRow("by number, numbers as text")
            << QList<Entry>{{"Adams", "555-1212"}, {"Baker", "1-800-555"}, {"Clark", "(0)"}} << true
            << QList<qsizetype>{2, 1, 0};
        QTest::newRow("by number, equal numbers by name then file order")
            << QList<Entry>{{"baker", "555"}, {"Adams", "555"}, {"BAKER", "555"}} << true
            << QList<qsizetype>{1, 0, 2};
        // e, E, then the accented ones after every ASCII letter, their capitals alike.
        QTest::newRow("Windows-1252 letters by their case folding")
            << QList<Entry>{{"\xc9mile", "1"},
                            {"Zoe", "2"},
                            {"\xe9mile", "3"},
                            {"emile", "4"},
                            {"Emile", "5"}}
            << false << QList<qsizetype>{3, 4, 1, 0, 2};
        QTest::newRow("capitals of the 0x80 block fold onto their small letters")
            << QList<Entry>{{"\x9a", "1"}, {"\x8a", "2"}, {"\x9f", "3"},
                            {"\xff", "4"}, {"\x8c", "5"}, {"\x9c", "6"}}
            << false << QList<qsizetype>{2, 3, 4, 5, 0, 1};
        QTest::newRow("the micro sign by its Greek folding, the euro sign last")
            << QList<Entry>{{"\x80", "1"}, {"\xb5", "2"}, {"\xff", "3"}, {"\x81", "4"}} << false
            << QList<qsizetype>{3, 2, 1, 0};
    }
    void order()
    {
        QFETCH(QList<Entry>, entries);
        QFETCH(bool, sortByNumber);
        QFETCH(QList<qsizetype>, expected);
        const QByteArray bytes = records(entries);
        QCOMPARE(statedOrder(bytes, sortByNumber), expected);
        QCOMPARE(positions(PhoneListIndex(bytes, sortByNumber)), expected);
    }

    // Thousands of lines, most alike in their first twelve characters or altogether. From
    // 65,536 lines on they are sorted on several threads, in parts by their first character.
    void orderOfManyLines_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("startingAlike");
        for (const quint32 seed : {1u, 2u, 3u}) {
            QTest::addRow("by name, %u", seed) << false << seed << 3000 << false;
            QTest::addRow("by number, %u", seed) << true << seed << 3000 << false;
        }
        QTest::newRow("by name, long") << false << 4u << 70000 << false;
        QTest::newRow("by number, long") << true << 5u << 70000 << false;
        QTest::newRow("by name, long, all starting alike") << false << 6u << 70000 << true;
        QTest::newRow("by number, long, all starting alike") << true << 7u << 70000 << true;
    }
    void orderOfManyLines()
    {
        QFETCH(bool, sortByNumber);
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(bool, startingAlike);
        QByteArray bytes = randomList(count, seed);
        if (startingAlike) {
            const qsizetype first = sortByNumber ? kNameWidth : 0;
            for (qsizetype at = first; at < bytes.size(); at += kPhoneRecordSize)
                bytes[at] = (at / kPhoneRecordSize) % 2 ? 'M' : 'm';
        }
        bytes += bytes.first(500 * kPhoneRecordSize); // exact repeats
        QCOMPARE(positions(PhoneListIndex(bytes, sortByNumber)), statedOrder(bytes, sortByNumber));
    }

    void linesAndEntries_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::newRow("by name") << false;
        QTest::newRow("by number") << true;
    }
    void linesAndEntries()
    {
        QFETCH(bool, sortByNumber);
        const QByteArray bytes = randomList(200, 7) + "partial";
        const PhoneListIndex list(bytes, sortByNumber);
        QCOMPARE(list.count(), 200);
        QCOMPARE(list.sortByNumber(), sortByNumber);
        for (qsizetype row = 0; row < list.count(); ++row) {
            const PhoneEntry entry = DecodePhoneEntry(
                QByteArrayView(bytes).sliced(list.filePosition(row) * kPhoneRecordSize));
            QCOMPARE(list.entry(row), entry);
            QCOMPARE(list.line(row), PhoneListLine(entry, sortByNumber));
        }
    }

    void fillFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("shorter than a record") << QByteArray(40, 'a') << 0;
        QTest::newRow("two and a partial") << records({{"b", "2"}, {"a", "1"}}) + "partial" << 2;
    }
    void fillFromTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        test::TempWorkDir dir;
        writeFile(kPhoneListFile, file);
        PhoneListIndex list(records({{"stale", "0"}}), false);
        QVERIFY(FillPhoneList(true, list));
        QCOMPARE(list.count(), count);
        QVERIFY(list.sortByNumber());
        QStringList plain;
        QVERIFY(FillPhoneList(true, plain));
        std::stable_sort(plain.begin(), plain.end(), lineBefore);
        for (qsizetype row = 0; row < list.count(); ++row)
            QCOMPARE(list.line(row), plain[row]);
    }

    // What take() gives is what FillPhoneList gives then, however the file changed since it
    // was read ahead; a missing file is created by take(), not by the reading ahead.
    void readAhead_data()
    {
        QTest::addColumn<bool>("there");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sortByNumber");
        QTest::newRow("unchanged") << true << QString() << false;
        QTest::newRow("larger than is read ahead") << true << QStringLiteral("large") << false;
        QTest::newRow("unchanged, wanted by number") << true << QString() << true;
        QTest::newRow("replaced") << true << QStringLiteral("replace") << false;
        QTest::newRow("grown") << true << QStringLiteral("append") << false;
        QTest::newRow("removed") << true << QStringLiteral("remove") << false;
        QTest::newRow("missing") << false << QString() << false;
        QTest::newRow("made meanwhile") << false << QStringLiteral("replace") << false;
    }
    void readAhead()
    {
        QFETCH(bool, there);
        QFETCH(QString, change);
        QFETCH(bool, sortByNumber);
        test::TempWorkDir dir;
        QByteArray first = records({{"b", "2"}, {"a", "1"}, {"c", "0"}});
        if (change == QStringLiteral("large"))
            first = first.repeated(kMostReadAheadBytes / first.size() + 1);
        if (there)
            writeFile(kPhoneListFile, first);
        PhoneListReadAhead ahead;
        ahead.wait();
        QCOMPARE(test::fileExists(kPhoneListFile), there);
        if (change == QStringLiteral("replace"))
            QVERIFY(WriteWholeFile(kPhoneListFile, records({{"z", "9"}, {"y", "8"}})));
        else if (change == QStringLiteral("append"))
            QVERIFY(AppendPhoneEntry({QStringLiteral("d"), QStringLiteral("7")}));
        else if (change == QStringLiteral("remove"))
            QVERIFY(QFile::remove(kPhoneListFile));

        PhoneListIndex taken(records({{"stale", "0"}}), false);
        QVERIFY(ahead.take(sortByNumber, taken));
        QVERIFY(test::fileExists(kPhoneListFile));
        PhoneListIndex now;
        QVERIFY(FillPhoneList(sortByNumber, now));
        QCOMPARE(taken.sortByNumber(), sortByNumber);
        QCOMPARE(positions(taken), positions(now));
        for (qsizetype row = 0; row < now.count(); ++row)
            QCOMPARE(taken.line(row), now.line(row));
    }

    // A phone list that is a pipe is refused at once: by the reading ahead at the start, by
    // every other reading and by Add. Opened, it would keep the dialer waiting for a writer
    // that may never come. (The pipe has a writer here, so that a read cannot wait for ever.)
    void aPipeIsRefused()
    {
        test::TempWorkDir dir;
        QCOMPARE(mkfifo(qPrintable(kPhoneListFile), 0600), 0);
        const int writer = ::open(qPrintable(kPhoneListFile), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
        const auto refused = [](const FileResult& result) {
            return !result.ok() && result.fileName() == kPhoneListFile &&
                   result.reason() == kNotAFileReason;
        };

        PhoneListReadAhead ahead;
        PhoneListIndex list;
        QVERIFY(refused(ahead.take(false, list)));
        QVERIFY(refused(FillPhoneList(false, list)));
        QVERIFY(refused(AppendPhoneEntry({QStringLiteral("a"), QStringLiteral("1")})));
        char byte = 0;
        QCOMPARE(::read(writer, &byte, 1), -1); // nothing went into it
        ::close(writer);
    }

    void missingFileIsCreatedEmpty()
    {
        test::TempWorkDir dir;
        PhoneListIndex list(records({{"stale", "0"}}), false);
        QVERIFY(FillPhoneList(false, list));
        QVERIFY(list.isEmpty());
        QVERIFY(test::fileExists(kPhoneListFile));
    }
};

QTEST_GUILESS_MAIN(TestPhoneListIndex)
#include "tst_phonelistindex.moc"
