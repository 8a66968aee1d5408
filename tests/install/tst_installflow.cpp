#include "common/programend.h"
#include "desktopentryreader.h"
#include "install/desktopmenu.h"
#include "install/groupchooser.h"
#include "install/installerwindow.h"
#include "install/installsession.h"
#include "readonlymount.h"
#include "recordingshell.h"
#include "widgettestsupport.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <filesystem>
#include <memory>

using namespace vox;
using namespace vox::install;
using namespace vox::test;

namespace {

class RecordingEnd final : public ProgramEnd
{
public:
    void endProgram(int exitCode) override { exitCodes.append(exitCode); }
    QList<int> exitCodes;
};

struct Distribution
{
    QByteArray readMe, help, icon, program;
};

// Different bytes for every run, the program over three blocks long.
Distribution distribution(int run)
{
    QByteArray program(3 * 25000 + 1234 - run * 5000, Qt::Uninitialized);
    for (qsizetype i = 0; i < program.size(); ++i)
        program[i] = char((i * 13 + run) % 256);
    const QByteArray tag = QByteArray::number(run);
    return {"read me " + tag, "help " + tag, "icon " + tag, program};
}

// The distribution folder the installer runs from: its working directory.
void writeDistribution(const Distribution& files)
{
    writeFile(QStringLiteral("VOXTAL.txt"), files.readMe);
    writeFile(QStringLiteral("VOXTAL.hlp"), files.help);
    writeFile(QStringLiteral("VOXTAL.png"), files.icon);
    writeFile(QStringLiteral("VOXTAL.ex_"), files.program);
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

template <typename Control> Control* control(QWidget* window, const char* name)
{
    return window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
}

// Continue on the install window, and the installation to its end, however long it takes.
void clickContinue(InstallerWindow* window)
{
    control<QPushButton>(window, "CmndContinue")->click();
    while (window->isInstalling())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// One run of the installer with the desktop menu of the test's home directory.
class InstallerRun
{
public:
    InstallerRun()
        : menu(DesktopMenuBackend::userApplicationsDir()), session({&messages, &menu, &end}),
          chooser(session)
    {
        chooser.show();
    }

    // Continue on the group chooser: the install window.
    InstallerWindow* installWindow()
    {
        control<QPushButton>(&chooser, "CmndContinue")->click();
        return chooser.installWindow();
    }

    // Continue on the install window with `directory` typed, or the default when null.
    void install(const QString& directory = QString())
    {
        InstallerWindow* window = installWindow();
        if (!directory.isNull())
            control<QLineEdit>(window, "Text1")->setText(directory);
        clickContinue(window);
    }

    RecordingMessageBoxes messages;
    RecordingEnd end;
    DesktopMenuBackend menu;
    InstallSession session;
    GroupChooser chooser;
};

bool isExecutable(const QString& path)
{
    const QFileDevice::Permissions all =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    return (QFile::permissions(path) & all) == all;
}

// Every name of the installed files in `dir`, temporary files and links to nothing included.
QStringList installedNames(const QString& dir)
{
    return QDir(dir).entryList(
        {QStringLiteral("VOXTAL.*")},
        QDir::Files | QDir::Dirs | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What a link of the link cases points to before the installation.
enum class LinkTo
{
    File,      // someone else's file
    Directory, // a directory holding a file
    Nothing,   // a link to a name that is not there
    Itself,    // a link to its own name
    HardLink,  // not a symbolic link: a second name of someone else's file
};

// What stands where a link points, to show it untouched afterwards.
struct LinkTarget
{
    QString path;
    bool exists = false;
    QByteArray bytes;
    QFileDevice::Permissions permissions;
    QStringList entries;

    static LinkTarget of(const QString& path)
    {
        const QFileInfo info(path);
        LinkTarget target{path, info.exists() || info.isSymLink(), readFile(path), {}, {}};
        if (target.exists)
            target.permissions = QFile::permissions(path);
        if (info.isDir())
            target.entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        return target;
    }
    bool operator==(const LinkTarget&) const = default;
};

// Makes `link` a link of `kind` with the text `target` (relative to the link's directory
// where relative), and what it points to.
void makeLink(const QString& link, const QString& target, LinkTo kind)
{
    const QString linkDir = QFileInfo(link).absolutePath();
    const QString resolved = QDir::cleanPath(QDir(linkDir).absoluteFilePath(target));
    QVERIFY(QDir().mkpath(linkDir));
    QVERIFY(QDir().mkpath(QFileInfo(resolved).absolutePath()));
    switch (kind) {
    case LinkTo::File:
    case LinkTo::HardLink:
        writeFile(resolved, "someone else's file");
        QVERIFY(QFile::setPermissions(resolved, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        break;
    case LinkTo::Directory:
        QVERIFY(QDir().mkpath(resolved));
        writeFile(resolved + QStringLiteral("/inside"), "kept");
        break;
    case LinkTo::Nothing:
    case LinkTo::Itself:
        break;
    }
    if (kind == LinkTo::HardLink) {
        std::filesystem::create_hard_link(QFile::encodeName(resolved).toStdString(),
                                          QFile::encodeName(link).toStdString());
        return;
    }
    QVERIFY(QFile::link(target, link));
}

} // namespace

class TestInstallFlow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_home;

    QString home() const { return m_home->path(); }
    QString entryPath() const
    {
        return home() + QStringLiteral("/share/applications/voxtally.desktop");
    }

    // The four files, each a file of its own under its name (no link), and nothing else of
    // the installer's (no temporary file) in `dir`; the menu entry naming them.
    void expectInstalled(const QString& dir, const Distribution& files)
    {
        QCOMPARE(readFile(dir + QStringLiteral("/VOXTAL.txt")), files.readMe);
        QCOMPARE(readFile(dir + QStringLiteral("/VOXTAL.hlp")), files.help);
        QCOMPARE(readFile(dir + QStringLiteral("/VOXTAL.png")), files.icon);
        QCOMPARE(readFile(dir + QStringLiteral("/VOXTAL.exe")), files.program);
        QVERIFY(isExecutable(dir + QStringLiteral("/VOXTAL.exe")));
        const QStringList names = installedNames(dir);
        QCOMPARE(names, (QStringList{"VOXTAL.exe", "VOXTAL.hlp", "VOXTAL.png", "VOXTAL.txt"}));
        for (const QString& name : names) {
            const QFileInfo installed(dir + u'/' + name);
            QVERIFY2(installed.isFile() && !installed.isSymLink(), qPrintable(name));
        }

        QVERIFY(!QFileInfo(entryPath()).isSymLink());
        QCOMPARE(ValidateDesktopEntry(entryPath()), QString());
        const QMap<QString, QString> entry = ReadDesktopEntry(entryPath());
        QCOMPARE(entry.value("Name"), QStringLiteral("Voxtally"));
        QCOMPARE(StartedProgram(entry), dir + QStringLiteral("/VOXTAL.exe"));
        QCOMPARE(entry.value("Path"), QDir::cleanPath(dir));
        QCOMPARE(entry.value("Icon"), dir + QStringLiteral("/VOXTAL.png"));
        QCOMPARE(entry.value("Categories"), QStringLiteral("Utility;"));
    }

    static void expectOneMessage(const RecordingMessageBoxes& messages, MessageStyle style,
                                 const QString& title, const QString& text)
    {
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].style, style);
        QCOMPARE(messages.shown[0].title, title);
        QCOMPARE(messages.shown[0].text, text);
    }

private slots:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid());
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home() + QStringLiteral("/share")));
    }

    void chooserOpensWithTheFirstGroup()
    {
        TempWorkDir dist;
        InstallerRun run;
        GroupChooser& chooser = run.chooser;
        QCOMPARE(chooser.windowTitle(), QStringLiteral("VOXTALLY INSTALLATION"));
        const QRect screen = chooser.screen()->geometry();
        QCOMPARE(chooser.frameGeometry().topLeft(),
                 QPoint((screen.width() - chooser.frameGeometry().width()) / 2,
                        (screen.height() - chooser.frameGeometry().height()) / 2));

        auto* list = control<QListWidget>(&chooser, "List1");
        QCOMPARE(list->count(), DesktopMenuBackend::menuGroups().size());
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(control<QLabel>(&chooser, "Label1")->text(), QStringLiteral("Accessories"));
        QCOMPARE(run.session.values().GroupName, QStringLiteral("Accessories"));
        QVERIFY(control<QPushButton>(&chooser, "CmndContinue")->isEnabled());

        list->setCurrentItem(
            list->findItems(QStringLiteral("Internet"), Qt::MatchExactly).value(0));
        QCOMPARE(control<QLabel>(&chooser, "Label1")->text(), QStringLiteral("Internet"));
        QCOMPARE(run.session.values().GroupName, QStringLiteral("Internet"));

        control<QPushButton>(&chooser, "CmndExit")->click();
        QVERIFY(!chooser.isVisible());
        QVERIFY(run.messages.shown.isEmpty());
    }

    void chooserWithoutGroupsCannotContinue()
    {
        RecordingShell shell;
        shell.running = false;
        RecordingMessageBoxes messages;
        RecordingEnd end;
        InstallSession session({&messages, &shell, &end});
        GroupChooser chooser(session);
        QCOMPARE(control<QListWidget>(&chooser, "List1")->count(), 0);
        QVERIFY(!control<QPushButton>(&chooser, "CmndContinue")->isEnabled());
        QVERIFY(messages.shown.isEmpty());
    }

    void installs_data()
    {
        QTest::addColumn<QString>("typed");     // "{home}" is the home directory; null: the default
        QTest::addColumn<QString>("installed"); // relative to the home directory
        // Made first when not empty: a link of this name in the home directory to "far/away".
        QTest::addColumn<QString>("link");
        QTest::newRow("default directory") << QString() << QStringLiteral("VOXTAL") << QString();
        QTest::newRow("typed with a trailing separator")
            << QStringLiteral("{home}/VOXTAL/") << QStringLiteral("VOXTAL") << QString();
        QTest::newRow("spaces, quotes, percent, dollar, comma, parenthesis")
            << QStringLiteral("{home}/My \"Phone\" 100% $HOME, (x)")
            << QStringLiteral("My \"Phone\" 100% $HOME, (x)") << QString();
        QTest::newRow("missing parents are made")
            << QStringLiteral("{home}/Programs/Phone/VOXTAL")
            << QStringLiteral("Programs/Phone/VOXTAL") << QString();
        QTest::newRow("a leading ~/ is the home directory")
            << QStringLiteral("~/Phone/VOXTAL") << QStringLiteral("Phone/VOXTAL") << QString();
        QTest::newRow("~ alone is the home directory")
            << QStringLiteral("~") << QStringLiteral(".") << QString();
        QTest::newRow("\"..\" after a link is the parent of where the link points")
            << QStringLiteral("{home}/link/../VOXTAL") << QStringLiteral("far/VOXTAL")
            << QStringLiteral("link");
    }

    void installs()
    {
        QFETCH(QString, typed);
        QFETCH(QString, installed);
        QFETCH(QString, link);
        TempWorkDir dist;
        const Distribution files = distribution(1);
        writeDistribution(files);
        if (!link.isEmpty())
            makeLink(home() + u'/' + link, QStringLiteral("far/away"), LinkTo::Directory);

        InstallerRun run;
        InstallerWindow* window = run.installWindow();
        QVERIFY(window && window->isVisible());
        QVERIFY(!run.chooser.isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("VOXTALLY INSTALLATION"));
        auto* text1 = control<QLineEdit>(window, "Text1");
        QCOMPARE(text1->text(), home() + QStringLiteral("/VOXTAL"));
        if (!typed.isNull())
            text1->setText(QString(typed).replace(QStringLiteral("{home}"), home()));
        clickContinue(window);

        expectOneMessage(run.messages, MessageStyle::Information, QStringLiteral("Voxtally"),
                         QStringLiteral(" Installation complete."));
        QVERIFY(run.end.exitCodes.isEmpty());
        QVERIFY(!window->isVisible());
        expectInstalled(QDir::cleanPath(home() + u'/' + installed), files);
    }

    // Links where the installed files and the menu entry go are replaced by the files, and
    // nothing they point to is touched; the directories a user names (the install directory
    // and the menu's) are the user's to place anywhere, so a link there is followed.
    void linksAreReplacedNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("link"); // relative to the home directory
        QTest::addColumn<QString>("target");
        QTest::addColumn<LinkTo>("kind");
        QTest::addColumn<bool>("followed");
        QTest::newRow("read-me to a file elsewhere")
            << QStringLiteral("VOXTAL/VOXTAL.txt") << QStringLiteral("../elsewhere/notes.txt")
            << LinkTo::File << false;
        QTest::newRow("help file to a file elsewhere, absolute")
            << QStringLiteral("VOXTAL/VOXTAL.hlp") << QStringLiteral("{home}/elsewhere/help")
            << LinkTo::File << false;
        QTest::newRow("icon to a file elsewhere")
            << QStringLiteral("VOXTAL/VOXTAL.png") << QStringLiteral("../elsewhere/picture.png")
            << LinkTo::File << false;
        QTest::newRow("program to a file elsewhere, which stays unexecutable")
            << QStringLiteral("VOXTAL/VOXTAL.exe") << QStringLiteral("../elsewhere/tool")
            << LinkTo::File << false;
        QTest::newRow("read-me to the phone list beside it")
            << QStringLiteral("VOXTAL/VOXTAL.txt") << QStringLiteral("ADDRESS.lst") << LinkTo::File
            << false;
        QTest::newRow("help file to nothing")
            << QStringLiteral("VOXTAL/VOXTAL.hlp") << QStringLiteral("../elsewhere/missing")
            << LinkTo::Nothing << false;
        QTest::newRow("read-me to a directory")
            << QStringLiteral("VOXTAL/VOXTAL.txt") << QStringLiteral("../elsewhere/folder")
            << LinkTo::Directory << false;
        QTest::newRow("program to itself")
            << QStringLiteral("VOXTAL/VOXTAL.exe") << QStringLiteral("VOXTAL.exe") << LinkTo::Itself
            << false;
        QTest::newRow("read-me a hard link to a file elsewhere")
            << QStringLiteral("VOXTAL/VOXTAL.txt") << QStringLiteral("../elsewhere/shared")
            << LinkTo::HardLink << false;
        QTest::newRow("menu entry to a file elsewhere")
            << QStringLiteral("share/applications/voxtally.desktop")
            << QStringLiteral("../../elsewhere/entry") << LinkTo::File << false;
        QTest::newRow("install directory to a directory elsewhere")
            << QStringLiteral("VOXTAL") << QStringLiteral("elsewhere/programs") << LinkTo::Directory
            << true;
        QTest::newRow("menu directory to a directory elsewhere")
            << QStringLiteral("share/applications") << QStringLiteral("../elsewhere/menu")
            << LinkTo::Directory << true;
    }

    void linksAreReplacedNotWrittenThrough()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(LinkTo, kind);
        QFETCH(bool, followed);
        TempWorkDir dist;
        const Distribution files = distribution(1);
        writeDistribution(files);
        const QString linkPath = home() + u'/' + link;
        target.replace(QStringLiteral("{home}"), home());
        makeLink(linkPath, target, kind);
        const LinkTarget before = LinkTarget::of(
            QDir::cleanPath(QDir(QFileInfo(linkPath).absolutePath()).absoluteFilePath(target)));

        InstallerRun run;
        run.install();

        expectOneMessage(run.messages, MessageStyle::Information, QStringLiteral("Voxtally"),
                         QStringLiteral(" Installation complete."));
        QVERIFY(run.end.exitCodes.isEmpty());
        expectInstalled(home() + QStringLiteral("/VOXTAL"), files);
        if (followed) {
            QVERIFY(QFileInfo(linkPath).isSymLink());
            return;
        }
        QVERIFY(!QFileInfo(linkPath).isSymLink());
        if (kind != LinkTo::Itself)
            QCOMPARE(LinkTarget::of(before.path), before);
    }

    void reinstallReplacesAllFiles()
    {
        TempWorkDir dist;
        writeDistribution(distribution(1));
        InstallerRun().install();

        const Distribution second = distribution(2); // the program shorter than before
        writeDistribution(second);
        InstallerRun run;
        run.install();
        QCOMPARE(run.messages.shown.size(), 1);
        expectInstalled(home() + QStringLiteral("/VOXTAL"), second);
    }

    void exitInstallsNothing()
    {
        TempWorkDir dist;
        writeDistribution(distribution(1));
        InstallerRun run;
        InstallerWindow* window = run.installWindow();
        control<QPushButton>(window, "CmndExit")->click();

        expectOneMessage(run.messages, MessageStyle::Information, QStringLiteral("Voxtally"),
                         QStringLiteral("Program not installed."));
        QVERIFY(!window->isVisible());
        QVERIFY(!QFileInfo::exists(home() + QStringLiteral("/VOXTAL")));
        QVERIFY(!QFileInfo::exists(entryPath()));
    }

    // While the program file is copied the window handles its events, but cannot start a
    // second installation or be closed.
    void copyCannotBeInterrupted()
    {
        TempWorkDir dist;
        writeDistribution(distribution(1));
        InstallerRun run;
        InstallerWindow* window = run.installWindow();

        bool ran = false, installing = false, continueEnabled = true, exitEnabled = true,
             closed = true;
        QString progress;
        QMetaObject::invokeMethod(
            window,
            [&] {
                ran = true;
                installing = window->isInstalling();
                continueEnabled = control<QPushButton>(window, "CmndContinue")->isEnabled();
                exitEnabled = control<QPushButton>(window, "CmndExit")->isEnabled();
                progress = control<QLabel>(window, "LblProg")->text();
                closed = window->close();
            },
            Qt::QueuedConnection);
        clickContinue(window);

        QVERIFY(ran);
        QVERIFY(installing);
        QVERIFY(!continueEnabled);
        QVERIFY(!exitEnabled);
        QVERIFY(!closed);
        QCOMPARE(progress, QStringLiteral("Copying VOXTAL.ex_"));
        QCOMPARE(control<QLabel>(window, "LblProg")->text(), QString());
        expectOneMessage(run.messages, MessageStyle::Information, QStringLiteral("Voxtally"),
                         QStringLiteral(" Installation complete."));
    }

    // A failure once the copying has begun ends the installer with status 1; the files
    // copied before it stay in place.
    void failures_data()
    {
        QTest::addColumn<QString>("missing");  // from the distribution folder
        QTest::addColumn<QString>("inTheWay"); // a directory made in the install directory
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("failedFile"); // relative to the home directory when it has a '/'
        QTest::addColumn<QStringList>("installed");
        QTest::newRow("missing help file")
            << QStringLiteral("VOXTAL.hlp") << QString() << QStringLiteral("Voxtally") << ENOENT
            << QStringLiteral("VOXTAL.hlp") << QStringList{"VOXTAL.txt"};
        QTest::newRow("missing program file")
            << QStringLiteral("VOXTAL.ex_") << QString() << QStringLiteral("INSTALLATION FAILURE")
            << ENOENT << QStringLiteral("VOXTAL.ex_")
            << QStringList{"VOXTAL.hlp", "VOXTAL.png", "VOXTAL.txt"};
        QTest::newRow("a directory where the icon goes")
            << QString() << QStringLiteral("VOXTAL.png") << QStringLiteral("Voxtally") << EISDIR
            << QStringLiteral("/VOXTAL/VOXTAL.png") << QStringList{"VOXTAL.hlp", "VOXTAL.txt"};
    }

    void failures()
    {
        QFETCH(QString, missing);
        QFETCH(QString, inTheWay);
        QFETCH(QString, title);
        QFETCH(int, error);
        QFETCH(QString, failedFile);
        QFETCH(QStringList, installed);
        TempWorkDir dist;
        writeDistribution(distribution(1));
        if (!missing.isEmpty())
            QVERIFY(QFile::remove(missing));
        if (!inTheWay.isEmpty())
            QVERIFY(QDir().mkpath(home() + QStringLiteral("/VOXTAL/") + inTheWay));

        InstallerRun run;
        run.install();

        const QString file = failedFile.startsWith(u'/') ? home() + failedFile : failedFile;
        expectOneMessage(run.messages, MessageStyle::Stop, title,
                         systemText(error) + QStringLiteral("\n\n") + file);
        QCOMPARE(run.end.exitCodes, QList<int>{1});
        QCOMPARE(QDir(home() + QStringLiteral("/VOXTAL")).entryList(QDir::Files), installed);
        QVERIFY(!QFileInfo::exists(entryPath()));
    }

    // Nothing has been written when the directory is refused: the window stays open for
    // another one, which then installs.
    void refusesWhatCannotBeTheDirectory_data()
    {
        QTest::addColumn<QString>("typed"); // "{home}" is the home directory
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QString>("text");
        const QString typeOne = QStringLiteral("Type the name of the directory to install "
                                               "Voxtally in.");
        QTest::newRow("nothing typed") << QString() << MessageStyle::Exclamation << typeOne;
        QTest::newRow("blanks only")
            << QStringLiteral("  \t ") << MessageStyle::Exclamation << typeOne;
        QTest::newRow("a file on the way")
            << QStringLiteral("{home}/file/VOXTAL") << MessageStyle::Stop
            << systemText(ENOTDIR) + QStringLiteral("\n\n{home}/file/VOXTAL");
        QTest::newRow("a file of that name")
            << QStringLiteral("{home}/file") << MessageStyle::Stop
            << systemText(ENOTDIR) + QStringLiteral("\n\n{home}/file");
        QTest::newRow("a link to nothing of that name")
            << QStringLiteral("{home}/dangling") << MessageStyle::Stop
            << systemText(EEXIST) + QStringLiteral("\n\n{home}/dangling");
    }

    void refusesWhatCannotBeTheDirectory()
    {
        QFETCH(QString, typed);
        QFETCH(MessageStyle, style);
        QFETCH(QString, text);
        TempWorkDir dist;
        writeDistribution(distribution(1));
        writeFile(home() + QStringLiteral("/file"), "a file");
        QVERIFY(
            QFile::link(home() + QStringLiteral("/nowhere"), home() + QStringLiteral("/dangling")));

        InstallerRun run;
        InstallerWindow* window = run.installWindow();
        auto* text1 = control<QLineEdit>(window, "Text1");
        text1->setText(typed.replace(QStringLiteral("{home}"), home()));
        clickContinue(window);

        expectOneMessage(run.messages, style, QStringLiteral("Voxtally"),
                         text.replace(QStringLiteral("{home}"), home()));
        QVERIFY(window->isVisible());
        QVERIFY(run.end.exitCodes.isEmpty());
        QCOMPARE(readFile(home() + QStringLiteral("/file")), QByteArray("a file"));
        QVERIFY(!QFileInfo::exists(home() + QStringLiteral("/nowhere")));
        QVERIFY(!QFileInfo::exists(entryPath()));

        run.messages.shown.clear();
        text1->setText(home() + QStringLiteral("/VOXTAL"));
        clickContinue(window);
        expectOneMessage(run.messages, MessageStyle::Information, QStringLiteral("Voxtally"),
                         QStringLiteral(" Installation complete."));
        expectInstalled(home() + QStringLiteral("/VOXTAL"), distribution(1));
    }

    // A read-only disk gives its own reason, whether the directory is still to be made (the
    // window stays open for another) or is there and its files cannot be written (the end).
    void readOnlyDiskGivesItsReason_data()
    {
        QTest::addColumn<bool>("dirExists");
        QTest::addColumn<QString>("failedFile"); // in the read-only directory
        QTest::addColumn<QList<int>>("exitCodes");
        QTest::newRow("the directory to be made")
            << false << QStringLiteral("/VOXTAL") << QList<int>{};
        QTest::newRow("the directory there already")
            << true << QStringLiteral("/VOXTAL/VOXTAL.txt") << QList<int>{1};
    }

    void readOnlyDiskGivesItsReason()
    {
        QFETCH(bool, dirExists);
        QFETCH(QString, failedFile);
        QFETCH(QList<int>, exitCodes);
        TempWorkDir dist;
        writeDistribution(distribution(1));
        QTemporaryDir disk;
        if (dirExists)
            QVERIFY(QDir().mkpath(disk.filePath(QStringLiteral("VOXTAL"))));
        const ReadOnlyMount readOnly(disk.path());
        if (!readOnly.isMounted())
            QSKIP(qPrintable(readOnly.failure()));

        InstallerRun run;
        run.install(disk.filePath(QStringLiteral("VOXTAL")));

        expectOneMessage(run.messages, MessageStyle::Stop, QStringLiteral("Voxtally"),
                         systemText(EROFS) + QStringLiteral("\n\n") + disk.path() + failedFile);
        QCOMPARE(run.end.exitCodes, exitCodes);
        QCOMPARE(run.chooser.installWindow()->isVisible(), exitCodes.isEmpty());
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 dirExists ? QStringList{"VOXTAL"} : QStringList{});
        QVERIFY(!QFileInfo::exists(entryPath()));
    }

    // The files are in place, but without the menu item the installation has failed.
    void missingMenuItemIsAFailure()
    {
        writeFile(home() + QStringLiteral("/share"), "not a directory");
        TempWorkDir dist;
        writeDistribution(distribution(1));
        InstallerRun run;
        run.install();
        const QString dir = home() + QStringLiteral("/VOXTAL");
        expectOneMessage(run.messages, MessageStyle::Stop, QStringLiteral("Voxtally"),
                         systemText(ENOTDIR) + QStringLiteral("\n\n") + home() +
                             QStringLiteral("/share/applications\n\nVoxtally is installed as ") +
                             dir + QStringLiteral("/VOXTAL.exe, but the menu has no item for it."));
        QCOMPARE(run.end.exitCodes, QList<int>{1});
        QCOMPARE(readFile(dir + QStringLiteral("/VOXTAL.exe")), distribution(1).program);
        QCOMPARE(readFile(home() + QStringLiteral("/share")), QByteArray("not a directory"));
    }

    // A screen reader presents a window only when it is a frame or a dialog.
    void windowsAreFramesToAssistiveTechnology()
    {
        TempWorkDir dist;
        InstallerRun run;
        QAccessibleInterface* chooser = QAccessible::queryAccessibleInterface(&run.chooser);
        QVERIFY(chooser);
        QCOMPARE(chooser->role(), QAccessible::Window);
        QCOMPARE(chooser->text(QAccessible::Name), QStringLiteral("VOXTALLY INSTALLATION"));
        QAccessibleInterface* installWindow =
            QAccessible::queryAccessibleInterface(run.installWindow());
        QVERIFY(installWindow);
        QCOMPARE(installWindow->role(), QAccessible::Window);
        // Its controls keep their own roles.
        QCOMPARE(QAccessible::queryAccessibleInterface(
                     control<QPushButton>(run.chooser.installWindow(), "CmndContinue"))
                     ->role(),
                 QAccessible::PushButton);
    }
};

QTEST_MAIN(TestInstallFlow)
#include "tst_installflow.moc"
