// The call log windows at 100k, 1M and 5M calls (other sizes as arguments): from the click
// that opens the viewer or the editor until its window is shown and painted, against `cat`
// of the log to /dev/null and `wc -l` of it; under an X server (bench/logwindows runs it
// under Xvfb, once more with a screen reader's accessibility bus, and prints both).
//   bench_logwindows [sizes...]
#include "benchmessages.h"
#include "benchsupport.h"
#include "benchwindows.h"
#include "common/clock.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "print/pdffiletarget.h"
#include "ui/log/calllogeditor.h"
#include "ui/log/calllogviewer.h"
#include "ui/session/session.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <QTest>
#include <memory>

using namespace vox;
using namespace vox::bench;

namespace {

// Opens a window as its button does, and waits until it is shown and painted; the window
// is closed and deleted untimed, before the next opening.
template <typename Open> double openMs(Open open)
{
    std::unique_ptr<QWidget> window;
    const auto close = [&window] { window.reset(); };
    const double ms = MedianMs(
        Runs(),
        [&] {
            window.reset(open());
            window->show();
            if (!WaitForFirstPaint(*window))
                qFatal("the window did not show");
        },
        close);
    close();
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = TableArguments();
    bench::BenchMessageBoxes messages{bench::BenchMessageBoxes::OnBox::Fail};
    SystemClock clock;
    PdfFileTarget printer;
    Session session{Services{&messages, &clock, nullptr, &printer}};
    const auto viewer = [&] { return new CallLogViewer(session, {}); };
    const auto editor = [&] { return new CallLogEditor(session); };
    for (const qint64 size : Sizes(arguments, {100000, 1000000, 5000000})) {
        QTemporaryDir dir;
        if (!dir.isValid() || !QDir::setCurrent(dir.path()))
            qFatal("no temporary directory");
        WriteFile(kCallLogFile, GeneratedCallLog(size));
        openMs(viewer); // fonts and libraries loaded
        const QString shown =
            (QAccessible::isActive() ? QStringLiteral(", accessibility on") : QString());
        const double viewerMs = openMs(viewer);
        const Command cat{
            {QStringLiteral("cat"), kCallLogFile}, {}, QStringLiteral("/dev/null"), {}};
        PrintRow({QStringLiteral("call log viewer, click to shown") + shown,
                  SizeText(size, "calls"), viewerMs, Shown(cat), MedianProcessMs(Runs(), cat),
                  double(size)});
        const double editorMs = openMs(editor);
        const Command wc{{QStringLiteral("wc"), QStringLiteral("-l"), kCallLogFile},
                         {},
                         QStringLiteral("/dev/null"),
                         {}};
        PrintRow({QStringLiteral("call log editor, click to shown") + shown,
                  SizeText(size, "calls"), editorMs, Shown(wc), MedianProcessMs(Runs(), wc),
                  double(size)});
        QDir::setCurrent(QDir::tempPath());
    }
    return 0;
}
