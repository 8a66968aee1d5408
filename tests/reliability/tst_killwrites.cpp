// Every write of the data layer and the installer's copy, killed at any instant: the test
// binary runs again as a child process that does one write on files of some hundred
// kilobytes to megabytes, and is sent SIGKILL after a delay from none to the whole of the
// write, half of the kills timed from the start of the write and half from the moment the
// child opens a file for writing (seen in /proc), over the time it holds files open. Each
// time every file must be the old one or the complete new one, an append must keep every
// whole record and add only the records it was given (and, where a kill cut a record
// crossing a page, a part of one behind them), and whatever the kill left behind must not
// stop the next write.
//
// VOXTAL_KILLS=<n> sets the kills for each write (10 by default) and VOXTAL_KILL_RECORDS the
// records of the files (10,000); a long run, with a phone list of 100,000 entries:
//   VOXTAL_KILLS=400 VOXTAL_KILL_RECORDS=100000 build/check/tests/reliability/tst_killwrites

#include "data/calllog.h"
#include "data/phonelist.h"
#include "fileset.h"
#include "testsupport.h"
#include "writecases.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vox;
using namespace vox::test;

namespace {

// The child reports on this descriptor: 'R' when it starts the write, 'D' when it is done
// ('F' when the write failed).
constexpr int kReportFd = 3;
constexpr char kChildOption[] = "--write-child";

// The records of the files: 10,000 make a phone list of 0.4 MB, a call log of 0.6 MB and a
// program of 1.2 MB; VOXTAL_KILL_RECORDS sets another number (the child gets the same).
int killRecords()
{
    bool ok = false;
    const int records = qEnvironmentVariableIntValue("VOXTAL_KILL_RECORDS", &ok);
    return ok && records > 0 ? records : 10000;
}
const int kRecords = killRecords();
// The appends, one record each, of the runs of appends.
constexpr int kAppends = 2000;

const QByteArray kPartialTail("Half a rec", 10);

FileResult appendPhoneEntries()
{
    for (int i = 0; i < kAppends; ++i) {
        if (const FileResult appended = AppendPhoneEntry(NumberedPhoneEntry(kRecords + i));
            !appended)
            return appended;
    }
    return FileResult::success();
}

FileResult appendCalls()
{
    for (int i = 0; i < kAppends; ++i) {
        if (const FileResult appended = AppendCallRecord(NumberedCall(kRecords + i)); !appended)
            return appended;
    }
    return FileResult::success();
}

// One write the child can be asked for: a data layer write (its preparation included), or
// a run of appends, where each append must leave whole records only.
struct ChildWrite
{
    QString name;
    const WriteCase* wholeFile = nullptr;
    FileResult (*appends)() = nullptr;
    QString file; // of the appends
    QByteArray (*appended)(int count) = nullptr;
    int recordSize = 0;

