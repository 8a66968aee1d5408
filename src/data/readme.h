#pragma once

#include "common/programfiles.h"

#include <QString>

// The read-me text "voxtal.txt": plain 8-bit ANSI text with CR LF line ends, shown in the
// read-me window and printed from it. The installer writes it as "VOXTAL.txt", so it is
// found without regard to letter case.
namespace vox {

inline const QString kReadMeFile = QStringLiteral("voxtal.txt");
// A read-me of this many bytes or more is not shown: the text box was made for less.
inline constexpr qint64 kReadMeLimit = 32000;

// What the user is told when the read-me cannot be opened, on showing and on printing.
inline const QString kReadMeNotFoundTitle = QStringLiteral("VOXTALLY");
inline const QString kReadMeNotFoundText = QStringLiteral("Voxtal.txt not found ");

// The path of the read-me in the working directory, else among an installed dialer's files;
// empty when there is none.
QString ReadMeFilePath(const ProgramFiles& files);

struct ReadMeText
{
    enum class Status
    {
        Loaded,   // `text` holds the whole file, line ends included
        NotFound, // there is no such file, or it cannot be opened
        TooLarge, // kReadMeLimit bytes or more: nothing is shown and nothing said
    };
    Status status = Status::NotFound;
    QString text;
};

ReadMeText ReadReadMe(const ProgramFiles& files);

} // namespace vox
