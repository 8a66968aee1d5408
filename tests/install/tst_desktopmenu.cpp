#include "desktopentryreader.h"
#include "install/desktopmenu.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace vox;
using namespace vox::install;
using namespace vox::test;

namespace {

// Adds the program item as the installer does, into `group`: the first refusal.
FileResult addItem(DesktopMenuBackend& menu, const QString& program, const QString& group,
                   const QString& title = QStringLiteral("Voxtally"))
{
    const FileResult created = menu.createGroup(group);
    const FileResult added = menu.addItem({program, title});
    menu.showGroup(group);
    return created ? added : created;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

class TestDesktopMenu : public QObject
{
    Q_OBJECT

private slots:
    void offersTheMenuCategoriesSorted()
    {
        DesktopMenuBackend menu(QString{});
        const QStringList names = menu.groups();
        QCOMPARE(names.size(), DesktopMenuBackend::menuGroups().size());
        QCOMPARE(names.first(), QStringLiteral("Accessories"));
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);
        QVERIFY(names.contains(QStringLiteral("Sound & Video")));
        QVERIFY(names.contains(QStringLiteral("System Tools")));
    }

    // Directory names a user may type, and what a desktop must read back from the entry.
    void writesAValidEntry_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::newRow("plain") << QStringLiteral("VOXTAL");
        QTest::newRow("blanks") << QStringLiteral("My Programs");
        QTest::newRow("quotes, percent, dollar, comma, parentheses")
            << QStringLiteral("My \"Phone\" 100% $HOME, (x)");
        QTest::newRow("brackets and a closing parenthesis")
            << QStringLiteral("x)][ExitProgman(0)][(y");
        QTest::newRow("a closing quote and bracket") << QStringLiteral("a\")]b");
        QTest::newRow("backslash and backquotes") << QStringLiteral("a\\b `id` 'c'");
        QTest::newRow("shell characters") << QStringLiteral("~x|y&z<w>;#*?");
        QTest::newRow("blanks at both ends") << QStringLiteral(" both ends ");
        QTest::newRow("field code look-alike") << QStringLiteral("%f %u");
        QTest::newRow("accents") << QStringLiteral("Téléphone");
    }

    void writesAValidEntry()
    {
        QFETCH(QString, directory);
        QTemporaryDir temp;
        const QString installDir = temp.filePath(directory);
        QVERIFY(QDir().mkpath(installDir));
        writeFile(installDir + QStringLiteral("/VOXTAL.png"), "icon");
        // A program that ends at once, so that a launcher can really start it.
        const QString program = installDir + QStringLiteral("/VOXTAL.exe");
        QVERIFY(QFile::copy(QStringLiteral("/bin/true"), program));
        const QString applications = temp.filePath(QStringLiteral("share/applications"));

        DesktopMenuBackend menu(applications);
        QVERIFY(addItem(menu, program, QStringLiteral("Accessories")));

        const QString entryPath = applications + QStringLiteral("/voxtally.desktop");
        QCOMPARE(ValidateDesktopEntry(entryPath), QString());
        const QMap<QString, QString> entry = ReadDesktopEntry(entryPath);
        QCOMPARE(entry.value("Type"), QStringLiteral("Application"));
        QCOMPARE(entry.value("Name"), QStringLiteral("Voxtally"));
        QCOMPARE(StartedProgram(entry), program);
        QCOMPARE(entry.value("TryExec"), program);
        QCOMPARE(entry.value("Path"), installDir);
        QCOMPARE(entry.value("Icon"), installDir + QStringLiteral("/VOXTAL.png"));
        QCOMPARE(entry.value("Categories"), QStringLiteral("Utility;"));
        QCOMPARE(entry.value("MimeType"), QStringLiteral("x-scheme-handler/tel;"));
        QCOMPARE(LaunchWithGio(entryPath), QString());
    }

