#include "fileset.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace vox::test {
namespace {

QString sizeOf(const FileSet& files, const QString& name)
{
    return files.contains(name)
               ? QString::number(files.value(name).size()) + QStringLiteral(" bytes")
               : QStringLiteral("none");
}

} // namespace

FileSet ReadFiles(const QString& dir)
{
    FileSet files;
    const QDir directory(dir);
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(directory.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        files.insert(name, file.readAll());
    }
    return files;
}

void WriteFiles(const QString& dir, const FileSet& files)
{
    const QDir directory(dir);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(directory.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(it.value()) != it.value().size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

OldOrNew CompareOldOrNew(const FileSet& now, const FileSet& before, const FileSet& after)
{
    QSet<QString> names;
    for (const FileSet* set : {&now, &before, &after})
        for (auto it = set->cbegin(); it != set->cend(); ++it)
            names.insert(it.key());

    OldOrNew result;
    result.allNew = true;
    result.allOld = true;
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    for (const QString& name : sorted) {
        const bool inBefore = before.contains(name);
        const bool inAfter = after.contains(name);
        const bool isNow = now.contains(name);
        if (!inBefore && !inAfter) {
            result.strays.append(name);
            continue;
        }
        const bool asBefore =
            isNow == inBefore && (!isNow || now.value(name) == before.value(name));
        const bool asAfter = isNow == inAfter && (!isNow || now.value(name) == after.value(name));
        if (!asBefore && !asAfter)
            result.damaged.append(name);
        if (!asBefore)
            result.allOld = false;
        if (!asAfter)
            result.allNew = false;
        if (asAfter && !asBefore)
            result.changed.append(name);
    }
    if (!result.strays.isEmpty())
        result.allOld = result.allNew = false;
    return result;
}

QString OldOrNew::describe(const FileSet& now, const FileSet& before, const FileSet& after) const
{
    QStringList parts;
    for (const QString& name : damaged)
        parts.append(QStringLiteral("%1 is %2 (old %3, new %4)")
                         .arg(name, sizeOf(now, name), sizeOf(before, name), sizeOf(after, name)));
    for (const QString& name : strays)
        parts.append(QStringLiteral("%1 left behind (%2)").arg(name, sizeOf(now, name)));
    return parts.join(QStringLiteral("; "));
}

} // namespace vox::test
