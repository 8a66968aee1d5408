#include "install/desktopmenu.h"

#include "common/filecopy.h"
#include "install/desktopentry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <optional>

namespace vox::install {
namespace {

using namespace std::chrono_literals;

// How long the menu's cache may take to catch up with a new entry.
constexpr auto kRefreshTimeout = 10s;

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

FileResult noSuchGroup(const QString& name)
{
    return refused(name, QStringLiteral("The desktop menu has no such group"));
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

QStringList DesktopMenuBackend::groups()
{
    // The categories are offered even where no menu directory can be written: the program
    // files can still be installed, only the item is missing then.
    QStringList names;
    for (const MenuGroup& group : menuGroups())
        names.append(group.name);
    return names;
}

bool DesktopMenuBackend::restoreWindow()
{
    // A desktop menu has no window of its own to restore.
    return false;
}

FileResult DesktopMenuBackend::createGroup(const QString& name)
{
    const std::optional<QString> category = categoryOf(name);
    if (!category)
        return noSuchGroup(name);
    m_category = *category;
    return FileResult::success();
}

// The item's icon is the picture installed beside its program.
FileResult DesktopMenuBackend::addItem(const ProgramItem& item)
{
    if (m_applicationsDir.isEmpty())
        return refused(item.commandLine, QStringLiteral("There is no desktop menu directory"));
    const QFileInfo program(item.commandLine);
    if (!program.isAbsolute())
        return refused(item.commandLine, QStringLiteral("The program's path is not absolute"));

    DesktopEntry entry;
    entry.name = item.title.isEmpty() ? program.completeBaseName() : item.title;
    entry.comment = kComment;
    entry.program = program.filePath();
    entry.workingDir = program.absolutePath();
    entry.icon = iconBeside(program);
    entry.category = m_category;
    // The dialer takes the tel: links a browser or a mail program passes on.
    entry.mimeTypes = {QStringLiteral("x-scheme-handler/tel")};

    // A link in place of the entry is replaced, never written through: whoever may put one
    // into the menu directory cannot have the installer overwrite the file it points to.
    if (const FileResult made = MakeDirectories(m_applicationsDir); !made)
        return made;
    const QString path = QDir(m_applicationsDir).filePath(entryFileName(entry.name));
    return ReplaceWholeFile(path, DesktopEntryText(entry));
}

FileResult DesktopMenuBackend::showGroup(const QString& name)
{
    const std::optional<QString> category = categoryOf(name);
    if (!category)
        return noSuchGroup(name);
    m_category = *category;
    refreshMenu();
    return FileResult::success();
}

// Desktops watch the applications directory and pick up a new entry by themselves; the
// cache of the directory is brought up to date where the tool for it is installed.
void DesktopMenuBackend::refreshMenu()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty() || !QFileInfo(m_applicationsDir).isDir())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, {m_applicationsDir});
    if (process.waitForStarted())
        process.waitForFinished(int(std::chrono::milliseconds(kRefreshTimeout).count()));
}

} // namespace vox::install
