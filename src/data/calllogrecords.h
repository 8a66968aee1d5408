#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// The records a list of call log lines stands for: a log's bytes held in memory, or a call
// log file kept open and read a block at a time as its records are asked for, so that a
// window showing a log of millions of calls holds no more of it than it draws. An open file
// may also be copied into memory meanwhile, on a thread of its own, for a list that must
// keep the records as they were when the file was opened (the editor writes them back).
//
// An open file is the file as opened: a log replaced since (a rewrite puts a new file in
// its place) still reads as it was, and calls appended since are not among its records.
// Records a file cut shorter since no longer holds whole read as spaces, unless the copy
// holds them.
namespace vox {

// From this many records on, a window reads the call log on another thread while it goes on
// answering: the editor's copy of it, the call summary's totals.
inline constexpr qsizetype kLargeCallLogRecords = 65536;

class CallLogRecords
{
public:
    enum class Copy
    {
        None,
        InBackground,
    };

    // The whole records of a log's bytes.
    explicit CallLogRecords(QByteArray bytes);
    // The first `count` records of an open call log file.
    CallLogRecords(std::unique_ptr<QFile> file, qsizetype count, Copy copy = Copy::None);
    ~CallLogRecords();
    CallLogRecords(const CallLogRecords&) = delete;
    CallLogRecords& operator=(const CallLogRecords&) = delete;

    qsizetype count() const { return m_count; }
    // Record `index`'s bytes into `out`, which holds a record.
    void copyRecord(qsizetype index, char* out) const;
    // Hands records `first` to `first + count - 1` to `take` in runs, in file order: runs
    // from memory, blocks of about 128 KiB from a file (after the copy, if there is one).
    // False when `take` returned false, or when neither the copy nor the file holds them
    // all (a read failed, or the file was cut shorter).
    bool forEachRun(qsizetype first, qsizetype count,
                    const std::function<bool(QByteArrayView)>& take) const;
    // Waits for the copy, if there is one: false when it could not take every record (the
    // file was cut shorter or could not be read meanwhile), true otherwise.
    bool waitForCopy() const;

private:
    void copyFile();
    // How many records from the first on memory holds.
    qsizetype heldRecords() const;

    QByteArray m_bytes;
    std::unique_ptr<QFile> m_file;
    qsizetype m_count = 0;
    // The copy: records 0 to m_copied - 1 are in m_copy. The copying thread only ever
    // writes past m_copied and moves it on; everyone else only reads below it.
    std::unique_ptr<char[]> m_copy;
    std::atomic<qsizetype> m_copied{0};
    std::atomic<bool> m_stopCopy{false};
    mutable std::jthread m_copier;
};

// Opens the call log file "PHONE.LOG" for reading, created empty when missing.
FileResult OpenCallLogFile(QFile& file);

// Hands records `first` to `first + count - 1` of an open call log file to `take` a block of
// about 128 KiB at a time, in file order, as far as the file reaches and until `take` returns
// false: the number of records handed over, or -1 when a read failed.
qsizetype ReadRecordBlocks(const QFile& file, qsizetype first, qsizetype count,
                           const std::function<bool(QByteArrayView)>& take);

} // namespace vox
