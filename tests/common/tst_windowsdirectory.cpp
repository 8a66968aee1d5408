#include "common/fileutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vox;

// Where the Cardfile chooser starts: the Wine prefix's Windows directory, else home.
class TestWindowsDirectory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>(); // a fresh home for every case
        QVERIFY(m_home->isValid());
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qunsetenv("WINEPREFIX");
    }

    void homeWithoutWine() { QCOMPARE(WindowsDirectory(), QDir::homePath()); }

    void defaultPrefix()
    {
        QVERIFY(QDir(m_home->path()).mkpath(QStringLiteral(".wine/drive_c/windows")));
        QCOMPARE(WindowsDirectory(), m_home->path() + QStringLiteral("/.wine/drive_c/windows"));
    }

    void prefixFromTheEnvironment()
    {
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/windows")));
        QVERIFY(QDir(m_home->path()).mkpath(QStringLiteral(".wine/drive_c/windows")));
        qputenv("WINEPREFIX", QFile::encodeName(prefix.path() + QStringLiteral("/")));
        QCOMPARE(WindowsDirectory(), prefix.path() + QStringLiteral("/drive_c/windows"));
    }

    void prefixWithoutWindowsDirectory()
    {
        QTemporaryDir prefix;
        qputenv("WINEPREFIX", QFile::encodeName(prefix.path()));
        QCOMPARE(WindowsDirectory(), QDir::homePath());
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_GUILESS_MAIN(TestWindowsDirectory)
#include "tst_windowsdirectory.moc"
