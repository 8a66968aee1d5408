#include "ui/session/dialerwindowlink.h"

#include "data/phonelist.h"
#include "fakedialerwindowlink.h"
#include "ui/main/dialerwindow.h"
#include "ui/main/phonelistmodel.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QtTest>

#include <algorithm>

using namespace vox;

namespace {

// The two sides of DialerWindowLink: the dialer's window, and the fake the other windows'
// tests are given in its place.
enum class Side
{
    DialerWindow,
    Fake,
};

// A link of either side in a temporary working directory.
struct Link
{
    explicit Link(Side side)
    {
        if (side == Side::DialerWindow)
            link = std::make_unique<vox::DialerWindow>(session);
        else
            link = std::make_unique<test::FakeDialerWindowLink>(session);
    }
    QStringList lines() const
    {
        QStringList all;
        for (int i = 0; i < link->phoneListCount(); ++i)
            all.append(link->phoneListLine(i));
        return all;
    }

    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 12, 31), QTime(14, 35))};
    Session session{{&messages, &clock}};
    std::unique_ptr<DialerWindowLink> link;
};

// Lines that differ only past the first 16 characters, or in characters a byte cannot hold,
// or only in letter case.
const QStringList kTricky{QString::fromUtf8("Zoë"),
                          "zoe",
                          "ZOE",
                          QString::fromUtf8("€uro"),
                          QString::fromUtf8("Ÿves"),
                          QString::fromUtf8("ÿves"),
                          "",
                          "Smith                    555-1234",
                          "Smith                    555-1233",
                          "SMITH                    1",
                          QString::fromUtf8("ab€c"),
                          QString::fromUtf8("abŸa"),
                          "ab",
                          QString(QChar(0)) + "x",
                          "a"};

// The order every side keeps: by case-folded text, and lines of the same folded text in the
// order they came.
QStringList sorted(QStringList lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return a.toCaseFolded() < b.toCaseFolded();
    });
    return lines;
}

QStringList numbered(const char* stem, int count)
{
    QStringList lines;
    for (int i = count; i > 0; --i)
        lines << QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(i, 2, 10, QLatin1Char('0'));
    return lines;
}

void addSides()
{
    QTest::addColumn<Side>("side");
}

} // namespace

Q_DECLARE_METATYPE(Side)

class TestDialerWindowLink : public QObject
{
    Q_OBJECT

private slots:
    void linesTakeTheirSortedPlace_data()
    {
        addSides();
        QTest::addColumn<QList<QStringList>>("batches");
        QStringList many = kTricky;
        for (int i = 0; i < 3; ++i)
            many += kTricky;
        QList<QStringList> oneByOne;
        for (const QString& line : kTricky)
            oneByOne.append({line});
        for (const auto& [side, name] :
             {std::pair{Side::DialerWindow, "dialer window"}, std::pair{Side::Fake, "fake"}}) {
            QTest::addRow("%s: many at once", name) << side << QList<QStringList>{many};
            QTest::addRow("%s: one by one", name) << side << oneByOne;
            QTest::addRow("%s: a few, then many", name)
                << side << QList<QStringList>{kTricky.mid(0, 3), many};
        }
    }
    void linesTakeTheirSortedPlace()
    {
        QFETCH(Side, side);
        QFETCH(QList<QStringList>, batches);
        Link l(side);
        QStringList added;
        for (const QStringList& batch : batches) {
            l.link->addPhoneListLines(batch);
            added += batch;
        }
        QCOMPARE(l.link->phoneListCount(), added.size());
        QCOMPARE(l.lines(), sorted(added));
    }

    // Whichever way lines reach the list, few inserted one by one or many merged at once,
    // no line is selected afterwards.
    void nothingIsSelectedAfterLinesAreAdded_data()
    {
        addSides();
        QTest::addColumn<int>("added");
        for (const auto& [side, name] :
             {std::pair{Side::DialerWindow, "dialer window"}, std::pair{Side::Fake, "fake"}}) {
            QTest::addRow("%s: a few", name) << side << 2;
            QTest::addRow("%s: many", name) << side << 20;
        }
    }
    void nothingIsSelectedAfterLinesAreAdded()
    {
        QFETCH(Side, side);
        QFETCH(int, added);
        Link l(side);
        l.link->addPhoneListLines(numbered("m", 5));
        l.link->selectPhoneListLine(3);
        QCOMPARE(l.link->selectedPhoneListIndex(), 3);
        l.link->addPhoneListLines(numbered("a", added));
        QCOMPARE(l.link->selectedPhoneListIndex(), -1);
    }

