#include "common/filecopy.h"

#include "common/recordfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vox {
namespace {

bool readExactly(QIODevice& source, char* data, qint64 size)
{
    return source.read(data, size) == size;
}

QString reasonOf(const QFileDevice& file, const QString& whenNoError)
{
    return file.error() == QFileDevice::NoError ? whenNoError : file.errorString();
}

QFileDevice::Permissions withExecute(QFileDevice::Permissions permissions)
{
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ExeOwner;
    if (permissions & QFileDevice::ReadGroup)
        permissions |= QFileDevice::ExeGroup;
    if (permissions & QFileDevice::ReadOther)
        permissions |= QFileDevice::ExeOther;
    return permissions;
}

FileResult failed(const QString& path, const QString& reason)
{
    return FileResult::failure(QDir::toNativeSeparators(path), reason);
}

} // namespace

CopyOutcome CopyBlocks(QIODevice& source, QIODevice& destination, qint64 length,
                       const CopyProgress& betweenBlocks)
{
    const qint64 blocks = length / kCopyBlockSize;
    QByteArray block(kCopyBlockSize, Qt::Uninitialized);
    for (qint64 k = 1; k <= blocks; ++k) {
        if (!readExactly(source, block.data(), kCopyBlockSize))
            return CopyOutcome::ReadFailed;
        if (!WriteFully(destination, block.constData(), kCopyBlockSize))
            return CopyOutcome::WriteFailed;
        if (betweenBlocks)
            betweenBlocks(k * kCopyBlockSize, length);
    }

    const qint64 rest = length - blocks * kCopyBlockSize;
    if (rest > 0) {
        QByteArray remainder(rest, Qt::Uninitialized);
        if (!readExactly(source, remainder.data(), rest))
            return CopyOutcome::ReadFailed;
        if (!WriteFully(destination, remainder.constData(), rest))
            return CopyOutcome::WriteFailed;
    }
    return CopyOutcome::Done;
}

FileResult CopyFileInBlocks(const QString& source, const QString& destination,
                            const CopyProgress& betweenBlocks, CopyMode mode)
{
    // Unbuffered, so each block is one read of the file at its own size.
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failed(source, from.errorString());
    const qint64 length = from.size();

    QSaveFile to(destination);
    if (!to.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(destination, to.errorString());

    switch (CopyBlocks(from, to, length, betweenBlocks)) {
    case CopyOutcome::Done:
        break;
    case CopyOutcome::ReadFailed:
        return failed(source,
                      reasonOf(from, QStringLiteral("The file ended before it was copied")));
    case CopyOutcome::WriteFailed:
        return failed(destination, reasonOf(to, QStringLiteral("The file could not be written")));
    }
    from.close();

    if (mode == CopyMode::Executable && !to.setPermissions(withExecute(to.permissions())))
        return failed(destination, to.errorString());
    if (!to.commit())
        return failed(destination, to.errorString());
    return FileResult::success();
}

} // namespace vox
