#pragma once

#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace vox::bench {

// Runs the event loop until `window` has been painted for the first time and the picture
// handed on to the window system; false after ten seconds without. QTest's waits look
// again only every 10 ms, which would time a window's opening to the next look rather than
// to its paint.
inline bool WaitForFirstPaint(QWidget& window)
{
    class PaintWatch : public QObject
    {
    public:
        explicit PaintWatch(QEventLoop& loop) : m_loop(loop) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The flush of the painted picture follows the paint in the same pass.
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, &m_loop, [this] { m_loop.exit(0); });
            return false;
        }

    private:
        QEventLoop& m_loop;
    };
    QEventLoop loop;
    PaintWatch watch(loop);
    window.installEventFilter(&watch);
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    const bool painted = loop.exec() == 0;
    window.removeEventFilter(&watch);
    return painted;
}

} // namespace vox::bench
