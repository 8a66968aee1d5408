#include "data/phonelistindex.h"

#include "common/ansi.h"
#include "common/parallel.h"
#include "common/recordfile.h"

#include <QChar>
#include <QFile>
#include <QtEndian>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

namespace vox {
namespace {

// The record bytes in the order their characters stand in a line, the tab left out: it
// stands at the same place in every line of a list, so it never decides an order.
using LineOrder = std::array<quint8, kPhoneRecordSize>;

constexpr LineOrder lineOrder(bool sortByNumber)
{
    LineOrder order{};
    for (int i = 0; i < kPhoneRecordSize; ++i) {
        if (!sortByNumber)
            order[size_t(i)] = quint8(i);
        else
            order[size_t(i)] = quint8(i < kNumberWidth ? kNameWidth + i : i - kNumberWidth);
    }
    return order;
}
constexpr LineOrder kByName = lineOrder(false);
constexpr LineOrder kByNumber = lineOrder(true);

// A line's character compared without regard to letter case: ASCII letters as lower case,
// every other character by its Unicode case folding.
char16_t foldedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}

// The rank of each byte's folded character among those of all 256 bytes: bytes whose
// characters fold alike rank alike, and a lower character ranks lower, so that lines
// compare as the ranks of their bytes do.
using Ranks = std::array<quint8, 256>;

Ranks makeRanks()
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const QString characters = fromAnsi(bytes);
    std::array<char16_t, 256> folded{};
    for (int b = 0; b < 256; ++b)
        folded[size_t(b)] = foldedCharacter(characters[b]);
    std::array<char16_t, 256> distinct = folded;
    std::sort(distinct.begin(), distinct.end());
    const auto end = std::unique(distinct.begin(), distinct.end());
    Ranks ranks{};
    for (int b = 0; b < 256; ++b)
        ranks[size_t(b)] =
            quint8(std::lower_bound(distinct.begin(), end, folded[size_t(b)]) - distinct.begin());
    return ranks;
}

const Ranks& byteRanks()
{
    static const Ranks ranks = makeRanks();
    return ranks;
}

// A record's place in the sort: the ranks of twenty characters of its line (a round) and
// the record's number. Records alike in a round's characters go on to the next twenty: each
// record's bytes are read once a round, in an order known in advance, and never while
// comparing.
struct SortKey
{
    quint64 first;  // ranks of characters 1-8 of the round
    quint64 second; // characters 9-16
    quint64 last;   // characters 17-20, then the record's number

    quint32 record() const { return quint32(last); }
    unsigned character(size_t at) const
    {
        const quint64 word = at < 8 ? first : at < 16 ? second : last;
        return unsigned(word >> (56 - 8 * (at % 8))) & 0xFF;
    }
    bool sameCharacters(const SortKey& other) const
    {
        return first == other.first && second == other.second && (last >> 32) == (other.last >> 32);
    }
    // The characters, then the record's number: equal lines in file order.
    friend bool operator<(const SortKey& a, const SortKey& b)
    {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second != b.second ? a.second < b.second : a.last < b.last;
    }
};
constexpr size_t kRoundCharacters = 20;
// Fewer keys than this are sorted by comparing them.
constexpr ptrdiff_t kFewKeys = 32;
// From this many keys on, the keys are made in chunks of this many, straight into the parts
// of their first character, and the parts are sorted, on several threads at once: each
// chunk's keys go to places of their own in each part, and each part is a range of its own,
// so the threads share nothing but the file they read. Below it, starting the threads would
// cost more than they save.
constexpr ptrdiff_t kParallelKeys = 65536;
// A most-significant-character-first radix sort, in place: the keys are spread over the
// ranks of one character at a time, each rank's part sorted on by the next character.
class Sorter
{
public:
    Sorter(const char* file, const LineOrder& order)
        : m_file(reinterpret_cast<const unsigned char*>(file)), m_order(order), m_ranks(byteRanks())
    {
    }

