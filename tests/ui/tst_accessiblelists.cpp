// Long lists with a screen reader's accessibility bus (tests/support/run-with-accessibility
// runs this on one): opening the call log viewer and editor on a long log, and showing a
// long phone list, tell assistive tools about the lines they show and not about every line,
// and make accessible objects only for the lines asked about.
#include "data/calllog.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"
#include "print/pdffiletarget.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/main/childwindows.h"
#include "ui/main/phonelistmodel.h"
#include "ui/main/phonelistview.h"
#include "ui/session/session.h"

#include "fakedialerwindowlink.h"
#include "widgettestsupport.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QListView>
#include <QtTest>

using namespace vox;
using vox::test::writeFile;

namespace {

// Far more lines than any window shows at once.
constexpr int kLines = 50000;
// What a window showing a screenful of lines may tell about and make, with room to spare.
constexpr qint64 kBounded = 2000;

// Every accessibility event the windows send, counted where a screen reader's bridge would
// receive it.
qint64 g_events = 0;
void countEvent(QAccessibleEvent*)
{
    ++g_events;
}

// Accessible objects get ids one after the other: the ids of two made before and after some
// work tell how many were made by it.
class Marker final : public QAccessibleObject
{
public:
    explicit Marker(QObject* object) : QAccessibleObject(object) {}
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }
};

QAccessible::Id nextId(QObject& owner)
{
    // The cache owns the interface and deletes it with its object.
    return QAccessible::registerAccessibleInterface(new Marker(&owner));
}

// Counts what `work` makes known to assistive tools: the events and the accessible objects.
template <typename Work> std::pair<qint64, qint64> accessibleCost(Work work)
{
    QObject before;
    QObject after;
    const QAccessible::Id first = nextId(before);
    g_events = 0;
    work();
    const qint64 events = g_events;
    const QAccessible::Id last = nextId(after);
    return {events, qint64(last) - qint64(first) - 1};
}

void waitUntilPlaced(QWidget* window)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The lines are placed in batches between events.
    QTest::qWait(300);
}

QByteArray longLog()
{
    QByteArray bytes;
    for (int i = 0; i < kLines; ++i)
        bytes += EncodeCallRecord({QStringLiteral(" "), QStringLiteral("12-31-1996"),
                                   QStringLiteral("02:35 PM"), QStringLiteral("Caller %1").arg(i),
                                   QStringLiteral("555-1234"), QStringLiteral("0:04:07")});
    return bytes;
}

struct Run
{
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 3, 5), QTime(14, 35))};
    PdfFileTarget printer;
    Session session{Services{&messages, &clock, nullptr, &printer}};
    test::FakeDialerWindowLink dialer{session};
    ChildWindows windows{session, dialer};
};

} // namespace

class TestAccessibleLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The bridge turns accessibility on once it has found the bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
        QAccessible::installUpdateHandler(countEvent);
    }

    void logWindowsTellOnlyOfTheLinesTheyShow_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::newRow("viewer") << false;
        QTest::newRow("editor") << true;
    }
    void logWindowsTellOnlyOfTheLinesTheyShow()
    {
        QFETCH(bool, editor);
        Run run;
        writeFile(kCallLogFile, longLog());
        QWidget* window = nullptr;
        const auto [events, made] = accessibleCost([&] {
            window = editor ? static_cast<QWidget*>(run.windows.showLogEditor())
                            : static_cast<QWidget*>(run.windows.showLogViewer());
            waitUntilPlaced(window);
        });
        QVERIFY2(events < kBounded, qPrintable(QString::number(events)));
        QVERIFY2(made < kBounded, qPrintable(QString::number(made)));
        // The lines are all there for a screen reader that asks.
        auto* list = window->findChild<QListView*>();
        QVERIFY(list);
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
        QVERIFY(view && view->tableInterface());
        QCOMPARE(view->tableInterface()->rowCount(), kLines);
        window->close();
    }

    void phoneListTellsOnlyOfTheLinesItShows()
    {
        test::TempWorkDir dir;
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes += EncodePhoneEntry({QStringLiteral("Name %1").arg(i), QStringLiteral("555")});
        writeFile(kPhoneListFile, bytes);
        PhoneListIndex index;
        QVERIFY(FillPhoneList(false, index));
        PhoneListModel model;
        PhoneListView view;
        view.resize(300, 200);
        const auto [events, made] = accessibleCost([&] {
            model.setFileLines(std::move(index));
            view.setModel(&model);
            view.show();
            waitUntilPlaced(&view);
        });
        QVERIFY2(events < kBounded, qPrintable(QString::number(events)));
        QVERIFY2(made < kBounded, qPrintable(QString::number(made)));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(list && list->tableInterface());
        QCOMPARE(list->tableInterface()->rowCount(), kLines);
    }
};

QTEST_MAIN(TestAccessibleLists)
#include "tst_accessiblelists.moc"