    // Once installed, the program is the desktop's opener of tel: links, and a launcher
    // hands it the link clicked, as one argument.
    void opensTelLinks()
    {
        QTemporaryDir temp;
        const QString installDir = temp.filePath(QStringLiteral("My Programs"));
        QVERIFY(QDir().mkpath(installDir));
        const QString program = installDir + QStringLiteral("/VOXTAL.exe");
        writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString data = temp.filePath(QStringLiteral("data"));
        DesktopMenuBackend menu(data + QStringLiteral("/applications"));
        QVERIFY(addItem(menu, program, QStringLiteral("Internet")));

        // A desktop of this user alone: no opener set by hand, none installed for all users.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           temp.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), temp.filePath(QStringLiteral("none")));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                           temp.filePath(QStringLiteral("none")));
        for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                    "GNOME_DESKTOP_SESSION_ID"})
            environment.remove(QString::fromLatin1(desktop));
        QCOMPARE(RunTool(QStringLiteral("xdg-mime"),
                         {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/tel")},
                         environment),
                 QStringLiteral("voxtally.desktop"));
        const QString link = QStringLiteral("tel:+1-800-555-0142;ext=77");
        QCOMPARE(RunTool(QStringLiteral("gio"),
                         {QStringLiteral("launch"),
                          data + QStringLiteral("/applications/voxtally.desktop"), link},
                         environment),
                 QString());
        QTRY_COMPARE(readFile(program + QStringLiteral(".args")), link.toUtf8() + '\n');
    }

    void groupPicksTheCategory_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("categories");
        QTest::newRow("Internet") << QStringLiteral("Internet") << QStringLiteral("Network;");
        QTest::newRow("Sound & Video")
            << QStringLiteral("Sound & Video") << QStringLiteral("AudioVideo;");
        QTest::newRow("System Tools")
            << QStringLiteral("System Tools") << QStringLiteral("System;");
        QTest::newRow("not a menu group") << QStringLiteral("Main") << QString();
    }

    void groupPicksTheCategory()
    {
        QFETCH(QString, group);
        QFETCH(QString, categories);
        QTemporaryDir temp;
        DesktopMenuBackend menu(temp.path());
        addItem(menu, QStringLiteral("/opt/VOXTAL/VOXTAL.exe"), group);
        const QString entryPath = temp.filePath(QStringLiteral("voxtally.desktop"));
        QCOMPARE(ReadDesktopEntry(entryPath).value("Categories"), categories);
        QCOMPARE(ValidateDesktopEntry(entryPath), QString());
    }

    void withoutAMenuDirectoryTheReasonComesBack()
    {
        QTemporaryDir temp;
        writeFile(temp.filePath(QStringLiteral("share")), "not a directory");
        const QString applications = temp.filePath(QStringLiteral("share/applications"));
        DesktopMenuBackend menu(applications);
        const FileResult added =
            addItem(menu, QStringLiteral("/opt/VOXTAL/VOXTAL.exe"), QStringLiteral("Accessories"));
        QCOMPARE(added.fileName(), applications);
        QCOMPARE(added.reason(), systemText(ENOTDIR));
        QCOMPARE(readFile(temp.filePath(QStringLiteral("share"))), QByteArray("not a directory"));
    }

    // Whatever the title holds, the entry shows it as given; its file is named by the
    // title's letters and digits.
    void titleReachesTheEntry_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << QStringLiteral("Voxtally") << QStringLiteral("voxtally.desktop");
        QTest::newRow("comma, parenthesis, quote, bracket")
            << QStringLiteral("Phone, \"Dial\" (x) [y]") << QStringLiteral("phonedialxy.desktop");
        QTest::newRow("a command look-alike")
            << QStringLiteral("V)][ExitProgman(0)][(") << QStringLiteral("vexitprogman0.desktop");
        QTest::newRow("no letters") << QStringLiteral(",)\"[") << QStringLiteral("program.desktop");
    }

    void titleReachesTheEntry()
    {
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        QTemporaryDir temp;
        DesktopMenuBackend menu(temp.path());
        QVERIFY(addItem(menu, QStringLiteral("/opt/VOXTAL/VOXTAL.exe"),
                        QStringLiteral("Accessories"), title));
        const QString entryPath = temp.filePath(fileName);
        QCOMPARE(ValidateDesktopEntry(entryPath), QString());
        const QMap<QString, QString> entry = ReadDesktopEntry(entryPath);
        QCOMPARE(entry.value("Name"), title);
        QCOMPARE(StartedProgram(entry), QStringLiteral("/opt/VOXTAL/VOXTAL.exe"));
    }

    void followsXdgDataHome()
    {
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", "/tmp/voxtally-data");
        QCOMPARE(DesktopMenuBackend::userApplicationsDir(),
                 QStringLiteral("/tmp/voxtally-data/applications"));
        qputenv("XDG_DATA_HOME", "relative/data");
        QCOMPARE(DesktopMenuBackend::userApplicationsDir(),
                 QDir::homePath() + QStringLiteral("/.local/share/applications"));
        if (saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", saved);
    }
};

QTEST_MAIN(TestDesktopMenu)
#include "tst_desktopmenu.moc"
