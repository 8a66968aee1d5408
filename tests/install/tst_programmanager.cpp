#include "install/installsession.h"
#include "install/programmanager.h"
#include "recordingshell.h"

#include <QDir>
#include <QtTest>

using namespace vox::install;
using vox::test::RecordingShell;

class TestProgramManager : public QObject
{
    Q_OBJECT

private slots:
    void listsTheShellsGroupsInItsOrder()
    {
        RecordingShell shell;
        shell.groupNames = QStringList{"Main", "Accessories", "Games"};
        InstallValues values;
        QCOMPARE(ProgramManager(shell, values).DdeListGroups(), shell.groupNames);
    }

    // The default install into the home directory with the group Accessories.
    void defaultInstallTakesThreeStepsAndRestores()
    {
        RecordingShell shell;
        InstallValues values;
        ProgramManager manager(shell, values);
        const QString program = QDir::homePath() + QStringLiteral("/VOXTAL/VOXTAL.exe");
        QVERIFY(manager.DdeCreateGroup(QStringLiteral("Accessories")));
        QVERIFY(manager.DdeAddItem(program, QStringLiteral("Voxtally")));
        manager.RestoreProgramManager();
        QCOMPARE(shell.calls, (QStringList{QStringLiteral("createGroup(Accessories)"),
                                           QStringLiteral("addItem(%1, Voxtally)").arg(program),
                                           QStringLiteral("showGroup(Accessories)"),
                                           QStringLiteral("restoreWindow()")}));
        QCOMPARE(values.GroupName, QStringLiteral("Accessories"));
    }

    void withoutAShellTheItemIsMissing()
    {
        RecordingShell shell;
        shell.running = false;
        InstallValues values;
        ProgramManager manager(shell, values);
        QCOMPARE(manager.DdeListGroups(), QStringList());
        QVERIFY(!manager.DdeCreateGroup(QStringLiteral("Accessories")));
        const vox::FileResult added = manager.DdeAddItem(QStringLiteral("/opt/VOXTAL/VOXTAL.exe"),
                                                         QStringLiteral("Voxtally"));
        QVERIFY(!added);
        QCOMPARE(added.fileName(), QStringLiteral("/opt/VOXTAL/VOXTAL.exe"));
        manager.RestoreProgramManager();
        QCOMPARE(values.GroupName, QStringLiteral("Accessories"));
    }
};

QTEST_MAIN(TestProgramManager)
#include "tst_programmanager.moc"
