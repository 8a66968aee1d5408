#include "common/ansi.h"
#include "common/fileutil.h"

#include "testsupport.h"

#include <QDir>
#include <QtTest>

using namespace vox;

class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void ansiRoundTripsEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(toAnsi(fromAnsi(all)), all);
    }

    void ansiMapsTheHighBlock()
    {
        QCOMPARE(fromAnsi("\x80\x93\x94\xE9"), QString::fromUtf8("€“”é"));
        QCOMPARE(toAnsi(QString::fromUtf8("€“”é")), QByteArray("\x80\x93\x94\xE9"));
        QCOMPARE(toAnsi(QString::fromUtf8("Ωx☎")), QByteArray("?x?"));
    }

    void fixedFields()
    {
        QCOMPARE(fixedText(u"ab", 4), QStringLiteral("ab  "));
        QCOMPARE(fixedText(u"abcdef", 4), QStringLiteral("abcd"));
        QCOMPARE(fixedField(u"", 2), QByteArray("  "));
        QCOMPARE(trimTrailingSpaces(u" a b  "), QStringLiteral(" a b"));
    }

    void fileExists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::newRow("ordinary file") << "phone.crd" << true;
        QTest::newRow("missing file") << "nothing.crd" << false;
        QTest::newRow("directory") << "folder" << false;
        QTest::newRow("hidden file") << ".hidden" << false;
        QTest::newRow("pattern with a match") << "*.crd" << true;
        QTest::newRow("pattern without a match") << "*.lst" << false;
        QTest::newRow("pattern matching only a hidden file") << ".hid*" << false;
        QTest::newRow("missing directory") << "/no/such/dir/file" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fileExists()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("phone.crd"), "x");
        test::writeFile(QStringLiteral(".hidden"), "x");
        QDir().mkdir(QStringLiteral("folder"));
        QCOMPARE(FileExists(path), exists);
    }

    void systemDirectoryHasNoTrailingSeparator()
    {
        const QString dir = SystemDirectory();
        QVERIFY(!dir.isEmpty());
        QVERIFY(!dir.endsWith(QLatin1Char('/')));
        QCOMPARE(ThreeDLookLibrary(), dir + QStringLiteral("/CTL3D.DLL"));
        QVERIFY(!FileExists(ThreeDLookLibrary()));
    }

    void findFileNoCase()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("VOXTAL.txt"), "x");
        QCOMPARE(FindFileNoCase(QString(), QStringLiteral("voxtal.txt")),
                 QStringLiteral("./VOXTAL.txt"));
        QCOMPARE(FindFileNoCase(QString(), QStringLiteral("VOXTAL.txt")),
                 QStringLiteral("./VOXTAL.txt"));
        QVERIFY(FindFileNoCase(QString(), QStringLiteral("voxtal.hlp")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
