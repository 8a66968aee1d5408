#include "data/calllogrecords.h"

#include "common/hugepages.h"
#include "common/recordfile.h"
#include "data/calllog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace vox {
namespace {

// Records are read from a file this many at a time: about 128 KiB, a block that stays in
// the processor's cache while it is used, as `cat` reads.
constexpr qsizetype kReadRecords = 2299;

// The bytes at `offset` of a file, as many of `size` as it holds; -1 on a failure.
qint64 readAt(const QFile& file, qint64 offset, char* out, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t read =
            ::pread(file.handle(), out + done, size_t(size - done), off_t(offset + done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        done += read;
    }
    return done;
}

} // namespace

CallLogRecords::CallLogRecords(QByteArray bytes) : m_bytes(std::move(bytes))
{
    m_count = CallRecordCount(m_bytes);
    m_bytes.truncate(m_count * kCallRecordSize);
}

CallLogRecords::CallLogRecords(std::unique_ptr<QFile> file, qsizetype count, Copy copy)
    : m_file(std::move(file)), m_count(count)
{
    if (copy == Copy::None || count == 0)
        return;
    // Left uncleared: the copying thread is the first to touch the memory.
    m_copy.reset(new char[size_t(count) * kCallRecordSize]);
    AdviseHugePages(m_copy.get(), count * kCallRecordSize);
    try {
        m_copier = std::jthread([this] { copyFile(); });
    } catch (const std::system_error&) {
        copyFile(); // no thread to be had: the copy is made now
    }
}

CallLogRecords::~CallLogRecords()
{
    m_stopCopy = true;
    if (m_copier.joinable())
        m_copier.join();
}

void CallLogRecords::copyFile()
{
    ReadRecordBlocks(*m_file, 0, m_count, [this](QByteArrayView records) {
        const qsizetype at = m_copied.load(std::memory_order_relaxed);
        std::memcpy(m_copy.get() + at * kCallRecordSize, records.data(), size_t(records.size()));
        m_copied.store(at + records.size() / kCallRecordSize, std::memory_order_release);
        return !m_stopCopy.load(std::memory_order_relaxed);
    });
}

qsizetype CallLogRecords::heldRecords() const
{
    if (!m_file)
        return m_count;
    return m_copy ? m_copied.load(std::memory_order_acquire) : 0;
}

bool CallLogRecords::waitForCopy() const
{
    if (!m_copy)
        return true;
    if (m_copier.joinable())
        m_copier.join();
    if (heldRecords() != m_count)
        return false;
    // Nothing is read from the file any more: the log it was can go once a rewrite puts a
    // new one in its place, and no longer takes room on the disk.
    m_file->close();
    return true;
}

void CallLogRecords::copyRecord(qsizetype index, char* out) const
{
    if (index < heldRecords()) {
        const char* held = m_file ? m_copy.get() : m_bytes.constData();
        std::memcpy(out, held + index * kCallRecordSize, kCallRecordSize);
        return;
    }
    // A record the file no longer holds whole is no record: it reads as spaces.
    if (readAt(*m_file, qint64(index) * kCallRecordSize, out, kCallRecordSize) != kCallRecordSize)
        std::memset(out, ' ', kCallRecordSize);
}

bool CallLogRecords::forEachRun(qsizetype first, qsizetype count,
                                const std::function<bool(QByteArrayView)>& take) const
{
    if (count <= 0)
        return true;
    if (!m_file)
        return take(
            QByteArrayView(m_bytes).sliced(first * kCallRecordSize, count * kCallRecordSize));
    if (m_copy) {
        if (!waitForCopy())
            return false;
        return take(
            QByteArrayView(m_copy.get() + first * kCallRecordSize, count * kCallRecordSize));
    }
    return ReadRecordBlocks(*m_file, first, count, take) == count;
}

FileResult OpenCallLogFile(QFile& file)
{
    const QString path = CallLogPath();
    if (const FileResult kind = OrdinaryFileOrNothing(path); !kind)
        return kind;
    CreateMissingFile(path);
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return FileResult::failure(file);
    return FileResult::success();
}

qsizetype ReadRecordBlocks(const QFile& file, qsizetype first, qsizetype count,
                           const std::function<bool(QByteArrayView)>& take)
{
    std::vector<char> block(
        size_t(std::clamp<qsizetype>(count, 0, kReadRecords) * kCallRecordSize));
    qsizetype handed = 0;
    while (handed < count) {
        const qint64 wanted = std::min(count - handed, kReadRecords) * kCallRecordSize;
        const qint64 read =
            readAt(file, qint64(first + handed) * kCallRecordSize, block.data(), wanted);
        if (read < 0)
            return -1;
        const qsizetype records = qsizetype(read / kCallRecordSize);
        if (records == 0)
            break;
        handed += records;
        if (!take(QByteArrayView(block.data(), records * kCallRecordSize)) || read < wanted)
            break;
    }
    return handed;
}

} // namespace vox
