#pragma once

#include "common/fileresult.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The lines of the call log as the log windows list them, kept as the file's records and the
// form of each line's mark column, so a log of a million calls costs little more than its
// file and every line is built only when it is drawn.
//
// A line as loaded is the record's CallLogLine (72 characters, the record's mark last).
// Marking a line that does not end in "X" pads it with spaces to 75 characters and puts "X"
// at 76; unmarking one keeps its first 71 characters, so it ends in a space. Characters 1-68
// never change, and the last character is the mark that goes back into the file.
namespace vox {

class CallLogLines
{
public:
    CallLogLines() = default;
    // The lines of every whole record of a call log file's bytes, as loaded.
    explicit CallLogLines(QByteArray logBytes);

    qsizetype count() const { return qsizetype(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }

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
    void appendRecords(QByteArray& bytes) const;
    // Every line followed by carriage return and line feed: the viewer's text.
    QString text() const;

    // How many records at the start of "PHONE.LOG" the list stands for; records after them
    // were appended by calls saved since the list was loaded or last written.
    qsizetype listedRecords() const { return m_listedRecords; }
    void setListedRecords(qsizetype count) { m_listedRecords = count; }

private:
    enum class Form : quint8
    {
        AsLoaded,           // the record's CallLogLine
        MarkedAsLoaded,     // AsLoaded, three spaces, "X"
        Unmarked,           // the first 71 characters
        MarkedFromUnmarked, // Unmarked, four spaces, "X"
    };
    struct Line
    {
        quint32 recordIndex; // into m_file
        Form form;
    };

    QByteArrayView fileRecord(const Line& line) const;
    static char markOf(char loadedMark, Form form);

    QByteArray m_file; // the records as loaded, shared by copies of the list
    std::vector<Line> m_lines;
    qsizetype m_listedRecords = 0;
};

// Empties `lines` and loads one line a record of "PHONE.LOG" (created empty when missing).
// On a failure `lines` is left empty.
FileResult FillLogEditor(CallLogLines& lines);

// Replaces "PHONE.LOG" by one record a line, in list order, followed unchanged by the whole
// records that were appended to the file after the list's records (calls saved while the
// editor was open). On success the list stands for the file's first count() records; on a
// failure the file is as it was.
FileResult RewriteCallLog(CallLogLines& lines);

} // namespace vox
