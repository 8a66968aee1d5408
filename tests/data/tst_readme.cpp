#include "common/programfiles.h"
#include "data/readme.h"

#include "testsupport.h"

#include <QFile>
#include <QtTest>

using namespace vox;

Q_DECLARE_METATYPE(ReadMeText::Status)

class TestReadMe : public QObject
{
    Q_OBJECT

private slots:
    void readReadMe_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReadMeText::Status>("status");
        QTest::addColumn<QString>("text");
        using S = ReadMeText::Status;
        const QByteArray text("VOXTALLY\r\n\r\nCaf\xE9 \x93quoted\x94\r\n");
        QTest::newRow("lower-case name, ANSI text, line ends kept")
            << "voxtal.txt" << text << S::Loaded
            << QString::fromUtf8("VOXTALLY\r\n\r\nCafé “quoted”\r\n");
        QTest::newRow("installed upper-case name")
            << "VOXTAL.txt" << QByteArray("hi\r\n") << S::Loaded << "hi\r\n";
        QTest::newRow("empty file") << "voxtal.txt" << QByteArray() << S::Loaded << "";
        QTest::newRow("missing") << "" << QByteArray() << S::NotFound << "";
        QTest::newRow("31999 bytes are shown")
            << "voxtal.txt" << QByteArray(31999, 'a') << S::Loaded << QString(31999, u'a');
        QTest::newRow("32000 bytes are not")
            << "voxtal.txt" << QByteArray(32000, 'a') << S::TooLarge << "";
        QTest::newRow("a directory of that name is no read-me")
            << "voxtal.txt/" << QByteArray() << S::NotFound << "";
    }
    void readReadMe()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(ReadMeText::Status, status);
        QFETCH(QString, text);
        test::TempWorkDir dir;
        if (fileName.endsWith(u'/'))
            QDir().mkdir(fileName.chopped(1));
        else if (!fileName.isEmpty())
            test::writeFile(fileName, bytes);
        const ReadMeText readMe = ReadReadMe({});
        QCOMPARE(readMe.status, status);
        QCOMPARE(readMe.text, text);
    }

    // An installed dialer shows the installed read-me until the user puts one of their own in
    // the working directory.
    void installedReadMeWhenTheWorkingDirectoryHasNone()
    {
        QTemporaryDir installed;
        test::writeFile(installed.filePath(QStringLiteral("VOXTAL.txt")), "installed\r\n");
        const ProgramFiles files(installed.path());
        test::TempWorkDir dir;
        QCOMPARE(ReadReadMe(files).text, QStringLiteral("installed\r\n"));
        test::writeFile(QStringLiteral("voxtal.txt"), "mine\r\n");
        QCOMPARE(ReadReadMe(files).text, QStringLiteral("mine\r\n"));
    }

    void unreadableFileIsNotFound()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("VOXTAL.TXT"), "secret");
        QFile::setPermissions(QStringLiteral("VOXTAL.TXT"), QFileDevice::WriteOwner);
        if (QFile(QStringLiteral("VOXTAL.TXT")).open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        QCOMPARE(ReadReadMe({}).status, ReadMeText::Status::NotFound);
    }

    // The read-me the installer ships: shown in full, and printable at column 10 in 12-point
    // Arial on a Letter or A4 page.
    void shippedReadMeFitsTheWindowAndThePage()
    {
        const QByteArray bytes = test::readFile(test::sourceDir() + "/resources/VOXTAL.txt");
        QVERIFY(!bytes.isEmpty());
        QVERIFY2(bytes.size() < kReadMeLimit, QByteArray::number(bytes.size()).constData());
        QVERIFY(bytes.endsWith("\r\n"));
        const QList<QByteArray> lines = bytes.chopped(2).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            const QByteArray where = "line " + QByteArray::number(i + 1);
            QVERIFY2(i == lines.size() - 1 || line.endsWith('\r'),
                     (where + " has no CR LF").constData());
            const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
            QVERIFY2(!text.contains('\r') && !text.contains('\t'), where.constData());
            QVERIFY2(text.size() <= 70, (where + " is too long to print").constData());
            for (const char c : text)
                QVERIFY2(uchar(c) >= 32 && uchar(c) < 127,
                         (where + " is not plain text").constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestReadMe)
#include "tst_readme.moc"
