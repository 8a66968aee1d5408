#pragma once

#include "common/fileresult.h"

#include <QString>
#include <QStringList>

namespace vox::install {

// A program item of a group: the program the shell starts and the title it shows.
struct ProgramItem
{
    QString commandLine; // the program file's absolute path
    QString title;       // empty: the program file's base name
};

// The desktop shell the installer adds its program item to: named groups of items, one of
// them the active group. Each platform has its own; on Linux the freedesktop.org menu
// (DesktopMenuBackend). A refusal names what it concerns (the file the shell could not
// write, or else the group or the program) and the reason.
class DesktopShell
{
public:
    virtual ~DesktopShell() = default;

    // The shell's group names in the order it gives them; none when it does not answer.
    virtual QStringList groups() = 0;
    // Makes the group the active one, creating it where the shell does not have it.
    virtual FileResult createGroup(const QString& name) = 0;
    // Adds the item to the active group.
    virtual FileResult addItem(const ProgramItem& item) = 0;
    // Shows the group and makes it the active one.
    virtual FileResult showGroup(const QString& name) = 0;
    // Brings the shell's own window back to its normal size; false when it has none.
    virtual bool restoreWindow() = 0;
};

} // namespace vox::install
