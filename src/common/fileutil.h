#pragma once

#include <QString>

// File and system queries shared by both programs.
namespace vox {

// True when `path` names an ordinary file. Directories and hidden (dot) files are not
// matched; a path whose file name holds wildcards (* ? [) is true when any file of its
// directory matches; every error gives false.
bool FileExists(const QString& path);

// The directory of the system's shared libraries, without a trailing separator.
QString SystemDirectory();

// Where old Windows programs keep their files, and so the Cardfiles: the Windows directory
// of the user's Wine prefix ($WINEPREFIX, else ~/.wine) when there is one, otherwise the
// home directory. No trailing separator.
QString WindowsDirectory();

// The file the three-dimensional look lives in; no Linux system has it, so the callers keep
// the plain look.
QString ThreeDLookLibrary();
void Register3DLook();
void Unregister3DLook();

// The path of the file `name` in `dir`, found without regard to letter case (an exact match
// first); empty when there is none. Installed files are upper case, the program asks for
// lower-case names.
QString FindFileNoCase(const QString& dir, const QString& name);

// The dialer's own file `name` in the working directory, as every read and write of it
// names it: the file of that name in another letter case when there is one and none of
// exactly that name (files copied from DOS have upper-case names), else `name` itself,
// which the first write creates.
QString WorkingFileName(const QString& name);

} // namespace vox
