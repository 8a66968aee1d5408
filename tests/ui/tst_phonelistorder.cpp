// The main window's phone list as the file's bytes and an index: the order of its lines
// (case-insensitive, equal lines in file order, both sort orders), lines added as text
// merged into it, and the lines a view shows at its rows.
#include "common/ansi.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"
#include "testsupport.h"
#include "ui/main/phonelistmodel.h"
#include "ui/main/phonelistview.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace vox;
using test::writeFile;

namespace {

// The stated order: the whole line, each character by its case folding, a shorter line
// first.
bool lineBefore(const QString& a, const QString& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](QChar l, QChar r) { return l.toCaseFolded().unicode() < r.toCaseFolded().unicode(); });
}

QStringList statedOrder(QStringList lines)
{
    std::stable_sort(lines.begin(), lines.end(), lineBefore);
    return lines;
}

// Many lines alike but for letter case or a few characters, letters of Windows-1252 among
// them, so that equal lines and case-folded ties are common.
QByteArray tieHeavyList(int count)
{
    const QList<QByteArray> names{"Smith",
                                  "SMITH",
                                  "smith",
                                  "Sm\xeeth",
                                  "SM\xceTH",
                                  "\xc9mile",
                                  "\xe9mile",
                                  "\x8a"
                                  "arka",
                                  "\x9a"
                                  "arka",
                                  "Zo\xeb",
                                  "zoe",
                                  "",
                                  "ab",
                                  "Ab"};
    const QList<QByteArray> numbers{"555-1234", "555-1233", "", "1-800-555-0000"};
    QRandomGenerator random(7);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += EncodePhoneEntry({fromAnsi(names[random.bounded(int(names.size()))]),
                                   fromAnsi(numbers[random.bounded(int(numbers.size()))])});
    return bytes;
}

QStringList modelLines(const PhoneListModel& model)
{
    QStringList lines;
    for (int row = 0; row < model.count(); ++row)
        lines << model.line(row);
    return lines;
}

// The list as the file holds it, in file order.
QStringList fileLines(bool sortByNumber)
{
    QStringList lines;
    if (!FillPhoneList(sortByNumber, lines))
        qFatal("the phone list did not read");
    return lines;
}

PhoneListIndex fileIndex(bool sortByNumber)
{
    PhoneListIndex index;
    if (!FillPhoneList(sortByNumber, index))
        qFatal("the phone list did not read");
    return index;
}

} // namespace

class TestPhoneListOrder : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<test::TempWorkDir>(); }
    void cleanup() { m_dir.reset(); }

    void fileLinesStandInTheStatedOrder_data()
    {
        QTest::addColumn<bool>("sortByNumber");
        QTest::addColumn<int>("count");
        QTest::newRow("by name") << false << 3000;
        QTest::newRow("by number") << true << 3000;
        // Lists this long are sorted on several threads.
        QTest::newRow("by name, long list") << false << 70000;
        QTest::newRow("by number, long list") << true << 70000;
    }
    void fileLinesStandInTheStatedOrder()
    {
        QFETCH(bool, sortByNumber);
        QFETCH(int, count);
        writeFile(kPhoneListFile, tieHeavyList(count));
        PhoneListModel model;
        model.setFileLines(fileIndex(sortByNumber));
        // The stable sort keeps equal lines (equal when case-folded, too) in file order,
        // which compares them as the texts they are.
        QCOMPARE(modelLines(model), statedOrder(fileLines(sortByNumber)));
    }

    void addedLinesMergeAfterEqualLines_data()
    {
        QTest::addColumn<QStringList>("added");
        // A few lines are inserted one by one, many are merged in one go.
        QTest::newRow("a few") << QStringList{"smith", "Ab", "SMITH", "zz"};
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << (i % 2 ? QStringLiteral("SMITH %1").arg(i % 5) : QStringLiteral("ab"));
        QTest::newRow("many") << many;
    }
    void addedLinesMergeAfterEqualLines()
    {
        QFETCH(QStringList, added);
        writeFile(kPhoneListFile, tieHeavyList(200));
        PhoneListModel model;
        model.setFileLines(fileIndex(false));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.addLines(added);
        model.addLines({"smith"}); // after the earlier ones of its text
        const QStringList expected = statedOrder(fileLines(false) + added + QStringList{"smith"});
        QCOMPARE(modelLines(model), expected);
        QCOMPARE(inserted.size() + reset.size(), added.size() > 8 ? 2 : added.size() + 1);
        // The line inserted alone went to the row the list shows it at.
        const QList<QVariant> last = inserted.last();
        QCOMPARE(last.at(1).toInt(), last.at(2).toInt());
        QCOMPARE(last.at(1).toInt(), expected.lastIndexOf(QStringLiteral("smith")));
    }

    void clearAndRefillLeaveOnlyTheNewLines()
    {
        writeFile(kPhoneListFile, tieHeavyList(50));
        PhoneListModel model;
        model.setFileLines(fileIndex(false));
        model.addLines({"extra"});
        model.setFileLines(fileIndex(true));
        QCOMPARE(modelLines(model), statedOrder(fileLines(true)));
        model.clear();
        QCOMPARE(model.count(), 0);
        QCOMPARE(model.rowCount(), 0);
        model.addLines({"b", "A"});
        QCOMPARE(modelLines(model), (QStringList{"A", "b"}));
    }

    // What the list shows at its rows, wherever it is scrolled to, is the line of the row.
    void viewShowsTheLinesOfItsRows()
    {
        writeFile(kPhoneListFile, tieHeavyList(100000));
        PhoneListModel model;
        model.setFileLines(fileIndex(false));
        const QStringList expected = statedOrder(fileLines(false));
        PhoneListView view;
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const int row : {0, 50000, 99999}) {
            view.scrollTo(model.index(row, 0), QAbstractItemView::PositionAtCenter);
            QCoreApplication::processEvents();
            // Past the last line the list is empty.
            const QRect lastLine = view.visualRect(model.index(model.count() - 1, 0));
            const QRect shown = view.viewport()->rect() & QRect(0, 0, 10000, lastLine.bottom());
            int rows = 0;
            for (int y = shown.top(); y < shown.bottom(); y += view.sizeHintForRow(0)) {
                const QModelIndex at = view.indexAt(QPoint(2, y));
                QVERIFY(at.isValid());
                QCOMPARE(at.data().toString(), expected[at.row()]);
                QCOMPARE(view.visualRect(at).contains(QPoint(2, y)), true);
                ++rows;
            }
            QVERIFY(rows > 3);
            QVERIFY(view.visualRect(model.index(row, 0)).intersects(shown));
        }
    }

    // The list places its lines in batches between events; before they are done, a line far
    // down is still found where it shows and at the point it shows at.
    void linesFarDownAreFoundBeforeTheBatchesAreDone()
    {
        writeFile(kPhoneListFile, tieHeavyList(100000));
        PhoneListModel model;
        PhoneListView view;
        view.setModel(&model);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        model.setFileLines(fileIndex(false)); // no event runs from here on
        const QModelIndex last = model.index(model.count() - 1, 0);
        view.selectRow(last.row());
        const QRect shown = view.visualRect(last);
        QVERIFY(view.viewport()->rect().contains(shown));
        QCOMPARE(view.indexAt(shown.center()), last);
        QCOMPARE(view.currentRow(), last.row());
    }

private:
    std::unique_ptr<test::TempWorkDir> m_dir;
};

QTEST_MAIN(TestPhoneListOrder)
#include "tst_phonelistorder.moc"
