// Every window laid out in twips, at the size the one placement rule gives it: its client
// area holds each of its controls whole.
#include "common/programend.h"
#include "common/systemqueries.h"
#include "fakedialerwindowlink.h"
#include "install/desktopmenu.h"
#include "install/groupchooser.h"
#include "install/installerwindow.h"
#include "install/installsession.h"
#include "ui/dialogs/aboutwindow.h"
#include "ui/dialogs/comportdialog.h"
#include "ui/dialogs/comportstate.h"
#include "ui/dialogs/dialingrulesdialog.h"
#include "ui/dialogs/prefixdialog.h"
#include "ui/dialogs/readmewindow.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/phonelist/cardfilechooser.h"
#include "ui/phonelist/phonelisteditor.h"
#include "ui/session/session.h"
#include "widgettestsupport.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace vox;

namespace {

class QuietSystem final : public SystemQueries
{
public:
    quint32 winFlags() const override { return 0; }
    quint64 freeSpace() const override { return 0; }
};

class IgnoredEnd final : public ProgramEnd
{
public:
    void endProgram(int) override {}
};

// What the windows of both programs are made with.
struct Environment
{
    test::TempWorkDir dir;
    test::RecordingMessageBoxes messages;
    test::FixedClock clock{QDateTime(QDate(1996, 3, 5), QTime(14, 35))};
    Session session{Services{.messages = &messages, .clock = &clock}};
    test::FakeDialerWindowLink dialer{session};
    ComPortState comPort{session, nullptr};
    QuietSystem system;
    IgnoredEnd end;
    install::DesktopMenuBackend menu{dir.path()};
    install::InstallSession installSession{{&messages, &menu, &end}};
};

using MakeWindow = std::function<std::unique_ptr<QWidget>(Environment&)>;

} // namespace

Q_DECLARE_METATYPE(MakeWindow)

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void clientAreaHoldsEveryControl_data()
    {
        QTest::addColumn<MakeWindow>("makeWindow");
        QTest::newRow("phone list editor") << MakeWindow(
            [](Environment& e) { return std::make_unique<PhoneListEditor>(e.session, e.dialer); });
        QTest::newRow("Cardfile chooser") << MakeWindow(
            [](Environment& e) { return std::make_unique<CardfileChooser>(e.session, e.dialer); });
        QTest::newRow("COM port dialog") << MakeWindow([](Environment& e) {
            return std::make_unique<ComPortDialog>(e.comPort, e.session, e.dialer, nullptr);
        });
        QTest::newRow("dial prefix dialog") << MakeWindow([](Environment& e) {
            return std::make_unique<PrefixDialog>(e.session, e.dialer, nullptr);
        });
        QTest::newRow("dialing rules dialog") << MakeWindow([](Environment& e) {
            return std::make_unique<DialingRulesDialog>(DialingRules{}, e.messages, nullptr,
                                                        nullptr);
        });
        QTest::newRow("About window") << MakeWindow([](Environment& e) {
            return std::make_unique<AboutWindow>(e.system, e.session.port());
        });
        QTest::newRow("read-me window") << MakeWindow(
            [](Environment&) { return std::make_unique<ReadMeWindow>(PrintReadMeFunction{}); });
        QTest::newRow("call log viewer") << MakeWindow(
            [](Environment& e) { return std::make_unique<CallLogViewer>(e.session); });
        QTest::newRow("call log editor") << MakeWindow(
            [](Environment& e) { return std::make_unique<CallLogEditor>(e.session); });
        QTest::newRow("installer's group chooser") << MakeWindow([](Environment& e) {
            return std::make_unique<install::GroupChooser>(e.installSession);
        });
        QTest::newRow("install window") << MakeWindow([](Environment& e) {
            return std::make_unique<install::InstallerWindow>(e.installSession);
        });
    }
    void clientAreaHoldsEveryControl()
    {
        QFETCH(MakeWindow, makeWindow);
        Environment environment;
        const std::unique_ptr<QWidget> window = makeWindow(environment);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QVERIFY(!controls.isEmpty());
        for (const QWidget* control : controls) {
            if (!control->isWindow())
                QVERIFY2(window->rect().contains(control->geometry()),
                         qPrintable(control->objectName()));
        }
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
