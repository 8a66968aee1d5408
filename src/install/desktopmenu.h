#pragma once

#include "install/desktopshell.h"

#include <QList>
#include <QString>

namespace vox::install {

// A group of the desktop menu: the name a user sees and its main category.
struct MenuGroup
{
    QString name;     // "Accessories"
    QString category; // "Utility"
};

// The shell of a freedesktop.org desktop. Its groups are the menu's main categories under
// their usual names; creating a group picks the category, adding an item writes the user's
// desktop entry for the program into `applicationsDir` (as the opener of tel: links), and
// showing the group asks the desktop to refresh its menu and its list of openers. The menu shows
// the entry on its own. A refusal says why: the system's reason where the entry could not be
// written.
class DesktopMenuBackend final : public DesktopShell
{
public:
    explicit DesktopMenuBackend(QString applicationsDir);

    // $XDG_DATA_HOME/applications, or ~/.local/share/applications when it is unset, empty or
    // not absolute.
    static QString userApplicationsDir();
    // The groups the menu offers, sorted by name.
    static QList<MenuGroup> menuGroups();

    QStringList groups() override;
    FileResult createGroup(const QString& name) override;
    FileResult addItem(const ProgramItem& item) override;
    FileResult showGroup(const QString& name) override;
    bool restoreWindow() override;

private:
    void refreshMenu();

    QString m_applicationsDir;
    QString m_category; // of the active group
};

} // namespace vox::install
