#include "common/programfiles.h"

#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace vox;

namespace {

QFile::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

// Where the dialer finds its help and read-me, and the directory an installed one keeps its
// user's files in.
class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { qunsetenv("XDG_DATA_HOME"); }

    // "here" and "installed" are the files of the working directory and of the installed
    // files' directory; the answer is the one found, as "here/..." or "installed/...".
    void findProgramFile_data()
    {
        QTest::addColumn<QStringList>("here");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("installedDirectory");
        QTest::addColumn<QString>("found");
        const QStringList none;
        const QStringList upper{QStringLiteral("VOXTAL.HLP")};
        QTest::newRow("working directory, any letter case")
            << upper << none << true << "here/VOXTAL.HLP";
        QTest::newRow("working directory before the installed files")
            << QStringList{QStringLiteral("voxtal.hlp")} << upper << true << "here/voxtal.hlp";
        QTest::newRow("installed files when the working directory has none")
            << QStringList{QStringLiteral("voxtal.txt")} << upper << true << "installed/VOXTAL.HLP";
        QTest::newRow("a private copy looks in its working directory only")
            << none << upper << false << "";
        QTest::newRow("neither") << none << none << true << "";
    }
    void findProgramFile()
    {
        QFETCH(QStringList, here);
        QFETCH(QStringList, installed);
        QFETCH(bool, installedDirectory);
        QFETCH(QString, found);
        QTemporaryDir installedDir;
        for (const QString& name : installed)
            test::writeFile(installedDir.filePath(name), "x");
        test::TempWorkDir dir;
        for (const QString& name : here)
            test::writeFile(name, "x");
        const ProgramFiles files = installedDirectory
                                       ? ProgramFiles(installedDir.path() + QStringLiteral("/"))
                                       : ProgramFiles();

        QString path = files.find(QStringLiteral("voxtal.hlp"));
        path.replace(installedDir.path(), QStringLiteral("installed"));
        path.replace(QRegularExpression(QStringLiteral("^\\./")), QStringLiteral("here/"));
        QCOMPARE(path, found);
    }

    void userWorkingDirectory_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("directory");
        const QString standard = QDir::homePath() + QStringLiteral("/.local/share/voxtally");
        QTest::newRow("unset") << QByteArray() << standard;
        QTest::newRow("empty") << QByteArray("") << standard;
        QTest::newRow("relative, which the XDG rules ignore") << QByteArray("data") << standard;
        QTest::newRow("absolute") << QByteArray("/srv/me/data/") << "/srv/me/data/voxtally";
    }
    void userWorkingDirectory()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, directory);
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        QCOMPARE(UserWorkingDirectory(), directory);
    }

    void makesMissingDirectoriesForTheOwnerOnly()
    {
        test::TempWorkDir dir;
        QVERIFY(QDir().mkdir(QStringLiteral("shared")));
        QFile::setPermissions(QStringLiteral("shared"), kOwnerOnly | QFile::ReadGroup |
                                                            QFile::ExeGroup | QFile::ReadOther |
                                                            QFile::ExeOther);
        const FileResult made = MakePrivateDirectories(QStringLiteral("shared/data/voxtally"));
        QVERIFY2(made.ok(), qPrintable(made.message()));
        QCOMPARE(modeOf(QStringLiteral("shared/data")), kOwnerOnly);
        QCOMPARE(modeOf(QStringLiteral("shared/data/voxtally")), kOwnerOnly);
        // A directory that was there keeps the mode its owner gave it.
        QCOMPARE(modeOf(QStringLiteral("shared")) & QFile::ReadOther, QFile::ReadOther);
        QVERIFY(MakePrivateDirectories(dir.path() + QStringLiteral("/shared/data")).ok());
    }

    void aFileInTheWayIsNamed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("named");
        QTest::newRow("as the directory") << "data"
                                          << "data";
        QTest::newRow("as a parent") << "data/voxtally"
                                     << "data";
    }
    void aFileInTheWayIsNamed()
    {
        QFETCH(QString, path);
        QFETCH(QString, named);
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("data"), "not a directory");
        const FileResult made = MakePrivateDirectories(path);
        QVERIFY(!made.ok());
        QCOMPARE(made.fileName(), QDir::current().filePath(named));
        QCOMPARE(made.reason(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    }

    void entersTheWorkingDirectory()
    {
        test::TempWorkDir dir;
        const QString data = dir.filePath(QStringLiteral("data/voxtally"));
        QVERIFY(EnterWorkingDirectory(data, true).ok());
        QCOMPARE(QDir::currentPath(), QFileInfo(data).canonicalFilePath());
        QCOMPARE(modeOf(data), kOwnerOnly);
    }

    void aMissingDirectoryIsNotMadeUnlessAsked()
    {
        test::TempWorkDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing"));
        const FileResult entered = EnterWorkingDirectory(missing, false);
        QVERIFY(!entered.ok());
        QCOMPARE(entered.fileName(), missing);
        QCOMPARE(entered.reason(), QString::fromLocal8Bit(std::strerror(ENOENT)));
        QCOMPARE(QDir::currentPath(), QFileInfo(dir.path()).canonicalFilePath());
        QVERIFY(!QFileInfo::exists(missing));
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
