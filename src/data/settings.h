#pragma once

#include "common/fileresult.h"

#include <QDateTime>
#include <QString>

// The settings file "voxtal.ini": six lines, one value each, in a fixed order, CR LF line
// ends, Windows-1252 text. It has no sections and no keys. A text value that Windows-1252
// or the line form cannot carry (a folder named in another script, a line break, a double
// quote beside a comma) is written as a quoted UTF-8 item that older files never hold, so
// that every path comes back as it was saved.
namespace vox {

inline const QString kSettingsFile = QStringLiteral("voxtal.ini");
inline const QString kDefaultCardfileStamp = QStringLiteral("8/31/74 9:31:26 AM");
inline const QString kNoCardfile = QStringLiteral("_");

inline constexpr qint16 kListSourceCardfile = 1;
inline constexpr qint16 kListSourceManual = 2;

inline const QString kFirstRunTitle = QStringLiteral("VOXTALLY SETUP");
inline const QString kFirstRunText = QStringLiteral(
    "The default Communications port is COM2, if you receive an unable to open port message, "
    "see COM PORT under HELP CONTENTS.  ");

struct Settings
{
    qint16 ListSource = kListSourceManual;
    QString SavedCardfileStamp = kDefaultCardfileStamp;
    QString CardfilePath = kNoCardfile;
    QString CardfileName;
    qint16 CommPort = 2;
    QString DialPrefix;
    friend bool operator==(const Settings&, const Settings&) = default;
};

struct SettingsReadResult
{
    bool usedDefaults = false;     // the file was missing or could not be read to the end
    bool showFirstRunHint = false; // ... and there is no phone list file either
};

// Fills `settings` from the file, or sets the defaults where the file cannot be read;
// `settings` keeps what it held for the values the file does not reach. Never writes.
SettingsReadResult ReadSettings(Settings& settings);

// The same from the file's bytes, for the reader's own tests and the fuzzer.
bool ParseSettings(QByteArrayView bytes, Settings& settings);

// The stamp text of a file's modification time in the fixed form "8/31/74 9:31:26 AM"
// (never the locale's); empty when the file does not exist.
QString FileStamp(const QString& path);
QString StampText(const QDateTime& time);

// Writes the six lines. Line 2 is the stamp of the file `CardfilePath` now; when that has
// no stamp, the one the previous save of this run took (`lastStamp`, updated here). The
// file is replaced as a whole.
FileResult SaveSettings(const Settings& settings, QString& lastStamp);

// The six lines as they are written.
QByteArray SettingsFileBytes(const Settings& settings, const QString& stamp);

} // namespace vox
