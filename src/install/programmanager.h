#pragma once

#include "common/fileresult.h"

#include <QString>
#include <QStringList>

namespace vox::install {

class DesktopShell;
struct InstallValues;

// The installer's steps with the desktop shell: the group list for the chooser, and the
// program item once the files are in place. Without a shell, or when it refuses to make the
// group or the item, the result says why; the files stay installed without the item.
class ProgramManager final
{
public:
    ProgramManager(DesktopShell& shell, InstallValues& values);

    // The shell's group names in the order it gave them; none when it did not answer.
    QStringList DdeListGroups();
    // Creates the group or, when it exists, makes it the active one; remembers it as the
    // run's GroupName.
    FileResult DdeCreateGroup(const QString& groupName);
    // Adds the item to the active group, then shows the run's GroupName. The result is the
    // item's: a group that cannot be shown still holds it.
    FileResult DdeAddItem(const QString& commandLine, const QString& title);
    void RestoreProgramManager();

private:
    DesktopShell& m_shell;
    InstallValues& m_values;
};

} // namespace vox::install
