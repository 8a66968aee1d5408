#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace vox::test {

// The regular files of a directory (not its subdirectories), by name, with their bytes.
using FileSet = QMap<QString, QByteArray>;

FileSet ReadFiles(const QString& dir);
void WriteFiles(const QString& dir, const FileSet& files);

// What a directory holds after a write that failed or was cut short, against the files
// before it and after the same write once completed.
struct OldOrNew
{
    QStringList damaged; // neither the old file nor the new one (a missing file counts)
    QStringList strays;  // files that are in neither set: temporaries left behind
    QStringList changed; // the new file, where it differs from the old one
    bool allNew = false; // every file as after the write
    bool allOld = false; // every file as before it

    // The names of the damaged files and what they hold, for a failure message.
    QString describe(const FileSet& now, const FileSet& before, const FileSet& after) const;
};

OldOrNew CompareOldOrNew(const FileSet& now, const FileSet& before, const FileSet& after);

} // namespace vox::test
