#include "common/ansi.h"
#include "common/fileutil.h"
#include "common/recordfile.h"
#include "common/terminationsignal.h"

#include "readonlymount.h"
#include "testsupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>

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

    // Every character the codec holds is its own nearest form; the others are what a
    // Windows-1252 field can hold of them, or nothing.
    void nearestAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nearest");
        const auto row = [](const char* name, const char* text, const char* nearest) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(nearest);
        };
        row("held letters, high block and undefined bytes", "Müller Šťá €“”…\u0081",
            "Müller Štá €“”…\u0081");
        row("letters that decompose", "Łukasz Kővári Dvořák Jiří", "Lukasz Kovári Dvorák Jirí");
        row("accents kept where the letter with them is held", "ǘ ệ Ǻ", "ü ê Å");
        row("letters that do not decompose", "Łł Đđ Ħħ ı Ŧŧ Ŋŋ ə", "Ll Dd Hh i Tt Nn e");
        row("letters the codec holds stay", "Øø Ææ Œœ ß Þþ", "Øø Ææ Œœ ß Þþ");
        row("a combining accent after its letter", "Jo\u0308rg e\u0323", "Jörg e");
        row("typographic quotes held by the codec stay", "‘a’ “b” „c“ ‚d‘ «e»",
            "‘a’ “b” „c“ ‚d‘ «e»");
        row("quotes and primes it does not hold", "‛a‟ 5′ 6″ ❝x❞ 〝y〞 ʼn",
            "'a\" 5' 6\" \"x\" \"y\" 'n");
        row("dashes and minus", "a‐b‑c‒d―e−f", "a-b-c-d—e-f");
        row("special spaces", "a\u202Fb\u2007c\u2009d\u3000e\u00A0f", "a b c d e\u00A0f");
        row("compatibility forms", "ﬁ ２ ⅓ Ａ ŀ ㎏", "fi 2 1/3 A l· kg");
        row("no form: other scripts, symbols, emoji, marks alone", "李Ωж☎\U0001F600\u0301\u200B",
            "");
        row("no form in the middle", "Wang 王 Li", "Wang  Li");
        row("empty", "", "");
    }
    void nearestAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QString, nearest);
        const QString result = toNearestAnsi(text);
        QCOMPARE(result, nearest);
        QVERIFY(isAnsiText(result));
        QCOMPARE(fromAnsi(toAnsi(result)), result);
        QCOMPARE(isAnsiText(text), text == nearest);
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

    // Pieces of every size, across the parts the writer hands to the disk as it goes (8 MiB
    // each), make the file byte for byte, and only once it is committed.
    void wholeFileWriterWritesEveryByte()
    {
        test::TempWorkDir dir;
        constexpr qint64 kMiB = qint64(1) << 20;
        test::writeFile(QStringLiteral("written.bin"), "old");
        QByteArray expected;
        WholeFileWriter writer(QStringLiteral("written.bin"));
        QVERIFY(writer.open());
        char next = 0;
        for (const qint64 size : {qint64(1), 8 * kMiB - 2, qint64(1), qint64(1), 3 * kMiB,
                                  qint64(0), 13 * kMiB + 7, 8 * kMiB}) {
            QByteArray piece(size, Qt::Uninitialized);
            for (char& c : piece)
                c = next++;
            QVERIFY(writer.write(piece));
            expected += piece;
        }
        QCOMPARE(test::readFile(QStringLiteral("written.bin")), QByteArray("old"));
        QVERIFY(writer.commit());
        QCOMPARE(test::readFile(QStringLiteral("written.bin")), expected);
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("written.bin")});
    }

    // A writer given up before its commit leaves the old file, and nothing beside it.
    void wholeFileWriterLeftUncommittedKeepsTheOldFile()
    {
        test::TempWorkDir dir;
        test::writeFile(QStringLiteral("kept.bin"), "old");
        {
            WholeFileWriter writer(QStringLiteral("kept.bin"));
            QVERIFY(writer.open());
            QVERIFY(writer.write(QByteArray(3 << 20, 'n')));
        }
        QCOMPARE(test::readFile(QStringLiteral("kept.bin")), QByteArray("old"));
        QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("kept.bin")});
    }

    // A file in a read-only folder is not written, and the failure names it and says why;
    // the old file stays.
    void wholeFileWriterInAReadOnlyFolderFails()
    {
        test::TempWorkDir dir;
        QVERIFY(QDir().mkdir(QStringLiteral("locked")));
        test::writeFile(QStringLiteral("locked/kept.bin"), "old");
        const test::ReadOnlyMount readOnly(QDir().absoluteFilePath(QStringLiteral("locked")));
        if (!readOnly.isMounted())
            QSKIP(qPrintable(readOnly.failure()));
        WholeFileWriter writer(QStringLiteral("locked/kept.bin"));
        const FileResult opened = writer.open();
        QVERIFY(!opened);
        QVERIFY(opened.fileName().endsWith(QStringLiteral("kept.bin")));
        QVERIFY(!opened.reason().isEmpty());
        QCOMPARE(test::readFile(QStringLiteral("locked/kept.bin")), QByteArray("old"));
    }

    // SIGTERM reaches the event loop, once however often it came meanwhile, and gets its
    // default action back afterwards.
    void terminationSignalReachesTheEventLoop()
    {
        {
            TerminationSignal termination;
            QSignalSpy received(&termination, &TerminationSignal::received);
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            QVERIFY(received.isEmpty()); // not inside the handler
            QVERIFY(received.wait());
            QCoreApplication::processEvents();
            QCOMPARE(received.size(), 1);
        }
        struct sigaction action = {};
        ::sigaction(SIGTERM, nullptr, &action);
        QVERIFY(action.sa_handler == SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(TestCommon)
#include "tst_common.moc"
