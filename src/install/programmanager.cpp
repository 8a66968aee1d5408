#include "install/programmanager.h"

#include "common/busycursor.h"
#include "install/installsession.h"
#include "install/shellbackend.h"
#include "install/shellcommands.h"

#include <QCoreApplication>

namespace vox::install {
namespace {

using namespace std::chrono_literals;

constexpr auto kReplyTimeout = 10s;
constexpr auto kCloseTimeout = 5s;

// A shell may take a moment to set up a conversation; the installer's own window events
// get their turn first.
void dispatchPendingEvents()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

FileResult noAnswer(const QString& subject)
{
    return FileResult::failure(subject, QStringLiteral("The desktop shell does not answer"));
}

} // namespace

ProgramManager::ProgramManager(ShellBackend& shell, InstallValues& values)
    : m_shell(shell), m_values(values)
{
}

QStringList ProgramManager::DdeListGroups()
{
    const std::optional<QString> reply = m_shell.requestGroupList();
    if (!reply)
        return {};
    return SplitGroupList(*reply);
}

FileResult ProgramManager::DdeCreateGroup(const QString& groupName, const QString& groupPath)
{
    BusyCursor busy;
    const bool open = m_shell.openCommands();
    dispatchPendingEvents();
    m_values.GroupName = groupName;
    if (!open)
        return noAnswer(groupName);
    const FileResult created =
        m_shell.execute(CreateGroupCommand(groupName, groupPath), kReplyTimeout);
    m_shell.closeCommands(kCloseTimeout);
    return created;
}

FileResult ProgramManager::DdeAddItem(const QString& commandLine, const QString& title)
{
    BusyCursor busy;
    const bool open = m_shell.openCommands();
    dispatchPendingEvents();
    if (!open)
        return noAnswer(commandLine);
    const FileResult added = m_shell.execute(AddItemCommand(commandLine, title), kReplyTimeout);
    m_shell.execute(ShowGroupCommand(m_values.GroupName), kReplyTimeout);
    m_shell.closeCommands(kCloseTimeout);
    return added;
}

void ProgramManager::RestoreProgramManager()
{
    m_shell.restoreShellWindow();
}

} // namespace vox::install