    SortKey key(quint32 record, size_t round) const
    {
        const unsigned char* bytes = m_file + size_t(record) * kPhoneRecordSize;
        const quint8* order = m_order.data() + round;
        const quint8* ranks = m_ranks.data();
        // Past the end of the line every record ranks alike.
        const size_t characters = std::min(kRoundCharacters, m_order.size() - round);
        uchar line[kRoundCharacters] = {};
        for (size_t i = 0; i < characters; ++i)
            line[i] = ranks[bytes[order[i]]];
        return {qFromBigEndian<quint64>(line), qFromBigEndian<quint64>(line + 8),
                (quint64(qFromBigEndian<quint32>(line + 16)) << 32) | record};
    }

    // The rank of the line's first character: the part of the sort the record falls in.
    unsigned firstRank(quint32 record) const
    {
        return m_ranks[m_file[size_t(record) * kPhoneRecordSize + m_order[0]]];
    }

    // Sorts keys alike in the characters of the line before `round` + `at`; `parallel`: the
    // parts of the first spread on several threads.
    void sort(SortKey* begin, SortKey* end, size_t round, size_t at, bool parallel = false) const
    {
        while (end - begin >= kFewKeys) {
            if (at == kRoundCharacters) {
                if (!nextRound(begin, end, round))
                    return std::sort(begin, end); // whole lines alike: by record
                round += kRoundCharacters;
                at = 0;
                continue;
            }
            std::array<quint32, 256> counts{};
            for (const SortKey* key = begin; key != end; ++key)
                ++counts[key->character(at)];
            if (counts[begin->character(at)] != quint32(end - begin)) {
                spread(begin, end, round, at, counts, parallel && end - begin >= kParallelKeys);
                return;
            }
            // All alike in this character, and often (the same name) in the whole round.
            const bool roundAlike = std::all_of(
                begin + 1, end, [begin](const SortKey& key) { return key.sameCharacters(*begin); });
            at = roundAlike ? kRoundCharacters : at + 1;
        }
        sortFew(begin, end, round);
    }

private:
    bool nextRound(SortKey* begin, SortKey* end, size_t round) const
    {
        if (round + kRoundCharacters >= m_order.size())
            return false;
        // The records lie anywhere in the file: those of the next keys are asked for ahead,
        // so that many are on their way at once.
        constexpr ptrdiff_t kAhead = 16;
        const auto prefetch = [this](const SortKey& key) {
            __builtin_prefetch(m_file + size_t(key.record()) * kPhoneRecordSize);
        };
        std::for_each(begin, begin + std::min(kAhead, end - begin), prefetch);
        for (SortKey* key = begin; key != end; ++key) {
            if (end - key > kAhead)
                prefetch(key[kAhead]);
            *key = this->key(key->record(), round + kRoundCharacters);
        }
        return true;
    }

    // The keys moved to the part of their character's rank (each key at most once), and
    // each part sorted on.
    void spread(SortKey* begin, SortKey*, size_t round, size_t at,
                const std::array<quint32, 256>& counts, bool parallel) const
    {
        std::array<SortKey*, 256> next{};
        std::array<SortKey*, 256> partEnd{};
        SortKey* start = begin;
        for (size_t rank = 0; rank < 256; ++rank) {
            next[rank] = start;
            start += counts[rank];
            partEnd[rank] = start;
        }
        for (size_t rank = 0; rank < 256; ++rank) {
            while (next[rank] != partEnd[rank]) {
                SortKey moving = *next[rank];
                for (unsigned to = moving.character(at); to != rank; to = moving.character(at))
                    std::swap(moving, *next[to]++);
                *next[rank]++ = moving;
            }
        }
        std::array<std::pair<SortKey*, SortKey*>, 256> parts{};
        size_t partCount = 0;
        SortKey* part = begin;
        for (size_t rank = 0; rank < 256; ++rank) {
            if (partEnd[rank] - part > 1)
                parts[partCount++] = {part, partEnd[rank]};
            part = partEnd[rank];
        }
        const auto sortPart = [&](size_t i) {
            sort(parts[i].first, parts[i].second, round, at + 1);
        };
        if (!parallel) {
            for (size_t i = 0; i < partCount; ++i)
                sortPart(i);
            return;
        }
        // The largest first, so that no thread starts a large part when the others are done.
        std::sort(
            parts.begin(), parts.begin() + ptrdiff_t(partCount),
            [](const auto& a, const auto& b) { return a.second - a.first > b.second - b.first; });
        InParallel(partCount, sortPart);
    }

