#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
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

// Writes a whole file anew, a part at a time: to a temporary file beside it, which commit()
// renames over it, so that after a crash, a full disk or a kill the file is either the old one
// or the new one. Left without a commit (a write failed, the work was given up), the old file
// stays as it was and the temporary one goes.
class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString& path) : m_file(path) {}

    FileResult open();
    // All `size` bytes, as WriteFully writes them; false on a failure, which failure() names.
    bool write(const char* data, qint64 size);
    bool write(QByteArrayView bytes) { return write(bytes.data(), bytes.size()); }
    FileResult failure() const { return FileResult::failure(m_file); }
    // Puts the written file in place of the old one.
    FileResult commit();

private:
    QSaveFile m_file;
    qint64 m_written = 0;
    qint64 m_unsent = 0; // written since the last part was handed to the disk
};

// Replaces the file by `bytes`, as WholeFileWriter does.
FileResult WriteWholeFile(const QString& path, const QByteArray& bytes);

// The reads and the append refuse a name that stands for a pipe, a device or a folder (see
// OrdinaryFileOrNothing): opening a pipe would wait for a writer that may never come, and a
// record written to a device would be reported as stored.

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
