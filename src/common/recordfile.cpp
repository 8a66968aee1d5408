#include "common/recordfile.h"

#include <QFile>
#include <QSaveFile>

namespace vox {

FileResult WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileResult::failure(file);
    if (file.write(bytes) != bytes.size()) {
        const FileResult failed = FileResult::failure(file);
        file.cancelWriting();
        return failed;
    }
    if (!file.commit())
        return FileResult::failure(file);
    return FileResult::success();
}

FileResult ReadExistingFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileResult::failure(file);
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(file);
    return FileResult::success();
}

FileResult ReadWholeFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.exists()) {
        // Creating the empty file is what the first opening does; a failure here is not
        // worth a message, since nothing is lost and the next write reports it.
        if (file.open(QIODevice::WriteOnly))
            file.close();
        return FileResult::success();
    }
    return ReadExistingFile(path, bytes);
}

FileResult AppendRecord(const QString& path, const QByteArray& record, int recordSize)
{
    Q_ASSERT(record.size() == recordSize);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return FileResult::failure(file);
    const qint64 oldSize = file.size();
    const qint64 offset = (oldSize / recordSize) * recordSize;
    QByteArray oldTail;
    if (oldSize > offset && file.seek(offset))
        oldTail = file.read(oldSize - offset);
    if (!file.seek(offset))
        return FileResult::failure(file);
    if (file.write(record) == record.size() && file.flush())
        return FileResult::success();

    const FileResult failed = FileResult::failure(file);
    // Undo a part-written record: cut the file back and restore the partial tail it had.
    file.unsetError();
    file.resize(offset);
    if (!oldTail.isEmpty() && file.seek(offset))
        file.write(oldTail);
    file.flush();
    return failed;
}

} // namespace vox