    // A few keys by comparison; those alike in the round's characters go on to the next.
    void sortFew(SortKey* begin, SortKey* end, size_t round) const
    {
        std::sort(begin, end);
        for (SortKey* run = begin; run != end;) {
            SortKey* runEnd = run + 1;
            while (runEnd != end && runEnd->sameCharacters(*run))
                ++runEnd;
            if (runEnd - run > 1 && nextRound(run, runEnd, round))
                sort(run, runEnd, round + kRoundCharacters, 0);
            run = runEnd;
        }
    }

    const unsigned char* m_file;
    const LineOrder& m_order;
    const Ranks& m_ranks;
};

// The keys of a long list, made on several threads straight into the parts of their first
// character's rank, and each part sorted on: no thread waits for one to spread them all.
// `keys` holds room for `size`.
void sortManyKeys(const Sorter& sorter, SortKey* keys, size_t size)
{
    const size_t chunk = size_t(kParallelKeys);
    using Counts = std::array<size_t, 256>;
    // Each chunk's counts, then where its next key goes.
    std::vector<Counts> next(RangeCount(size, chunk));
    InParallelRanges(size, chunk, [&](size_t range, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            ++next[range][sorter.firstRank(quint32(i))];
    });
    // The parts in rank order, each part's keys in chunk order.
    std::array<size_t, 257> partStart{};
    size_t at = 0;
    for (size_t rank = 0; rank < 256; ++rank) {
        partStart[rank] = at;
        for (Counts& counts : next)
            at += std::exchange(counts[rank], at);
    }
    partStart[256] = size;
    InParallelRanges(size, chunk, [&](size_t range, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            const SortKey key = sorter.key(quint32(i), 0);
            keys[next[range][key.character(0)]++] = key;
        }
    });
    std::vector<std::pair<SortKey*, SortKey*>> parts;
    for (size_t rank = 0; rank < 256; ++rank) {
        if (partStart[rank + 1] - partStart[rank] > 1)
            parts.emplace_back(keys + partStart[rank], keys + partStart[rank + 1]);
    }
    // The largest first, so that no thread starts a large part when the others are done; a
    // list whose every line starts alike is one part, spread on several threads again.
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return a.second - a.first > b.second - b.first; });
    const bool onePart = parts.size() == 1;
    InParallel(parts.size(),
               [&](size_t i) { sorter.sort(parts[i].first, parts[i].second, 0, 1, onePart); });
}

std::vector<quint32> sortedRecords(const QByteArray& file, qsizetype count, bool sortByNumber)
{
    const Sorter sorter(file.constData(), sortByNumber ? kByNumber : kByName);
    // Left unset until the keys are made, so that the memory is first touched by the
    // threads that make them and not cleared beforehand by this one. Not in huge pages:
    // threads writing all over a new region at once stall on each huge page's first touch,
    // so that a million keys were made in 22 ms where they take 4 ms in small pages.
    const size_t size = size_t(count);
    const std::unique_ptr<SortKey[]> keys(new SortKey[size]);
    if (count >= kParallelKeys) {
        sortManyKeys(sorter, keys.get(), size);
    } else {
        for (size_t i = 0; i < size; ++i)
            keys[i] = sorter.key(quint32(i), 0);
        sorter.sort(keys.get(), keys.get() + size, 0, 0);
    }
    std::vector<quint32> records(size);
    InParallelRanges(size, size_t(kParallelKeys), [&](size_t, size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            records[i] = keys[i].record();
    });
    return records;
}

} // namespace

PhoneListIndex::PhoneListIndex(QByteArray fileBytes, bool sortByNumber)
    : m_file(std::move(fileBytes)), m_sortByNumber(sortByNumber)
{
    // A file of more records than a 32-bit number counts would not fit in memory anyway.
    const qsizetype count =
        std::min<qsizetype>(m_file.size() / kPhoneRecordSize, std::numeric_limits<quint32>::max());
    m_file.truncate(count * kPhoneRecordSize);
    m_order = sortedRecords(m_file, count, sortByNumber);
}

QByteArrayView PhoneListIndex::record(qsizetype row) const
{
    return QByteArrayView(m_file).sliced(filePosition(row) * kPhoneRecordSize, kPhoneRecordSize);
}

