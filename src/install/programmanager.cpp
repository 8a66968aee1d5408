#include "install/programmanager.h"

#include "common/busycursor.h"
#include "install/desktopshell.h"
#include "install/installsession.h"

namespace vox::install {

ProgramManager::ProgramManager(DesktopShell& shell, InstallValues& values)
    : m_shell(shell), m_values(values)
{
}

QStringList ProgramManager::DdeListGroups()
{
    return m_shell.groups();
}

FileResult ProgramManager::DdeCreateGroup(const QString& groupName)
{
    BusyCursor busy;
    m_values.GroupName = groupName;
    return m_shell.createGroup(groupName);
}

FileResult ProgramManager::DdeAddItem(const QString& commandLine, const QString& title)
{
    BusyCursor busy;
    const FileResult added = m_shell.addItem({commandLine, title});
    m_shell.showGroup(m_values.GroupName);
    return added;
}

void ProgramManager::RestoreProgramManager()
{
    m_shell.restoreWindow();
}

} // namespace vox::install
