// File > Export Call Log... and View > Call Summary as the dialer's menus start them, at 100k
// and 1M calls (other sizes as arguments): from the item's trigger until the CSV is written
// (the worker thread, its progress dialog and the file's replacement included), against `cp`
// of the log; and until the summary window is shown and painted, against `cat` of the log.
//   QT_QPA_PLATFORM=offscreen bench_menuitems [sizes...]
#include "benchmessages.h"
#include "benchsupport.h"
#include "common/clock.h"
#include "common/filechooser.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "data/phonelist.h"
#include "ui/log/calllogexport.h"
#include "ui/log/callsummaryopener.h"
#include "ui/log/callsummarywindow.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialerwindow.h"
#include "ui/session/session.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vox;
using namespace vox::bench;

namespace {

// Every save dialog answered with the same file, as a user who exports to one place does.
class OneFile final : public FileChooser
{
public:
    explicit OneFile(QString path) : m_path(std::move(path)) {}
    QString openFileName(QWidget*, const QString&, const QString&) override { return m_path; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override
    {
        return m_path;
    }

private:
    QString m_path;
};

void trigger(DialerWindow& window, const char* item)
{
    auto* action = window.findChild<QAction*>(QLatin1String(item));
    if (!action)
        qFatal("no menu item %s", item);
    action->trigger();
}

double exportMs(DialerWindow& window)
{
    return MedianMs(Runs(), [&] {
        QSignalSpy exported(&window.callLogExport(), &CallLogExport::exported);
        trigger(window, "mnuexportlog");
        if (!exported.wait(60000))
            qFatal("the export did not end");
    });
}

// Closes the call summary and waits until it has ended itself, as it does on close: until
// then View > Call Summary would only bring the closing window back.
void closeSummary(DialerWindow& window)
{
    CallSummaryWindow* summary = window.windows().callSummary();
    if (!summary)
        return;
    summary->close();
    if (!QTest::qWaitFor([&window] { return !window.windows().callSummary(); }, 10000))
        qFatal("the summary did not end");
}

// Watches a window for its first paint from the moment it is made: a summary made once the
// log is read on another thread can paint before a wait that began afterwards would see it.
class FirstPaint : public QObject
{
public:
    bool seen() const { return m_seen; }
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_seen = m_seen || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool m_seen = false;
};

double summaryMs(DialerWindow& window)
{
    const double ms = MedianMs(
        Runs(),
        [&] {
            FirstPaint painted;
            const QMetaObject::Connection watching = QObject::connect(
                &window.windows().callSummaryOpener(), &CallSummaryOpener::windowShown,
                [&painted](CallSummaryWindow* shown) { shown->installEventFilter(&painted); });
            trigger(window, "mnusummary");
            QDeadlineTimer deadline(60000);
            while (!painted.seen() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            QObject::disconnect(watching);
            if (!painted.seen())
                qFatal("the summary did not show");
            window.windows().callSummary()->removeEventFilter(&painted);
        },
        [&] { closeSummary(window); });
    closeSummary(window);
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = TableArguments();
    for (const qint64 size : Sizes(arguments, {100000, 1000000})) {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            qFatal("no temporary directory");
        WriteFile(kPhoneListFile, {});
        WriteFile(kCallLogFile, GeneratedCallLog(size));
        bench::BenchMessageBoxes messages{bench::BenchMessageBoxes::OnBox::Fail};
        SystemClock clock;
        OneFile files(QDir::current().filePath(QStringLiteral("calls.csv")));
        Session session{{&messages, &clock, nullptr, nullptr, nullptr, nullptr, &files}};
        DialerWindow window(session);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the dialer did not show");

        const double exported = exportMs(window);
        const Command cp{
            {QStringLiteral("cp"), kCallLogFile, QStringLiteral("copy.log")}, {}, {}, {}};
        PrintRow({QStringLiteral("File > Export Call Log..., to the file written"),
                  SizeText(size, "calls"), exported, Shown(cp), MedianProcessMs(Runs(), cp),
                  double(size)});
        summaryMs(window); // fonts and the chart's libraries loaded
        const Command cat{
            {QStringLiteral("cat"), kCallLogFile}, {}, QStringLiteral("/dev/null"), {}};
        PrintRow({QStringLiteral("View > Call Summary, to shown"), SizeText(size, "calls"),
                  summaryMs(window), Shown(cat), MedianProcessMs(Runs(), cat), double(size)});
    }
    return 0;
}
