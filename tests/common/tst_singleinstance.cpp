#include "common/singleinstance.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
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
        QCOMPARE(seven.lockFilePath(),
                 dir.filePath(QStringLiteral("voxtal-%1-_7.lock").arg(::geteuid())));
        QCOMPARE(seven.handOverSocketPath(),
                 dir.filePath(QStringLiteral("voxtal-%1-_7.socket").arg(::geteuid())));
        QVERIFY(seven.tryAcquire());
        qputenv("DISPLAY", ":8");
        SingleInstance eight(dir.path());
        QVERIFY(eight.tryAcquire());
    }

    // Where there is no runtime directory, the locks of every user's dialer lie in the shared
    // temporary folder: another user's dialer on the same display takes a lock of its own.
    void anotherUsersDialerIsNotThisOne()
    {
        if (::geteuid() != 0)
            QSKIP("starting a process as another user needs root");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0); // as /tmp
        SingleInstance mine(dir.path());
        QVERIFY(mine.tryAcquire());
        const pid_t child = fork();
        if (child == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                _exit(2);
            SingleInstance theirs(dir.path());
            _exit(theirs.tryAcquire() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(mine.tryAcquire()); // and this one goes on holding its own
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