QString PhoneListIndex::line(qsizetype row) const
{
    const QByteArrayView bytes = record(row);
    const QByteArrayView name = bytes.first(kNameWidth);
    const QByteArrayView number = bytes.sliced(kNameWidth);
    char text[kPhoneListLineLength];
    const QByteArrayView first = m_sortByNumber ? number : name;
    const QByteArrayView second = m_sortByNumber ? name : number;
    std::copy(first.begin(), first.end(), text);
    text[first.size()] = '\t';
    std::copy(second.begin(), second.end(), text + first.size() + 1);
    return fromAnsi(QByteArrayView(text, kPhoneListLineLength));
}

std::vector<quint32> PhoneListIndex::rowsFound(const PhoneListSearch& search,
                                               const std::vector<quint32>* among) const
{
    const size_t count = m_order.size();
    const auto found = [&](size_t record) {
        return search.finds(
            QByteArrayView(m_file.constData() + record * kPhoneRecordSize, kPhoneRecordSize));
    };
    std::vector<quint32> rows;
    // A few rows are looked at where they lie; many, or all, in file order, which reads the
    // file's bytes straight through instead of jumping about in it, and the finds are then
    // taken in the order of the lines.
    if (among && among->size() < count / 16) {
        for (const quint32 row : *among) {
            if (found(m_order[row]))
                rows.push_back(row);
        }
        return rows;
    }
    std::vector<bool> looked(count, !among);
    if (among) {
        for (const quint32 row : *among)
            looked[m_order[row]] = true;
    }
    std::vector<bool> foundRecords(count);
    for (size_t record = 0; record < count; ++record)
        foundRecords[record] = looked[record] && found(record);
    for (size_t row = 0; row < count; ++row) {
        if (foundRecords[m_order[row]])
            rows.push_back(quint32(row));
    }
    return rows;
}

PhoneEntry PhoneListIndex::entry(qsizetype row) const
{
    return DecodePhoneEntry(record(row));
}

FileResult FillPhoneList(bool sortByNumber, PhoneListIndex& list)
{
    QByteArray bytes;
    const FileResult read = ReadWholeFile(PhoneListPath(), bytes);
    list = PhoneListIndex(std::move(bytes), sortByNumber);
    return read;
}

namespace {

// Which file a path names, and its state: every write of the phone list puts a new file in
// its place, and any other change moves its times or size.
struct FileState
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool exists = false;

    static FileState of(const QString& path)
    {
        struct stat status;
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return {};
        return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, true};
    }
    bool sameAs(const FileState& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists && other.exists && device == other.device && inode == other.inode &&
               size == other.size && same(modified, other.modified) && same(changed, other.changed);
    }
};

} // namespace

struct PhoneListReadAhead::Read
{
    QString path;
    FileState state; // before the reading: a change during it shows at take()
    PhoneListIndex list;
    bool whole = false; // the file was there and read to its end
};

PhoneListReadAhead::PhoneListReadAhead()
{
    try {
        m_read = std::async(std::launch::async, [] {
            auto read = std::make_unique<Read>();
            read->path = PhoneListPath();
            read->state = FileState::of(read->path);
            QByteArray bytes;
            if (!read->state.exists || read->state.size > kMostReadAheadBytes ||
                !ReadExistingFile(read->path, bytes))
                return read;
            read->list = PhoneListIndex(std::move(bytes), false);
            read->whole = true;
            return read;
        });
    } catch (const std::system_error&) {
        // No thread to be had: take() reads the list then.
    }
}

PhoneListReadAhead::~PhoneListReadAhead()
{
    wait();
}

void PhoneListReadAhead::wait() const
{
    if (m_read.valid())
        m_read.wait();
}

FileResult PhoneListReadAhead::take(bool sortByNumber, PhoneListIndex& list)
{
    if (m_read.valid()) {
        std::unique_ptr<Read> read = m_read.get();
        const QString path = PhoneListPath();
        if (read->whole && !sortByNumber && path == read->path &&
            FileState::of(path).sameAs(read->state)) {
            list = std::move(read->list);
            return FileResult::success();
        }
        read.reset(); // not held beside the list read again
    }
    return FillPhoneList(sortByNumber, list);
}

} // namespace vox
