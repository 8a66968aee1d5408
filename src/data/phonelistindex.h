#pragma once

#include "common/fileresult.h"
#include "data/phonelist.h"
#include "data/phonelistsearch.h"

#include <QByteArray>
#include <QString>

#include <future>
#include <memory>
#include <vector>

// The phone list as the main window lists it: the file's bytes and the number of each record
// in the order of the list's lines. The lines stand as a sorted list box keeps them, in
// ascending order of their whole text compared without regard to letter case, lines of
// equal text in file order; each line is made only when it is asked for. A list of a million
// entries so costs little more than its file, and goes as two blocks of memory.
namespace vox {

class PhoneListIndex
{
public:
    PhoneListIndex() = default;
    // Every whole record of a phone list file's bytes, in the order of its PhoneListLine in
    // the form `sortByNumber` selects.
    PhoneListIndex(QByteArray fileBytes, bool sortByNumber);

    qsizetype count() const { return qsizetype(m_order.size()); }
    bool isEmpty() const { return m_order.empty(); }
    bool sortByNumber() const { return m_sortByNumber; }

    // The PhoneListLine of the entry at `row`.
    QString line(qsizetype row) const;
    PhoneEntry entry(qsizetype row) const;
    // Where the entry at `row` stands in the file: its record's number, from 0.
    qsizetype filePosition(qsizetype row) const { return qsizetype(m_order[size_t(row)]); }

    // The rows whose entry `search` finds, in ascending order: of every row, or only of
    // `among` (ascending rows) when it is given.
    std::vector<quint32> rowsFound(const PhoneListSearch& search,
                                   const std::vector<quint32>* among = nullptr) const;

private:
    QByteArrayView record(qsizetype row) const;

    QByteArray m_file;
    std::vector<quint32> m_order; // record numbers, in the order of the lines
    bool m_sortByNumber = false;
};

// FillPhoneList into an index: every record of "ADDRESS.lst" (created empty when missing),
// in the order of its line; after a failure, those that were read.
FileResult FillPhoneList(bool sortByNumber, PhoneListIndex& list);

// "ADDRESS.lst" read and sorted by name on another thread while the caller goes on: the
// dialer's start builds its window meanwhile. take() gives what was read when the file is
// still the one read and the list is wanted by name; otherwise it is FillPhoneList. A
// missing file is not created here (whether there is one decides the first start's hint),
// but by the FillPhoneList that take() then runs. Destroying it waits for the reading.
//
// A list larger than kMostReadAheadBytes is left to take(), to be read once the window is
// built: past about 200,000 entries, reading and sorting it beside the window's building
// slowed that building by more than it saved (measured at 250,000 and more).
inline constexpr qint64 kMostReadAheadBytes = qint64(8) << 20;

class PhoneListReadAhead
{
public:
    PhoneListReadAhead();
    ~PhoneListReadAhead();
    PhoneListReadAhead(const PhoneListReadAhead&) = delete;
    PhoneListReadAhead& operator=(const PhoneListReadAhead&) = delete;

    // The list FillPhoneList(sortByNumber, list) would give now. Only the first call can
    // take what was read ahead.
    FileResult take(bool sortByNumber, PhoneListIndex& list);
    // Until the reading ahead is done.
    void wait() const;

private:
    struct Read;
    std::future<std::unique_ptr<Read>> m_read;
};

} // namespace vox
