#pragma once

#include "install/shellbackend.h"
#include "install/shellcommands.h"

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
// desktop entry for the program into `applicationsDir`, and showing the group asks the
// desktop to refresh its menu. The menu shows the entry on its own. A refusal says why: the
// system's reason where the entry could not be written.
class DesktopMenuBackend final : public ShellBackend
{
public:
    explicit DesktopMenuBackend(QString applicationsDir);

    // $XDG_DATA_HOME/applications, or ~/.local/share/applications when it is unset, empty or
    // not absolute.
    static QString userApplicationsDir();
    // The groups the menu offers, sorted by name.
    static QList<MenuGroup> menuGroups();

    std::optional<QString> requestGroupList() override;
    bool openCommands() override;
    FileResult execute(const QString& commandText, std::chrono::seconds replyTimeout) override;
    void closeCommands(std::chrono::seconds timeout) override;
    bool restoreShellWindow() override;

private:
    FileResult run(const ShellCommand& command, std::chrono::seconds replyTimeout);
    FileResult createGroup(const QStringList& arguments);
    FileResult addItem(const QStringList& arguments);
    FileResult showGroup(const QStringList& arguments, std::chrono::seconds timeout);
    void refreshMenu(std::chrono::seconds timeout);

    QString m_applicationsDir;
    QString m_category; // of the active group
    bool m_open = false;
};

} // namespace vox::install
