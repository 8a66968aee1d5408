#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The command texts the installer sends to the shell, and their parsing on the receiving
// side.
namespace vox::install {

// One argument of a command text. Plain text goes in as it is; text holding a comma, a
// parenthesis, a bracket or a double quote goes in double quotes with inner quotes doubled,
// so that a typed directory or a group name can neither end the command nor start another.
QString CommandArgument(const QString& text);

// "[CreateGroup(" + group + "," + path + ")]"
QString CreateGroupCommand(const QString& groupName, const QString& groupPath);
// "[AddItem(" + command line + "," + title + ",,,)]": icon path, icon index and position
// stay empty, so the shell applies its defaults.
QString AddItemCommand(const QString& commandLine, const QString& title);
// "[ShowGroup(" + group + ", 1)]": show the group's window and make it the active one.
QString ShowGroupCommand(const QString& groupName);

// The names of a group-list reply: every line ended by a line feed (and the carriage return
// before it) is one name; text after the last line feed is not a whole line and is dropped.
QStringList SplitGroupList(const QString& reply);

struct ShellCommand
{
    QString name;
    QStringList arguments; // unquoted; an empty pair of parentheses has none
};

// The commands of one command text ("[Name(arg,...)]" one after another); nothing when the
// text is not well formed.
std::optional<QList<ShellCommand>> ParseShellCommands(const QString& text);

} // namespace vox::install
