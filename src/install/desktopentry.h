#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Desktop entries in the freedesktop.org format: the menu item of an installed program.
namespace vox::install {

struct DesktopEntry
{
    QString name;       // the item's title
    QString comment;    // its tooltip
    QString program;    // absolute path of the program file
    QString workingDir; // the directory it starts in
    QString icon;       // absolute path of the icon file; none when empty
    QString category;   // a main menu category ("Utility"); none when empty
    // The types the program opens, link schemes among them ("x-scheme-handler/tel"); the
    // Exec line then passes it the link or file it is to open.
    QStringList mimeTypes;
};

// A string value: backslashes, line ends and tabs escaped, and blanks at either end written
// as "\s" so that a reader does not trim them.
QString DesktopStringValue(const QString& text);

// One argument of an Exec line before the string escaping: in double quotes, with the four
// characters the quoting reserves ('"', '`', '$', '\') escaped and "%" doubled so that it is
// never a field code. Whatever a typed path holds, it stays one argument and runs nothing.
QString DesktopExecArgument(const QString& text);

// The Exec line that starts the entry's program (before the string escaping): the program
// path as one argument, or, where that path holds a "%", /usr/bin/env with the program by its name
// in the working directory; then "%u" for the link it opens, when it opens any.
QString DesktopExecValue(const DesktopEntry& entry);

// The whole entry file, UTF-8.
QByteArray DesktopEntryText(const DesktopEntry& entry);

} // namespace vox::install
