#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QString>

class QFile;
class QFileDevice;
class QIODevice;

// Whole-file and record-file primitives shared by the record files of the dialer.
namespace vox {

// Writes all `size` bytes, again and again after a write that took only part of them (a full
// disk takes what fits): false once a write takes nothing, with the device's error the
// system's reason.
bool WriteFully(QIODevice& device, const char* data, qint64 size);

// Writes a file that is about to be put in place from its start, as WriteFully does, and
// has the system start putting every 8 MiB written on the disk at once, without waiting: the
// flush to the disk when the file is put in place then waits for the last part only, not
// for the whole file.
class DiskWriter
{
public:
    explicit DiskWriter(QFileDevice& file) : m_file(file) {}
    bool write(const char* data, qint64 size);

private:
    QFileDevice& m_file;
    qint64 m_written = 0;
    qint64 m_unsent = 0; // written since the last part was handed to the disk
};

// Replaces the file by `bytes`: written to a temporary file beside it and renamed over it, so
// that after a crash, a full disk or a kill the file is either the old one or the new one.
FileResult WriteWholeFile(const QString& path, const QByteArray& bytes);

// Reads the whole file; a missing file is a failure.
FileResult ReadExistingFile(const QString& path, QByteArray& bytes);

// Reads the whole file; a missing file is created empty and reads as no bytes, as every
// record file of the dialer is created by its first opening.
FileResult ReadWholeFile(const QString& path, QByteArray& bytes);

// Lets go of an open file on a pool thread as well as where it is closed. The room of a file
// that was replaced or removed is freed when its last descriptor closes, which for a file of
// hundreds of megabytes takes tens of milliseconds; so a rewrite that keeps the old file open
// until it has put the new one in place returns without waiting for that.
void ReleaseInBackground(const QFile& file);

// Creates the file empty when it is missing, as every record file of the dialer is created by
// its first opening; true when it was missing.
bool CreateMissingFile(const QString& path);

// Writes `record` as the next whole record of a file of `recordSize`-byte records (at
// offset count x recordSize, over a trailing partial record). On a failed write the file is
// put back as it was, so an append leaves a whole record or nothing.
FileResult AppendRecord(const QString& path, const QByteArray& record, int recordSize);

} // namespace vox
