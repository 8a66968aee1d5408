#include "install/desktopmenu.h"

#include "common/filecopy.h"
#include "install/desktopentry.h"
#include "install/shellcommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace vox::install {
namespace {

std::optional<QString> categoryOf(const QString& groupName)
{
    for (const MenuGroup& group : DesktopMenuBackend::menuGroups()) {
        if (group.name.compare(groupName, Qt::CaseInsensitive) == 0 ||
            group.category.compare(groupName, Qt::CaseInsensitive) == 0)
            return group.category;
    }
    return std::nullopt;
}

// The entry's file name from the item's title: "Voxtally" is "voxtally.desktop".
QString entryFileName(const QString& title)
{
    QString base;
    for (const QChar c : title.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_')
            base += c;
    }
    if (base.isEmpty())
        base = QStringLiteral("program");
    return base + QStringLiteral(".desktop");
}

// The icon a program file carries on this platform: a picture of the same base name beside it.
QString iconBeside(const QFileInfo& program)
{
    const QString icon =
        program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".png");
    return QFileInfo(icon).isFile() ? icon : QString();
}

const QString kComment = QStringLiteral("Dial from a phone list with a modem and log the calls");

FileResult refused(const QString& subject, const QString& reason)
{
    return FileResult::failure(subject, reason);
}

FileResult noSuchGroup(const QStringList& arguments)
{
    return refused(arguments.value(0), QStringLiteral("The desktop menu has no such group"));
}

} // namespace

DesktopMenuBackend::DesktopMenuBackend(QString applicationsDir)
    : m_applicationsDir(std::move(applicationsDir))
{
}

QString DesktopMenuBackend::userApplicationsDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!dir.isEmpty() && QDir::isAbsolutePath(dir))
        return dir;
    return QDir::homePath() + QStringLiteral("/.local/share/applications");
}

QList<MenuGroup> DesktopMenuBackend::menuGroups()
{
    QList<MenuGroup> groups = {
        {QStringLiteral("Accessories"), QStringLiteral("Utility")},
        {QStringLiteral("Education"), QStringLiteral("Education")},
        {QStringLiteral("Games"), QStringLiteral("Game")},
        {QStringLiteral("Graphics"), QStringLiteral("Graphics")},
        {QStringLiteral("Internet"), QStringLiteral("Network")},
        {QStringLiteral("Office"), QStringLiteral("Office")},
        {QStringLiteral("Programming"), QStringLiteral("Development")},
        {QStringLiteral("Science"), QStringLiteral("Science")},
        {QStringLiteral("Settings"), QStringLiteral("Settings")},
        {QStringLiteral("Sound & Video"), QStringLiteral("AudioVideo")},
        {QStringLiteral("System Tools"), QStringLiteral("System")},
    };
    std::sort(groups.begin(), groups.end(),
              [](const MenuGroup& a, const MenuGroup& b) { return a.name < b.name; });
    return groups;
}

std::optional<QString> DesktopMenuBackend::requestGroupList()
{
    // The categories are offered even where no menu directory can be written: the program
    // files can still be installed, only the item is missing then.
    QString reply;
    for (const MenuGroup& group : menuGroups())
        reply += group.name + QStringLiteral("\r\n");
    return reply;
}

bool DesktopMenuBackend::openCommands()
{
    m_open = true;
    return true;
}

FileResult DesktopMenuBackend::execute(const QString& commandText,
                                       std::chrono::seconds replyTimeout)
{
    if (!m_open)
        return refused(commandText, QStringLiteral("No conversation with the desktop menu"));
    const std::optional<QList<ShellCommand>> commands = ParseShellCommands(commandText);
    if (!commands)
        return refused(commandText, QStringLiteral("The command is not well formed"));
    for (const ShellCommand& command : *commands) {
        if (const FileResult done = run(command, replyTimeout); !done)
            return done;
    }
    return FileResult::success();
}

FileResult DesktopMenuBackend::run(const ShellCommand& command, std::chrono::seconds replyTimeout)
{
    if (command.name.compare(QLatin1String("CreateGroup"), Qt::CaseInsensitive) == 0)
        return createGroup(command.arguments);
    if (command.name.compare(QLatin1String("AddItem"), Qt::CaseInsensitive) == 0)
        return addItem(command.arguments);
    if (command.name.compare(QLatin1String("ShowGroup"), Qt::CaseInsensitive) == 0)
        return showGroup(command.arguments, replyTimeout);
    return refused(command.name, QStringLiteral("The desktop menu has no such command"));
}

void DesktopMenuBackend::closeCommands(std::chrono::seconds)
{
    m_open = false;
}

bool DesktopMenuBackend::restoreShellWindow()
{
    // A desktop menu has no window of its own to restore.
    return false;
}

FileResult DesktopMenuBackend::createGroup(const QStringList& arguments)
{
    const std::optional<QString> category = categoryOf(arguments.value(0));
    if (!category)
        return noSuchGroup(arguments);
    m_category = *category;
    return FileResult::success();
}

// AddItem(command line, title, icon path, icon index, position): the command line is the
// program file; its icon is the picture installed beside it.
FileResult DesktopMenuBackend::addItem(const QStringList& arguments)
{
    if (m_applicationsDir.isEmpty())
        return refused(arguments.value(0), QStringLiteral("There is no desktop menu directory"));
    const QFileInfo program(arguments.value(0));
    if (arguments.size() < 2 || !program.isAbsolute())
        return refused(arguments.value(0), QStringLiteral("The program's path is not absolute"));

    DesktopEntry entry;
    entry.name = arguments.at(1).isEmpty() ? program.completeBaseName() : arguments.at(1);
    entry.comment = kComment;
    entry.program = program.filePath();
    entry.workingDir = program.absolutePath();
    entry.icon = iconBeside(program);
    entry.category = m_category;

    // A link in place of the entry is replaced, never written through: whoever may put one
    // into the menu directory cannot have the installer overwrite the file it points to.
    if (const FileResult made = MakeDirectories(m_applicationsDir); !made)
        return made;
    const QString path = QDir(m_applicationsDir).filePath(entryFileName(entry.name));
    return ReplaceWholeFile(path, DesktopEntryText(entry));
}

FileResult DesktopMenuBackend::showGroup(const QStringList& arguments, std::chrono::seconds timeout)
{
    const std::optional<QString> category = categoryOf(arguments.value(0));
    if (!category)
        return noSuchGroup(arguments);
    m_category = *category;
    refreshMenu(timeout);
    return FileResult::success();
}

// Desktops watch the applications directory and pick up a new entry by themselves; the
// cache of the directory is brought up to date where the tool for it is installed.
void DesktopMenuBackend::refreshMenu(std::chrono::seconds timeout)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty() || !QFileInfo(m_applicationsDir).isDir())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, {m_applicationsDir});
    if (process.waitForStarted())
        process.waitForFinished(int(std::chrono::milliseconds(timeout).count()));
}

} // namespace vox::install
