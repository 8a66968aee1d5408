#pragma once

#include "common/fileresult.h"

#include <QList>
#include <QString>
#include <QStringList>

// The phone list file "ADDRESS.lst": 41-byte records of a 25-character name and a
// 16-character number, Windows-1252, no header, in the order written. Every operation opens
// the file, works and closes it; a missing file is created empty by the first opening.
namespace vox {

inline constexpr int kNameWidth = 25;
inline constexpr int kNumberWidth = 16;
inline constexpr int kPhoneRecordSize = kNameWidth + kNumberWidth;
inline constexpr int kPhoneListLineLength = kNameWidth + 1 + kNumberWidth;
inline const QString kPhoneListFile = QStringLiteral("ADDRESS.lst");

// The phone list file every operation reads and writes: "ADDRESS.lst", or the file of that
// name in another letter case ("ADDRESS.LST" copied from DOS) when only that one exists.
QString PhoneListPath();

// One record. Read from the file, both fields hold all their characters, padding included;
// values longer than a field are cut and shorter ones padded when they are stored.
struct PhoneEntry
{
    QString Name;
    QString Number;
    friend bool operator==(const PhoneEntry&, const PhoneEntry&) = default;
};

QByteArray EncodePhoneEntry(const PhoneEntry& entry);
PhoneEntry DecodePhoneEntry(QByteArrayView record);
// The records of a whole phone list file.
QByteArray EncodePhoneEntries(const QList<PhoneEntry>& entries);
// The whole records of a file's bytes; a trailing partial record is not a record.
QList<PhoneEntry> DecodePhoneEntries(QByteArrayView bytes);

// What the name field takes of `text`, by whatever route it comes (typed, pasted, imported):
// a character Windows-1252 cannot hold becomes its nearest form (Ł → L), one without any is
// left out. A name is one line: tabs and line breaks become spaces, other control
// characters are left out.
QString PhoneNameText(QStringView text);

// The line of the main window's list: name, tab, number, or number first when sorted by
// number; 42 characters.
QString PhoneListLine(const PhoneEntry& entry, bool sortByNumber);
// The name and number parts of such a line (25 and 16 characters).
QString PhoneListLineName(const QString& line, bool sortByNumber);
QString PhoneListLineNumber(const QString& line, bool sortByNumber);

// Writes `entry` as the new last record (over a trailing partial record).
FileResult AppendPhoneEntry(const PhoneEntry& entry);

// Reads every record, in file order.
FileResult ReadPhoneEntries(QList<PhoneEntry>& entries);

// The PhoneListLines of every record, in file order, in the form `sortByNumber` selects;
// appended to `lines` (callers empty their list first).
FileResult FillPhoneList(bool sortByNumber, QStringList& lines);

// Removes every record whose 25-character name equals `key` (padding included). The file
// is replaced as a whole, so it is the old or the new list after any failure.
FileResult DeletePhoneEntries(const QString& key);

// Overwrites the first record whose name equals `key` by `name` and `number`; adds the
// entry at the end when no record has that name. The stored entry, as the file holds it (a
// character Windows-1252 cannot hold is "?" there), is returned in `stored`.
FileResult ReplacePhoneEntry(const QString& key, const QString& name, const QString& number,
                             PhoneEntry* stored = nullptr);

} // namespace vox
