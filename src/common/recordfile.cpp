#include "common/recordfile.h"

#include "common/hugepages.h"

#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace vox {
namespace {

// Files from this size on are read into memory the kernel backs with huge pages where it
// can: a file of tens of megabytes then costs a few dozen page faults instead of thousands,
// and the phone list's sort reaches into it with far fewer misses of the address cache.
constexpr qint64 kLargeFile = qint64(2) << 20;

// The whole file in one read into a buffer of its size, and what it has grown by since.
bool readLargeFile(QFile& file, QByteArray& bytes)
{
    bytes = QByteArray(file.size(), Qt::Uninitialized);
    AdviseHugePages(bytes.data(), bytes.size());
    const qint64 read = file.read(bytes.data(), bytes.size());
    if (read < 0)
        return false;
    bytes.truncate(read);
    bytes += file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace

bool WriteFully(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

FileResult WholeFileWriter::open()
{
    // Unbuffered: a buffered QSaveFile writes its last bytes only when committed, and Qt 6.4
    // then renames the temporary file over the target even when that write failed, which
    // would put a cut-off file in place of the old one on a full disk.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure();
    return FileResult::success();
}

bool WholeFileWriter::write(const char* data, qint64 size)
{
    // Every 8 MiB written, the system starts putting them on the disk, without waiting: the
    // flush when the file is put in place then waits for the last part only, not the whole.
    constexpr qint64 kPartBytes = qint64(8) << 20;
    while (size > 0) {
        const qint64 part = std::min(size, kPartBytes - m_unsent);
        if (!WriteFully(m_file, data, part))
            return false;
        data += part;
        size -= part;
        m_unsent += part;
        m_written += part;
        if (m_unsent == kPartBytes) {
            // Only a start: whether it reached the disk is the final flush's to tell.
            ::sync_file_range(m_file.handle(), m_written - m_unsent, m_unsent,
                              SYNC_FILE_RANGE_WRITE);
            m_unsent = 0;
        }
    }
    return true;
}

FileResult WholeFileWriter::commit()
{
    if (!m_file.commit())
        return failure();
    return FileResult::success();
}

FileResult WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    WholeFileWriter file(path);
    if (const FileResult opened = file.open(); !opened)
        return opened;
    if (!file.write(bytes))
        return file.failure();
    return file.commit();
}

FileResult ReadExistingFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (const FileResult kind = OrdinaryFileOrNothing(path); !kind)
        return kind;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileResult::failure(file);
    if (file.size() >= kLargeFile) {
        if (!readLargeFile(file, bytes))
            return FileResult::failure(file);
        return FileResult::success();
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileResult::failure(file);
    return FileResult::success();
}

FileResult ReadWholeFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (CreateMissingFile(path))
        return FileResult::success();
    return ReadExistingFile(path, bytes);
}

void ReleaseInBackground(const QFile& file)
{
    const int descriptor = ::dup(file.handle());
    if (descriptor < 0)
        return; // then the file's own closing frees it
    QThreadPool::globalInstance()->start([descriptor] { ::close(descriptor); });
}

bool CreateMissingFile(const QString& path)
{
    QFile file(path);
    if (file.exists())
        return false;
    // Creating the empty file is what the first opening does; a failure here is not worth a
    // message, since nothing is lost and the next write reports it.
    if (file.open(QIODevice::WriteOnly))
        file.close();
    return true;
}

FileResult AppendRecord(const QString& path, const QByteArray& record, int recordSize)
{
    Q_ASSERT(record.size() == recordSize);
    if (const FileResult kind = OrdinaryFileOrNothing(path); !kind)
        return kind;
    // Unbuffered, so that a failed write fails here and not later in a flush that would
    // still hold the rest of the record when the file is put back.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return FileResult::failure(file);
    const qint64 oldSize = file.size();
    const qint64 offset = (oldSize / recordSize) * recordSize;
    QByteArray oldTail;
    if (oldSize > offset && file.seek(offset))
        oldTail = file.read(oldSize - offset);
    if (!file.seek(offset))
        return FileResult::failure(file);
    if (WriteFully(file, record.constData(), record.size()))
        return FileResult::success();

    const FileResult failed = FileResult::failure(file);
    // Undo a part-written record: the partial tail it wrote over goes back in its place,
    // then the file is cut back to its old length. Neither step makes the file longer, so
    // neither needs room the disk no longer has.
    file.unsetError();
    if (!oldTail.isEmpty() && file.seek(offset))
        WriteFully(file, oldTail.constData(), oldTail.size());
    file.resize(oldSize);
    return failed;
}

} // namespace vox
