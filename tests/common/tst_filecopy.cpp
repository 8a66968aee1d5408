#include "common/copyprogress.h"
#include "common/filecopy.h"
#include "common/programend.h"
#include "widgettestsupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <filesystem>

using namespace vox;
using namespace vox::test;

namespace {

// Bytes that differ from block to block, so a block copied twice or out of order shows.
QByteArray pattern(qint64 length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i)
        bytes[i] = char((i * 7 + i / 25000) % 251);
    return bytes;
}

// A source that records the size of every read the copy asks of it.
class RecordingSource final : public QBuffer
{
public:
    explicit RecordingSource(const QByteArray& bytes) { setData(bytes); }
    QList<qint64> reads;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        reads.append(maxSize);
        return QBuffer::readData(data, maxSize);
    }
};

class RecordingEnd final : public ProgramEnd
{
public:
    void endProgram(int exitCode) override { exitCodes.append(exitCode); }
    QList<int> exitCodes;
};

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int modeOf(const QString& path)
{
    namespace fs = std::filesystem;
    return int(fs::symlink_status(QFile::encodeName(path).toStdString()).permissions() &
               fs::perms::mask);
}

void setMode(const QString& path, int mode)
{
    std::filesystem::permissions(QFile::encodeName(path).toStdString(),
                                 std::filesystem::perms(mode));
}

// The mode the system gives a file made now, as the umask has it.
int newFileMode()
{
    writeFile(QStringLiteral("made now"), "x");
    const int mode = modeOf(QStringLiteral("made now"));
    QFile::remove(QStringLiteral("made now"));
    return mode;
}

// Execute where the mode lets read.
int withExecute(int mode)
{
    return mode | ((mode & 0444) >> 2);
}

