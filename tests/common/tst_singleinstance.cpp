#include "common/singleinstance.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace vox;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceIsRefused()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.tryAcquire());
        {
            SingleInstance second(dir.path());
            QVERIFY(!second.tryAcquire());
        }
        QVERIFY(first.tryAcquire()); // the first goes on holding it
    }

    void lockIsKeyedByDisplay()
    {
        QTemporaryDir dir;
        qputenv("DISPLAY", ":7");
        qunsetenv("WAYLAND_DISPLAY");
        SingleInstance seven(dir.path());
        QVERIFY(seven.lockFilePath().endsWith(QLatin1String("voxtal-_7.lock")));
        QCOMPARE(seven.handOverSocketPath(),
                 dir.filePath(QStringLiteral("voxtal-%1-_7.socket").arg(::geteuid())));
        QVERIFY(seven.tryAcquire());
        qputenv("DISPLAY", ":8");
        SingleInstance eight(dir.path());
        QVERIFY(eight.tryAcquire());
    }

    void lockOfADeadProcessIsTakenOver()
    {
        QTemporaryDir dir;
        const pid_t child = fork();
        if (child == 0) {
            SingleInstance holder(dir.path());
            _exit(holder.tryAcquire() ? 0 : 1); // dies holding the lock
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        SingleInstance next(dir.path());
        QVERIFY(QFile::exists(next.lockFilePath()));
        QVERIFY(next.tryAcquire());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
