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
    for (const MenuGroup& group : DesktopMenuBackend::MenuGroups()) {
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

} // namespace

DesktopMenuBackend::DesktopMenuBackend(QString applicationsDir)
    : m_applicationsDir(std::move(applicationsDir))
{
}

QString DesktopMenuBackend::UserApplicationsDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (!dir.isEmpty() && QDir::isAbsolutePath(dir))
        return dir;
    return QDir::homePath() + QStringLiteral("/.local/share/applications");
}

QList<MenuGroup> DesktopMenuBackend::MenuGroups()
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
    for (const MenuGroup& group : MenuGroups())
        reply += group.name + QStringLiteral("\r\n");
    return reply;
}

bool DesktopMenuBackend::openCommands()
{
    m_open = true;
    return true;
}

bool DesktopMenuBackend::execute(const QString& commandText, std::chrono::seconds replyTimeout)
{
    if (!m_open)
        return false;
    const std::optional<QList<ShellCommand>> commands = ParseShellCommands(commandText);
    if (!commands)
        return false;
    for (const ShellCommand& command : *commands) {
        bool done = false;
        if (command.name.compare(QLatin1String("CreateGroup"), Qt::CaseInsensitive) == 0)
            done = createGroup(command.arguments);
        else if (command.name.compare(QLatin1String("AddItem"), Qt::CaseInsensitive) == 0)
            done = addItem(command.arguments);
        else if (command.name.compare(QLatin1String("ShowGroup"), Qt::CaseInsensitive) == 0)
            done = showGroup(command.arguments, replyTimeout);
        if (!done)
            return false;
    }
    return true;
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

bool DesktopMenuBackend::createGroup(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return false;
    const std::optional<QString> category = categoryOf(arguments.at(0));
    if (!category)
        return false;
    m_category = *category;
    return true;
}

// AddItem(command line, title, icon path, icon index, position): the command line is the
// program file; its icon is the picture installed beside it.
bool DesktopMenuBackend::addItem(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(0).isEmpty() || m_applicationsDir.isEmpty())
        return false;
    const QFileInfo program(arguments.at(0));
    if (!program.isAbsolute())
        return false;

    DesktopEntry entry;
    entry.name = arguments.at(1).isEmpty() ? program.completeBaseName() : arguments.at(1);
    entry.comment = kComment;
    entry.program = program.filePath();
    entry.workingDir = program.absolutePath();
    entry.icon = iconBeside(program);
    entry.category = m_category;

    if (!QDir().mkpath(m_applicationsDir))
        return false;
    // A link in place of the entry is replaced, never written through: whoever may put one
    // into the menu directory cannot have the installer overwrite the file it points to.
    const QString path = QDir(m_applicationsDir).filePath(entryFileName(entry.name));
    return ReplaceWholeFile(path, DesktopEntryText(entry)).ok();
}

bool DesktopMenuBackend::showGroup(const QStringList& arguments, std::chrono::seconds timeout)
{
    if (arguments.isEmpty())
        return false;
    const std::optional<QString> category = categoryOf(arguments.at(0));
    if (!category)
        return false;
    m_category = *category;
    refreshMenu(timeout);
    return true;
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