    FileResult run() const
    {
        if (appends)
            return appends();
        if (wholeFile->prepare) {
            if (const FileResult prepared = wholeFile->prepare(); !prepared)
                return prepared;
        }
        return wholeFile->run();
    }
    FileSet before() const
    {
        if (wholeFile)
            return wholeFile->before(kRecords);
        const QByteArray records =
            file == kPhoneListFile ? PhoneRecords(0, kRecords) : CallRecords(0, kRecords);
        return {{file, records + kPartialTail}};
    }
};

const QList<ChildWrite>& childWrites()
{
    static const QList<ChildWrite> writes = [] {
        QList<ChildWrite> all;
        for (const WriteCase& writeCase : DataLayerWrites())
            all.append({QString::fromLatin1(writeCase.name), &writeCase, nullptr, {}, nullptr, 0});
        all.append({QStringLiteral("AppendPhoneEntry, repeated"), nullptr, appendPhoneEntries,
                    kPhoneListFile, [](int count) { return PhoneRecords(kRecords, count); },
                    kPhoneRecordSize});
        all.append({QStringLiteral("AppendCallRecord, repeated"), nullptr, appendCalls,
                    kCallLogFile, [](int count) { return CallRecords(kRecords, count); },
                    kCallRecordSize});
        return all;
    }();
    return writes;
}

const ChildWrite* findChildWrite(const QString& name)
{
    for (const ChildWrite& write : childWrites()) {
        if (write.name == name)
            return &write;
    }
    return nullptr;
}

[[noreturn]] void runChild(const QString& name)
{
    const ChildWrite* write = findChildWrite(name);
    if (!write)
        _exit(2);
    if (::write(kReportFd, "R", 1) != 1)
        _exit(3);
    const char done = write->run().ok() ? 'D' : 'F';
    if (::write(kReportFd, &done, 1) != 1)
        _exit(3);
    _exit(0); // no exit handlers: a child ends as abruptly as a killed one
}

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void sleepUntil(qint64 ns)
{
    const timespec at{time_t(ns / 1000000000), long(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void pause(qint64 ns)
{
    sleepUntil(nowNs() + ns);
}

constexpr qint64 kPollNs = 100000; // how often the child's files are looked at

// A run of the child in `dir`, from the moment it starts the write. Whether it holds a file
// of the directory open for writing is seen from outside, in /proc (false where /proc does
// not tell).
class Child
{
public:
    Child(const QString& dir, const QString& writeName) : m_dir(QFile::encodeName(dir) + '/')
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            qFatal("pipe: %s", std::strerror(errno));
        if (fds[1] == kReportFd) { // the child's copy must be a new descriptor, open at exec
            const int moved = fcntl(fds[1], F_DUPFD_CLOEXEC, kReportFd + 1);
            close(fds[1]);
            fds[1] = moved;
        }
        QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
        QByteArray option(kChildOption);
        QByteArray name = writeName.toUtf8();
        const QByteArray directory = QFile::encodeName(dir);
        char* argv[] = {program.data(), option.data(), name.data(), nullptr};
        // posix_spawn rather than fork: copying the page tables of a sanitized test process
        // for every kill would cost more than the child's whole write.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
        posix_spawn_file_actions_addchdir_np(&actions, directory.constData());
        const int spawned =
            posix_spawn(&m_pid, program.constData(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            qFatal("posix_spawn: %s", std::strerror(spawned));
        close(fds[1]);
        m_report = fds[0];
        pollfd started{m_report, POLLIN, 0};
        char report = 0;
        if (poll(&started, 1, 60000) != 1 || read(m_report, &report, 1) != 1 || report != 'R')
            qFatal("the child did not start its write");
        m_startNs = nowNs();
        m_fdDir = "/proc/" + QByteArray::number(m_pid) + "/fd";
        m_fdInfoDir = "/proc/" + QByteArray::number(m_pid) + "/fdinfo";
    }

    ~Child()
    {
        if (m_pid > 0)
            kill(m_pid, SIGKILL);
        reap();
        close(m_report);
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    qint64 startNs() const { return m_startNs; }

    // Plain system calls, no Qt: the sooner a look ends, the closer a kill follows what it
    // saw.
    bool isWritingAFile() const
    {
        DIR* fds = opendir(m_fdDir.constData());
        if (!fds)
            return false;
        bool writing = false;
        while (const dirent* entry = readdir(fds)) {
            if (entry->d_name[0] == '.')
                continue;
            char path[384]; // the directory and a name of up to 255 bytes
            std::snprintf(path, sizeof path, "%s/%s", m_fdDir.constData(), entry->d_name);
            char target[4096];
            const ssize_t length = readlink(path, target, sizeof target);
            if (length < m_dir.size() ||
                std::memcmp(target, m_dir.constData(), size_t(m_dir.size())) != 0)
                continue;
            std::snprintf(path, sizeof path, "%s/%s", m_fdInfoDir.constData(), entry->d_name);
            const int info = open(path, O_RDONLY | O_CLOEXEC);
            if (info < 0)
                continue;
            char text[512];
            const ssize_t got = read(info, text, sizeof text - 1);
            close(info);
            if (got <= 0)
                continue;
            text[got] = '\0';
            // "flags:\t0100001": the open flags in octal.
            if (const char* flags = std::strstr(text, "flags:")) {
                if ((std::strtol(flags + 6, nullptr, 8) & O_ACCMODE) != O_RDONLY)
                    writing = true;
            }
        }
        closedir(fds);
        return writing;
    }

    bool hasReported() const
    {
        pollfd fd{m_report, POLLIN, 0};
        return poll(&fd, 1, 0) == 1;
    }

    // Waits until the child opens a file of the directory for writing; its time, or -1
    // when it ended first or `timeoutNs` passed.
    qint64 waitForWriting(qint64 timeoutNs)
    {
        const qint64 end = nowNs() + timeoutNs;
        // Looked at without a pause, so the kill can follow the opening within some ten
        // microseconds.
        while (nowNs() < end && !hasReported()) {
            if (isWritingAFile())
                return m_firstWritingNs = nowNs();
        }
        return -1;
    }

    // Sends SIGKILL at `ns`, looking meanwhile whether the child opens a file for writing.
    void killAt(qint64 ns)
    {
        for (qint64 now = nowNs(); now < ns; now = nowNs()) {
            if (m_firstWritingNs < 0 && isWritingAFile())
                m_firstWritingNs = nowNs();
            else
                pause(std::min(kPollNs, ns - now));
        }
        kill(m_pid, SIGKILL);
        reap();
    }

    // When this run was first seen holding a file open for writing, or -1.
    qint64 firstWritingNs() const { return m_firstWritingNs; }

    // The child's write to its end: how long it took, and from when to when it held a file
    // open for writing.
    struct Timing
    {
        qint64 durationNs = 0;
        qint64 firstWritingNs = -1;
        qint64 lastWritingNs = -1;
        bool succeeded = false;
    };
    Timing waitForEnd()
    {
        Timing timing;
        while (!hasReported()) {
            if (isWritingAFile()) {
                const qint64 at = nowNs() - m_startNs;
                if (timing.firstWritingNs < 0)
                    timing.firstWritingNs = at;
                timing.lastWritingNs = at;
            }
            pause(kPollNs);
        }
        timing.durationNs = nowNs() - m_startNs;
        char done = 0;
        timing.succeeded = read(m_report, &done, 1) == 1 && done == 'D';
        reap();
        return timing;
    }

    // Whether the child had finished its write before it was killed.
    bool finished() const
    {
        char done = 0;
        return read(m_report, &done, 1) == 1;
    }

private:
    void reap()
    {
        if (m_pid <= 0)
            return;
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }

    QByteArray m_dir;
    QByteArray m_fdDir;
    QByteArray m_fdInfoDir;
    pid_t m_pid = -1;
    int m_report = -1;
    qint64 m_startNs = 0;
    qint64 m_firstWritingNs = -1;
};

// Whether `name` is a temporary file a kill of `write` may leave: a work file of its own,
// or the temporary of a file it replaces, which QSaveFile (and the block copy, which names
// its own the same way) makes beside the target as its name, a dot and six letters or
// digits. The temporaries of files this write leaves alone are strays like any other.
bool isKnownTemporary(const QString& name, const WriteCase& write, const FileSet& before,
                      const FileSet& after)
{
    if (write.workFiles.contains(name))
        return true;
    static const QRegularExpression suffix(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = suffix.match(name);
    if (!match.hasMatch())
        return false;
    const QString target = name.left(match.capturedStart());
    return after.contains(target) && after.value(target) != before.value(target);
}

// VOXTAL_KILL_SHARD=<k>/<n>: only every n-th write from the k-th (from 0) on, so that
// CTest can run the writes in several processes side by side.
std::pair<int, int> shardOfRun()
{
    const QStringList parts = qEnvironmentVariable("VOXTAL_KILL_SHARD").split(u'/');
    bool shardOk = false, countOk = false;
    const int shard = parts.value(0).toInt(&shardOk);
    const int shards = parts.value(1).toInt(&countOk);
    if (parts.size() != 2 || !shardOk || !countOk || shards < 1 || shard < 0 || shard >= shards)
        return {0, 1};
    return {shard, shards};
}

int killsPerWrite()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("VOXTAL_KILLS", &ok);
    return ok && kills > 0 ? kills : 10;
}

} // namespace

class TestKillWrites : public QObject
{
    Q_OBJECT

private:
    struct Landed
    {
        int before = 0, during = 0, after = 0, finished = 0, leftBehind = 0;
    };

private slots:
    void killedWrites_data()
    {
        QTest::addColumn<QString>("write");
        const auto [shard, shards] = shardOfRun();
        for (qsizetype i = 0; i < childWrites().size(); ++i) {
            const ChildWrite& write = childWrites()[i];
            if (i % shards == shard)
                QTest::newRow(qPrintable(write.name)) << write.name;
        }
    }

    void killedWrites()
    {
        QFETCH(QString, write);
        const ChildWrite& child = *findChildWrite(write);
        const FileSet before = child.before();

        // The write three times to its end, in the child: the new files, and of the run of
        // middle length the time it takes and how long it holds files open for writing (a
        // single run may wait long for the disk).
        FileSet after;
        QList<Child::Timing> timings;
        for (int run = 0; run < 3; ++run) {
            TempWorkDir dir;
            WriteFiles(dir.path(), before);
            Child child(dir.path(), write);
            timings.append(child.waitForEnd());
            QVERIFY(timings.last().succeeded);
            const FileSet written = ReadFiles(dir.path());
            if (run > 0)
                QVERIFY(written == after);
            after = written;
        }
        QVERIFY(after != before);
        std::sort(timings.begin(), timings.end(),
                  [](const auto& a, const auto& b) { return a.durationNs < b.durationNs; });
        const Child::Timing timing = timings[1];
        const bool seen = timing.firstWritingNs >= 0;
        const qint64 writingNs =
            seen ? timing.lastWritingNs - timing.firstWritingNs + kPollNs : timing.durationNs;

        // Half the kills are timed from the start of the write, over all of it; the other
        // half from the moment the child opens a file for writing, over the writing.
        const int kills = killsPerWrite();
        const int fromStart = seen ? (kills + 1) / 2 : kills;
        Landed landed;
        for (int k = 0; k < kills; ++k) {
            TempWorkDir dir;
            WriteFiles(dir.path(), before);
            Child run(dir.path(), write);
            qint64 killNs = 0;
            if (k < fromStart) {
                const qint64 delay = timing.durationNs * 11 / 10 * k / std::max(1, fromStart - 1);
                killNs = run.startNs() + delay;
            } else {
                const qint64 delay =
                    writingNs * 12 / 10 * (k - fromStart) / std::max(1, kills - fromStart - 1);
                const qint64 opened = run.waitForWriting(timing.durationNs * 3);
                killNs = (opened < 0 ? nowNs() : opened) + delay;
            }
            run.killAt(killNs);
            const bool finished = run.finished();
            const FileSet now = ReadFiles(dir.path());
            const OldOrNew state = CompareOldOrNew(now, before, after);
            // Where the kill landed: before the child was seen writing and with the old
            // files, after it when the new ones are in place, else during the writing.
            const bool seenWriting = run.firstWritingNs() >= 0 && run.firstWritingNs() <= killNs;
            if (finished)
                ++landed.finished;
            else if (state.allNew)
                ++landed.after;
            else if (state.allOld && !seenWriting)
                ++landed.before;
            else
                ++landed.during;

            const QString where = QStringLiteral("kill %1, %2 us after the start: ")
                                      .arg(k)
                                      .arg((killNs - run.startNs()) / 1000);
            if (child.appends) {
                // The old file, or its whole records and the first of the appended ones. A
                // record can be cut where it crosses a page of the file: the kernel copies a
                // write a page at a time and gives up between pages once the process is being
                // killed. Such a part of a record is left behind the whole ones, where every
                // reader passes over it and the next append writes over it.
                const QByteArray bytes = now.value(child.file);
                const QByteArray old = before.value(child.file);
                const qint64 whole = (old.size() / child.recordSize) * child.recordSize;
                const qint64 wholeNow = (bytes.size() / child.recordSize) * child.recordSize;
                const qint64 count = (wholeNow - whole) / child.recordSize;
                const bool appendedRecords =
                    wholeNow >= whole &&
                    bytes.left(wholeNow) == old.left(whole) + child.appended(int(count));
                QVERIFY2(
                    now.size() == 1 && (bytes == old || appendedRecords),
                    qPrintable(where +
                               QStringLiteral("%1 is %2 bytes").arg(child.file).arg(bytes.size())));
                continue;
            }

            QVERIFY2(state.damaged.isEmpty(),
                     qPrintable(where + state.describe(now, before, after)));
            for (const QString& stray : state.strays)
                QVERIFY2(isKnownTemporary(stray, *child.wholeFile, before, after),
                         qPrintable(where + stray));
            if (state.strays.isEmpty())
                continue;

            // What the kill left must not stand in the way of the next write, which must
            // consume its work files; QSaveFile's temporaries would stay, unused.
            ++landed.leftBehind;
            const FileResult again = child.run();
            QVERIFY2(again.ok(), qPrintable(where + again.message()));
            FileSet next = ReadFiles(dir.path());
            for (const QString& stray : state.strays) {
                if (!child.wholeFile->workFiles.contains(stray))
                    next.remove(stray);
            }
            const OldOrNew writtenAgain = CompareOldOrNew(next, before, after);
            QVERIFY2(writtenAgain.allNew, qPrintable(where + QStringLiteral("written again: ") +
                                                     writtenAgain.describe(next, before, after)));
        }
        QString figures;
        if (child.appends) {
            figures = QStringLiteral("%1 appends of %2 bytes in %3 ms")
                          .arg(kAppends)
                          .arg(child.recordSize)
                          .arg(timing.durationNs / 1e6, 0, 'f', 1);
        } else {
            qint64 newBytes = 0;
            for (auto it = after.cbegin(); it != after.cend(); ++it) {
                if (before.value(it.key()) != it.value())
                    newBytes += it.value().size();
            }
            const QString writing = seen ? QStringLiteral("%1 ms").arg(writingNs / 1e6, 0, 'f', 1)
                                         : QStringLiteral("too briefly to be seen");
            figures = QStringLiteral("%1 MB in the files it changes; files open for writing %2, "
                                     "the write %3 ms")
                          .arg(newBytes / 1e6, 0, 'f', 2)
                          .arg(writing)
                          .arg(timing.durationNs / 1e6, 0, 'f', 1);
        }
        qInfo("%d kills: %d before the writing, %d during it, %d after it, %d after the end; "
              "%d left files behind; files lost: 0 (%s)",
              kills, landed.before, landed.during, landed.after, landed.finished, landed.leftBehind,
              qPrintable(figures));
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kChildOption) == 0)
        runChild(QString::fromUtf8(argv[2]));
    QCoreApplication app(argc, argv);
    TestKillWrites test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killwrites.moc"
