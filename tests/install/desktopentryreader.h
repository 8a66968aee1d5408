#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A reader of desktop entries written from the freedesktop.org rules alone, to check
// what a desktop makes of the installer's entry.
namespace vox::test {

// The keys of the [Desktop Entry] group with their string escapes undone.
QMap<QString, QString> ReadDesktopEntry(const QString& path);

// The argument vector of an Exec value (escapes already undone): split at unquoted blanks,
// quoting and its backslashes removed, "%%" made "%", a field code ("%u") kept as it is. Empty when
// the value is malformed.
QStringList ExecArguments(const QString& exec);

// The program a launcher starts for the entry: the one argument of its Exec line, or, for
// "/usr/bin/env" and a relative path, that path in the entry's working directory; either
// may be followed by the field code "%u" of the link it opens. Empty when the Exec line is
// anything else.
QString StartedProgram(const QMap<QString, QString>& entry);

// Runs a tool of the desktop with `environment`: its output, or its complaint when it failed
// or is not installed.
QString RunTool(const QString& name, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Runs desktop-file-validate on the file; its complaints, or empty when it has none.
QString ValidateDesktopEntry(const QString& path);

// Asks GLib, the launcher of most desktops, to start the entry ("gio launch"); its
// complaint, or empty when it started the program.
QString LaunchWithGio(const QString& path);

} // namespace vox::test
