#pragma once

#include "common/fileresult.h"

#include <QString>
#include <QStringList>

#include <optional>

// Rebuilding the phone list from a Windows Cardfile data file (".crd").
//
// Only the index line of every card is read (the title on top of the card); the number at
// its end becomes the entry's number and the rest of the line its name. The import runs in
// three steps through two text files in the working directory, each step deleting the file
// it consumed:
//
//   ReadCardfile     the Cardfile's 40-byte index texts, raw, one a line  -> "addr.tmp"
//   CleanIndexLines  each text up to its terminator (or a "!")            -> "addr.txt"
//   BuildPhoneList   one entry for every line holding a digit             -> "ADDRESS.lst"
//
// Two layouts are read: "MGC" (a 5-byte header) and "RRG" (a 9-byte header), both followed
// by 52-byte index entries. Anything else, and any file of 64000 bytes or more, is refused
// before the phone list is touched. Nothing here shows anything: the results say what the
// windows must show.
namespace vox {

inline const QString kCardfileIndexFile = QStringLiteral("addr.tmp");
inline const QString kCardfileLinesFile = QStringLiteral("addr.txt");

// Files this large cannot be Cardfiles the index rules can read: a true index entry's card
// data offset would no longer have 0 in its upper half.
inline constexpr qint64 kCardfileSizeLimit = 64000;

inline const QString kCardfileFailureTitle = QStringLiteral("CARDFILE READ FAILURE");
inline const QString kCardfileTooLargeText = QStringLiteral("File too large");
inline const QString kCardfileForeignText = QStringLiteral("Not a Cardfile data file");
// Followed by the missing file's path.
inline const QString kCardfileMissingText = QStringLiteral("File not found: ");

// Why a Cardfile was not accepted: the stop-icon box the user is shown.
struct CardfileRefusal
{
    QString title;
    QString text;
    friend bool operator==(const CardfileRefusal&, const CardfileRefusal&) = default;
};

struct CardfileReadResult
{
    bool importOk = true;                   // accepted: CleanIndexLines and BuildPhoneList may run
    std::optional<CardfileRefusal> refusal; // refused for its size, its kind or its absence
    FileResult fileResult;                  // a file could not be read or written
};

struct CardfileImportResult
{
    bool importOk = true; // the Cardfile was accepted
    std::optional<CardfileRefusal> refusal;
    FileResult fileResult; // of the step that failed; "ADDRESS.lst" is then unchanged
    QStringList lines;     // the new list's PhoneListLines, in index order, for `ListNames`
};

// Step 1: copies the index texts of `cardfilePath` into "addr.tmp". A file that is refused
// or cannot be read leaves no "addr.tmp".
CardfileReadResult ReadCardfile(const QString& cardfilePath);

// Step 2: "addr.tmp" -> "addr.txt"; deletes "addr.tmp".
FileResult CleanIndexLines();

// Step 3: "addr.txt" -> "ADDRESS.lst", and the new list's lines in the form `sortByNumber`
// selects; deletes "addr.txt". The new list is written beside the old one and renamed over
// it when complete, so a failure leaves the old list as it was.
FileResult BuildPhoneList(bool sortByNumber, QStringList& lines);

// The three steps; stops after the first one that refuses or fails.
CardfileImportResult ImportCardfile(const QString& cardfilePath, bool sortByNumber);

} // namespace vox