    void selectingALine_data()
    {
        addSides();
        QTest::newRow("dialer window") << Side::DialerWindow;
        QTest::newRow("fake") << Side::Fake;
    }
    void selectingALine()
    {
        QFETCH(Side, side);
        Link l(side);
        QCOMPARE(l.link->selectedPhoneListIndex(), -1);
        l.link->addPhoneListLines({"b", "a", "c"});
        l.link->selectPhoneListLine(1);
        QCOMPARE(l.link->selectedPhoneListIndex(), 1);
        l.link->selectPhoneListLine(3);
        l.link->selectPhoneListLine(-1);
        QCOMPARE(l.link->selectedPhoneListIndex(), 1);
        QCOMPARE(l.link->phoneListLine(3), QString());
        QCOMPARE(l.link->phoneListLine(-1), QString());
        l.link->clearPhoneList();
        QCOMPARE(l.link->phoneListCount(), 0);
        QCOMPARE(l.link->selectedPhoneListIndex(), -1);
    }

    void refillReadsTheFileInTheSortOrder_data()
    {
        addSides();
        QTest::addColumn<bool>("sortByNumber");
        for (const auto& [side, name] :
             {std::pair{Side::DialerWindow, "dialer window"}, std::pair{Side::Fake, "fake"}}) {
            QTest::addRow("%s: by name", name) << side << false;
            QTest::addRow("%s: by number", name) << side << true;
        }
    }
    void refillReadsTheFileInTheSortOrder()
    {
        QFETCH(Side, side);
        QFETCH(bool, sortByNumber);
        Link l(side);
        const QList<PhoneEntry> entries{{"smith", "555-1234"}, {"Adams", "1-800-555-1212"}};
        QByteArray file;
        for (const PhoneEntry& entry : entries)
            file += EncodePhoneEntry(entry);
        test::writeFile(kPhoneListFile, file);
        l.link->addPhoneListLines({"stale"});
        l.link->selectPhoneListLine(0);
        l.session.run().SortByNumber = sortByNumber;

        l.link->refillPhoneList();

        QStringList expected;
        for (const PhoneEntry& entry : entries)
            expected << PhoneListLine(entry, sortByNumber);
        QCOMPARE(l.lines(), sorted(expected));
        QCOMPARE(l.link->selectedPhoneListIndex(), -1);
        QVERIFY(l.messages.shown.isEmpty());
    }

    // The model both sides keep their lines in, at its own interface.
    void modelSortsWithoutRegardToCase()
    {
        PhoneListModel model;
        model.addLines({"b", "A", "c"});
        model.addLines({"B", "a"});        // a few lines are inserted one by one
        model.addLines(numbered("x", 20)); // many are merged in one go
        QCOMPARE(model.line(0), QStringLiteral("A"));
        QCOMPARE(model.line(1), QStringLiteral("a"));
        QCOMPARE(model.line(2), QStringLiteral("b"));
        QCOMPARE(model.line(3), QStringLiteral("B"));
        QCOMPARE(model.line(4), QStringLiteral("c"));
        QCOMPARE(model.line(5), QStringLiteral("x01"));
        QCOMPARE(model.line(24), QStringLiteral("x20"));
    }

    void modelOrderMatchesTheCaseFoldedText()
    {
        QStringList many = kTricky;
        for (int i = 0; i < 3; ++i)
            many += kTricky; // enough to take the sort-in-one-go path
        PhoneListModel model;
        model.addLines(many);
        const QStringList expected = sorted(many);
        QCOMPARE(model.count(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(model.line(i), expected[i]);
    }
};

QTEST_MAIN(TestDialerWindowLink)
#include "tst_dialerwindowlink.moc"
