#include "common/filecopy.h"

#include "common/recordfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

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

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// What a permission query says of the mode bits alone, without the asking user's access.
QFileDevice::Permissions modeBits(QFileDevice::Permissions permissions)
{
    return permissions & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// "VOXTAL.exe" becomes "VOXTAL.exe.k3Xw9Q": six letters and digits after the whole name, as
// QSaveFile names its temporary files, so that one left by a killed program looks like any
// other.
QString temporaryNameFor(const QString& destination)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = destination + u'.';
    for (int i = 0; i < 6; ++i)
        name +=
            QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

// True when something of that name is there, a link to nothing included.
bool nameIsTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A new file under a temporary name beside its destination, which takes the destination's
// name itself when committed. It is always created afresh, never opened through a name that
// is there, and renamed over the destination's name: whatever stood at the name (a file, a
// link, a link to nothing) is replaced, and nothing a link points to is ever written. Until
// committed, the destination stays as it was and the temporary file goes with the object.
class ReplacementFile
{
public:
    explicit ReplacementFile(QString destination) : m_destination(std::move(destination)) {}
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    FileResult open();
    QFile& file() { return m_file; }
    FileResult commit(CopyMode mode);

private:
    QFileDevice::Permissions permissionsFor(CopyMode mode) const;
    FileResult syncAndClose();

    static constexpr int kNameAttempts = 100;

    QString m_destination;
    QFile m_file;
    bool m_created = false;
    bool m_committed = false;
};

ReplacementFile::~ReplacementFile()
{
    if (m_created && !m_committed)
        QFile::remove(m_file.fileName());
}

FileResult ReplacementFile::open()
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_file.setFileName(temporaryNameFor(m_destination));
        // Unbuffered, so that a write that fails fails where it is made.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_created = true;
            return FileResult::success();
        }
        if (!nameIsTaken(m_file.fileName()))
            break;
    }
    return failed(m_destination, m_file.errorString());
}

// A file that was there keeps its permissions; in place of a link, or of nothing, the new
// file keeps those it was made with, never those of a file some link points to.
QFileDevice::Permissions ReplacementFile::permissionsFor(CopyMode mode) const
{
    const QFileInfo old(m_destination);
    QFileDevice::Permissions permissions =
        modeBits(!old.isSymLink() && old.isFile() ? old.permissions() : m_file.permissions());
    return mode == CopyMode::Executable ? withExecute(permissions) : permissions;
}

// The bytes are on the disk before the new file takes the name, so that after a power
// failure the name holds the old file or the whole new one.
FileResult ReplacementFile::syncAndClose()
{
    if (::fsync(m_file.handle()) != 0)
        return failed(m_destination, QString::fromLocal8Bit(std::strerror(errno)));
    m_file.close();
    return FileResult::success();
}

FileResult ReplacementFile::commit(CopyMode mode)
{
    const QFileDevice::Permissions permissions = permissionsFor(mode);
    if (modeBits(m_file.permissions()) != permissions && !m_file.setPermissions(permissions))
        return failed(m_destination, m_file.errorString());
    if (const FileResult synced = syncAndClose(); !synced)
        return synced;
    std::error_code error;
    std::filesystem::rename(nativePath(m_file.fileName()), nativePath(m_destination), error);
    if (error)
        return failed(m_destination, QString::fromLocal8Bit(error.message()));
    m_committed = true;
    return FileResult::success();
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

    ReplacementFile to(destination);
    if (const FileResult opened = to.open(); !opened)
        return opened;

    switch (CopyBlocks(from, to.file(), length, betweenBlocks)) {
    case CopyOutcome::Done:
        break;
    case CopyOutcome::ReadFailed:
        return failed(source,
                      reasonOf(from, QStringLiteral("The file ended before it was copied")));
    case CopyOutcome::WriteFailed:
        return failed(destination,
                      reasonOf(to.file(), QStringLiteral("The file could not be written")));
    }
    from.close();
    return to.commit(mode);
}

FileResult ReplaceWholeFile(const QString& destination, const QByteArray& bytes)
{
    ReplacementFile to(destination);
    if (const FileResult opened = to.open(); !opened)
        return opened;
    if (!WriteFully(to.file(), bytes.constData(), bytes.size()))
        return failed(destination,
                      reasonOf(to.file(), QStringLiteral("The file could not be written")));
    return to.commit(CopyMode::Plain);
}

FileResult MakeDirectories(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(nativePath(path), error);
    if (error)
        return failed(path, QString::fromLocal8Bit(error.message()));
    return FileResult::success();
}

} // namespace vox
