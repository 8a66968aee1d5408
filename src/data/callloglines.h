#pragma once

#include "common/fileresult.h"
#include "data/calllog.h"
#include "data/calllogrecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The lines of the call log as the log windows list them, kept as the file's records (in
// memory, or read from the file as they are drawn: CallLogRecords) and the form of each
// line's mark column, so a log of a million calls costs little more than its file and every
// line is built only when it is drawn. Until a line is removed, line i is record i, and
// until a mark changes every line is as loaded: neither takes memory before then, and
// copies of a list share what they hold until one of them changes.
//
// A line as loaded is the record's CallLogLine (72 characters, the record's mark last).
// Marking a line that does not end in "X" pads it with spaces to 75 characters and puts "X"
// at 76; unmarking one keeps its first 71 characters, so it ends in a space. Characters 1-68
// never change, and the last character is the mark that goes back into the file.
namespace vox {

struct CallTotals;

class CallLogLines
{
public:
    CallLogLines() = default;
    // The lines of every whole record of a call log file's bytes, as loaded.
    explicit CallLogLines(QByteArray logBytes);
    // One line a record of `records`, as loaded.
    explicit CallLogLines(std::shared_ptr<const CallLogRecords> records);

    qsizetype count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    QString line(qsizetype index) const;
    // The last character of the line: the mark its record gets.
    char mark(qsizetype index) const;
    // The 57-byte record the line stands for: its record with the line's mark.
    QByteArray record(qsizetype index) const;

    // Marks a line that does not end in "X", unmarks one that does.
    void toggleMark(qsizetype index);
    // Removes the lines whose flag is set (`selected` has one flag a line); the others keep
    // their order.
    void removeLines(const std::vector<bool>& selected);

    // One record a line, in list order.
    QByteArray records() const;
    // Hands every line's record to `take`, in list order, as long runs of the loaded bytes
    // where records follow each other unchanged; stops when `take` returns false.
    bool forEachRecordRun(const std::function<bool(QByteArrayView)>& take) const;
    // Every line followed by carriage return and line feed: the viewer's text.
    QString text() const;

    // Waits until the list holds in memory the records it stands for, when they are being
    // copied from the file in the background (FillLogEditor); false when the file was cut
    // shorter or became unreadable before the copy was done.
    bool waitForRecords() const;

    // How many records at the start of "PHONE.LOG" the list stands for; records after them
    // were appended by calls saved since the list was loaded or last written.
    qsizetype listedRecords() const { return m_listedRecords; }

private:
    friend FileResult RewriteCallLog(CallLogLines& lines);
    friend FileResult StoreCallLogMarks(CallLogLines& lines);

    enum class Form : quint8
    {
        AsLoaded,           // the record's CallLogLine
        MarkedAsLoaded,     // AsLoaded, three spaces, "X"
        Unmarked,           // the first 71 characters
        MarkedFromUnmarked, // Unmarked, four spaces, "X"
    };
    qsizetype recordOf(qsizetype index) const;
    Form form(qsizetype index) const;
    Form storedForm(qsizetype index) const; // the form whose mark the file holds
    void setForms(qsizetype index, Form form, Form stored);
    using RecordBytes = std::array<char, kCallRecordSize>;
    RecordBytes fileRecord(qsizetype index) const;
    static char markOf(char loadedMark, Form form);
    char storedMark(qsizetype index) const;
    // The record of line `index` as the file holds it since the list was loaded or stored.
    QByteArray storedRecord(qsizetype index) const;
    void noteMarkChange(qsizetype index, bool wasStored);
    // After the file took the marks of every line, or of line `index`.
    void marksStored();
    void markStored(qsizetype index);

    std::shared_ptr<const CallLogRecords> m_file; // the records as loaded
    qsizetype m_count = 0;
    QList<quint32> m_records; // of each line, once a line was removed
    QByteArray m_forms;       // of each line, its form and stored form, once a mark changed
    qsizetype m_listedRecords = 0;
    // The lines whose mark is not the one the file holds, and the one of them when it is
    // known to be the only one.
    qsizetype m_changedMarks = 0;
    qsizetype m_onlyChangedMark = -1;
};

// Empties `lines` and loads one line a record of "PHONE.LOG" (created empty when missing).
// On a failure `lines` is left empty. A large log is read into memory in the background
// while its lines are read from the file as they are drawn (see CallLogRecords); every
// write below waits for that copy, and fails, changing nothing, when another program cut
// the file shorter before the copy was done.
FileResult FillLogEditor(CallLogLines& lines);

// The same lines for reading only, with their totals: the file is read once, a block at a
// time, for the totals, and kept open for the lines, which are read from it as they are
// drawn (see CallLogRecords). On a failure `lines` and `totals` are left empty.
FileResult FillLogViewer(CallLogLines& lines, CallTotals& totals);

// Replaces "PHONE.LOG" by one record a line, in list order, followed unchanged by the whole
// records that were appended to the file after the list's records (calls saved while the
// editor was open). On success the list stands for the file's first count() records; on a
// failure the file is as it was. One pass: the records go from the list to the new file and
// the calls saved meanwhile from the old file to the new one, a block at a time.
FileResult RewriteCallLog(CallLogLines& lines);

// Stores the marks toggled since the list was loaded or last stored, with the file bytes
// RewriteCallLog would give. When the mark of a single line changed and the file still holds
// the list's records (none removed since, no partial record at the end, that line's record
// as the list last left it), only its mark byte is written, in place, and flushed to the
// disk: one byte can't be torn and needs no room. Anything else goes through RewriteCallLog.
// On a failure the file is as it was.
FileResult StoreCallLogMarks(CallLogLines& lines);

} // namespace vox
