#include "install/installsession.h"
#include "install/programmanager.h"
#include "install/shellcommands.h"
#include "recordingshell.h"

#include <QDir>
#include <QtTest>

using namespace vox::install;
using vox::test::RecordingShell;

class TestShellCommands : public QObject
{
    Q_OBJECT

private slots:
    void splitsTheGroupList_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("three names") << QStringLiteral("Accessories\r\nGames\r\nMain\r\n")
                                     << QStringList{"Accessories", "Games", "Main"};
        QTest::newRow("last name without its line end")
            << QStringLiteral("Accessories\r\nGames\r\nMain")
            << QStringList{"Accessories", "Games"};
        QTest::newRow("line feeds alone keep the whole name")
            << QStringLiteral("Accessories\nGames\n") << QStringList{"Accessories", "Games"};
        QTest::newRow("empty reply") << QString() << QStringList{};
    }

    void splitsTheGroupList()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, names);
        QCOMPARE(SplitGroupList(reply), names);
    }

    // The default install into the home directory with the group Accessories.
    void defaultInstallSendsThreeCommands()
    {
        RecordingShell shell;
        InstallValues values;
        ProgramManager manager(shell, values);
        const QString program = QDir::homePath() + QStringLiteral("/VOXTAL/VOXTAL.exe");
        QVERIFY(manager.DdeCreateGroup(QStringLiteral("Accessories"), QString()));
        QVERIFY(manager.DdeAddItem(program, QStringLiteral("Voxtally")));
        manager.RestoreProgramManager();
        QCOMPARE(shell.executed, (QStringList{QStringLiteral("[CreateGroup(Accessories,)]"),
                                              QStringLiteral("[AddItem(") + program +
                                                  QStringLiteral(",Voxtally,,,)]"),
                                              QStringLiteral("[ShowGroup(Accessories, 1)]")}));
        QCOMPARE(values.GroupName, QStringLiteral("Accessories"));
        QCOMPARE(shell.restoreRequests, 1);
    }

    void withoutAShellNothingIsSentAndTheItemIsMissing()
    {
        RecordingShell shell;
        shell.running = false;
        InstallValues values;
        ProgramManager manager(shell, values);
        QCOMPARE(manager.DdeListGroups(), QStringList());
        QVERIFY(!manager.DdeCreateGroup(QStringLiteral("Accessories"), QString()));
        QVERIFY(!manager.DdeAddItem(QStringLiteral("/opt/VOXTAL/VOXTAL.exe"),
                                    QStringLiteral("Voxtally")));
        manager.RestoreProgramManager();
        QVERIFY(shell.executed.isEmpty());
        QCOMPARE(values.GroupName, QStringLiteral("Accessories"));
    }

    void quotesArgumentsThatNeedIt_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("blanks stay plain")
            << AddItemCommand(QStringLiteral("/home/a b/VOXTAL/VOXTAL.exe"), "Voxtally")
            << QStringLiteral("[AddItem(/home/a b/VOXTAL/VOXTAL.exe,Voxtally,,,)]");
        QTest::newRow("ampersand stays plain")
            << CreateGroupCommand(QStringLiteral("Sound & Video"), QString())
            << QStringLiteral("[CreateGroup(Sound & Video,)]");
        QTest::newRow("comma") << AddItemCommand(QStringLiteral("/home/a,b/VOXTAL.exe"), "Voxtally")
                               << QStringLiteral("[AddItem(\"/home/a,b/VOXTAL.exe\",Voxtally,,,)]");
        QTest::newRow("parenthesis") << ShowGroupCommand(QStringLiteral("Games (old)"))
                                     << QStringLiteral("[ShowGroup(\"Games (old)\", 1)]");
        QTest::newRow("bracket ends no command")
            << AddItemCommand(QStringLiteral("/x)][ExitProgman(0)][(/VOXTAL.exe"), "Voxtally")
            << QStringLiteral("[AddItem(\"/x)][ExitProgman(0)][(/VOXTAL.exe\",Voxtally,,,)]");
        QTest::newRow("double quotes are doubled")
            << CreateGroupCommand(QStringLiteral("My \"Best\""), QString())
            << QStringLiteral("[CreateGroup(\"My \"\"Best\"\"\",)]");
    }

    void quotesArgumentsThatNeedIt()
    {
        QFETCH(QString, command);
        QFETCH(QString, text);
        QCOMPARE(command, text);
    }

    // Whatever a typed directory holds, the shell reads back the same one command.
    void argumentsSurviveTheRoundTrip_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("plain") << QStringLiteral("/home/u/VOXTAL/VOXTAL.exe");
        QTest::newRow("everything at once")
            << QStringLiteral("/home/u/My \"Phone\" 100% $HOME, (x) [y]/VOXTAL.exe");
        QTest::newRow("closing quote and bracket")
            << QStringLiteral("/a\")]\n[ExitProgman(0)]/VOXTAL.exe");
    }

    void argumentsSurviveTheRoundTrip()
    {
        QFETCH(QString, program);
        const auto commands = ParseShellCommands(AddItemCommand(program, "Voxtally"));
        QVERIFY(commands);
        QCOMPARE(commands->size(), 1);
        QCOMPARE(commands->at(0).name, QStringLiteral("AddItem"));
        QCOMPARE(commands->at(0).arguments,
                 (QStringList{program, QStringLiteral("Voxtally"), {}, {}, {}}));
    }

    void parsesCommandTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("commands"); // -1: refused
        QTest::newRow("two commands in one text")
            << QStringLiteral("[CreateGroup(Accessories,)][ShowGroup(Accessories, 1)]") << 2;
        QTest::newRow("no arguments") << QStringLiteral("[Reload()]") << 1;
        QTest::newRow("unclosed quote") << QStringLiteral("[CreateGroup(\"Games,)]") << -1;
        QTest::newRow("unclosed bracket") << QStringLiteral("[CreateGroup(Games,)") << -1;
        QTest::newRow("bare parenthesis in an argument")
            << QStringLiteral("[CreateGroup(Games (old),)]") << -1;
        QTest::newRow("empty text") << QString() << -1;
    }

    void parsesCommandTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, commands);
        const auto parsed = ParseShellCommands(text);
        QCOMPARE(parsed ? int(parsed->size()) : -1, commands);
    }
};

QTEST_MAIN(TestShellCommands)
#include "tst_shellcommands.moc"