// The events go on until the copy has ended, however long it takes.
void waitForTheEnd(const FileCopier& copier)
{
    while (copier.isCopying())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

class TestFileCopy : public QObject
{
    Q_OBJECT

private slots:
    void copiesInBlocks_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QList<qint64>>("reads");
        QTest::addColumn<QList<qint64>>("progress");
        QTest::newRow("empty file reads nothing")
            << qint64(0) << QList<qint64>{} << QList<qint64>{};
        QTest::newRow("one block, no remainder")
            << qint64(25000) << QList<qint64>{25000} << QList<qint64>{25000};
        QTest::newRow("two and a half blocks")
            << qint64(62500) << QList<qint64>{25000, 25000, 12500} << QList<qint64>{25000, 50000};
        QTest::newRow("less than a block") << qint64(1) << QList<qint64>{1} << QList<qint64>{};
    }

    void copiesInBlocks()
    {
        QFETCH(qint64, length);
        QFETCH(QList<qint64>, reads);
        QFETCH(QList<qint64>, progress);
        const QByteArray bytes = pattern(length);

        RecordingSource source(bytes);
        QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QBuffer destination;
        QVERIFY(destination.open(QIODevice::WriteOnly));
        QList<qint64> calls;
        const auto record = [&calls](qint64 copied, qint64) { calls.append(copied); };
        QCOMPARE(CopyBlocks(source, destination, length, record), CopyOutcome::Done);
        QCOMPARE(source.reads, reads);
        QCOMPARE(calls, progress);
        QCOMPARE(destination.data(), bytes);

        TempWorkDir work;
        writeFile(QStringLiteral("source"), bytes);
        QVERIFY(CopyFileInBlocks(QStringLiteral("source"), QStringLiteral("copy")).ok());
        QCOMPARE(readFile(QStringLiteral("copy")), bytes);
        QVERIFY(fileExists(QStringLiteral("copy")));
    }

    void replacesALongerFile()
    {
        TempWorkDir work;
        writeFile(QStringLiteral("VOXTAL.exe"), QByteArray(100000, 'x'));
        writeFile(QStringLiteral("VOXTAL.ex_"), pattern(30001));
        QVERIFY(CopyFileInBlocks(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe")).ok());
        QCOMPARE(readFile(QStringLiteral("VOXTAL.exe")), pattern(30001));
    }

    // The bytes go to a temporary file that replaces the destination only when complete.
    void failedCopyKeepsTheOldFile()
    {
        TempWorkDir work;
        writeFile(QStringLiteral("VOXTAL.exe"), "the working program");
        writeFile(QStringLiteral("VOXTAL.ex_"), pattern(62500));
        const auto shrinkSource = [](qint64, qint64) {
            QFile::resize(QStringLiteral("VOXTAL.ex_"), 30000);
        };
        const FileResult result =
            CopyFileInBlocks(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe"),
                             shrinkSource, CopyMode::Executable);
        QVERIFY(!result.ok());
        QCOMPARE(result.fileName(), QStringLiteral("VOXTAL.ex_"));
        QCOMPARE(readFile(QStringLiteral("VOXTAL.exe")), QByteArray("the working program"));
        QCOMPARE(QDir().entryList(QDir::Files),
                 (QStringList{QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe")}));
    }

    void marksTheProgramExecutable()
    {
        TempWorkDir work;
        writeFile(QStringLiteral("VOXTAL.ex_"), pattern(100));
        QVERIFY(CopyFileInBlocks(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe"), {},
                                 CopyMode::Executable)
                    .ok());
        QVERIFY(CopyFileInBlocks(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.txt")).ok());
        const QFileDevice::Permissions all =
            QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(QStringLiteral("VOXTAL.exe")) & all, all);
        QCOMPARE(QFile::permissions(QStringLiteral("VOXTAL.txt")) & all,
                 QFileDevice::Permissions());
    }

    // A file that was there keeps its mode, the program gaining execute where it may be
    // read; in place of nothing or of a link the copy has a new file's mode, never that of
    // the file the link points to, which keeps its own.
    void modes_data()
    {
        QTest::addColumn<QString>("before"); // at the destination: "", "file" or "link"
        QTest::addColumn<int>("oldMode");    // of the file there or the one linked to
        QTest::addColumn<bool>("program");
        QTest::addColumn<int>("mode"); // -1: a new file's
        QTest::newRow("new file") << QString() << 0 << false << -1;
        QTest::newRow("new program") << QString() << 0 << true << -1;
        QTest::newRow("a file there keeps its mode")
            << QStringLiteral("file") << 0600 << false << 0600;
        QTest::newRow("a program there gains execute")
            << QStringLiteral("file") << 0640 << true << 0750;
        QTest::newRow("a link lends no mode") << QStringLiteral("link") << 0600 << false << -1;
        QTest::newRow("a link lends no mode to the program")
            << QStringLiteral("link") << 0604 << true << -1;
    }

    void modes()
    {
        QFETCH(QString, before);
        QFETCH(int, oldMode);
        QFETCH(bool, program);
        QFETCH(int, mode);
        TempWorkDir work;
        const int expected = mode >= 0 ? mode
                             : program ? withExecute(newFileMode())
                                       : newFileMode();
        writeFile(QStringLiteral("VOXTAL.ex_"), pattern(100));
        if (before == QLatin1String("file")) {
            writeFile(QStringLiteral("VOXTAL.exe"), "old");
            setMode(QStringLiteral("VOXTAL.exe"), oldMode);
        } else if (before == QLatin1String("link")) {
            writeFile(QStringLiteral("elsewhere"), "someone else's");
            setMode(QStringLiteral("elsewhere"), oldMode);
            QVERIFY(QFile::link(QStringLiteral("elsewhere"), QStringLiteral("VOXTAL.exe")));
        }

        QVERIFY(CopyFileInBlocks(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe"), {},
                                 program ? CopyMode::Executable : CopyMode::Plain)
                    .ok());
        QCOMPARE(readFile(QStringLiteral("VOXTAL.exe")), pattern(100));
        QCOMPARE(modeOf(QStringLiteral("VOXTAL.exe")), expected);
        if (before == QLatin1String("link")) {
            QCOMPARE(readFile(QStringLiteral("elsewhere")), QByteArray("someone else's"));
            QCOMPARE(modeOf(QStringLiteral("elsewhere")), oldMode);
        }
    }

    // The copy runs while the label's window handles its events; the window is never
    // reached from within the copy.
    void progressLabelNamesTheSource()
    {
        TempWorkDir work;
        writeFile(QStringLiteral("VOXTAL.ex_"), pattern(62500));
        QLabel label;
        RecordingMessageBoxes messages;
        RecordingEnd end;
        FileCopier copier(&label, messages, end);
        QSignalSpy finished(&copier, &FileCopier::finished);
        QString duringCopy;
        bool copying = false;
        QMetaObject::invokeMethod(
            &label,
            [&] {
                duringCopy = label.text();
                copying = copier.isCopying();
            },
            Qt::QueuedConnection);

        copier.CopyFileWithProgress(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe"));
        waitForTheEnd(copier);
        QVERIFY(copying);
        QCOMPARE(duringCopy, QStringLiteral("Copying VOXTAL.ex_"));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(label.text(), QString());
        QCOMPARE(readFile(QStringLiteral("VOXTAL.exe")), pattern(62500));
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(end.exitCodes.isEmpty());
    }

    void missingSourceEndsTheProgram()
    {
        TempWorkDir work;
        QLabel label;
        RecordingMessageBoxes messages;
        RecordingEnd end;
        FileCopier copier(&label, messages, end);
        QSignalSpy finished(&copier, &FileCopier::finished);
        copier.CopyFileWithProgress(QStringLiteral("VOXTAL.ex_"), QStringLiteral("VOXTAL.exe"));
        waitForTheEnd(copier);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toBool(), false);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, MessageStyle::Stop);
        QCOMPARE(messages.shown[0].title, QStringLiteral("INSTALLATION FAILURE"));
        QCOMPARE(messages.shown[0].text, systemText(ENOENT) + QStringLiteral("\n\nVOXTAL.ex_"));
        QCOMPARE(end.exitCodes, QList<int>{1});
        QVERIFY(!fileExists(QStringLiteral("VOXTAL.exe")));
    }
};

QTEST_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
