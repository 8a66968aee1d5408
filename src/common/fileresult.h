#pragma once

#include <QString>

class QFileDevice;

namespace vox {

// The outcome of a file operation. The data layer returns these and never shows anything;
// the windows turn a failure into a stop-icon message box that names the file.
class FileResult
{
public:
    static FileResult success() { return {}; }
    static FileResult failure(const QString& fileName, const QString& reason);
    // The failure of a QFile or QSaveFile, with its errorString() as the reason.
    static FileResult failure(const QFileDevice& file);

    bool ok() const { return m_fileName.isEmpty(); }
    explicit operator bool() const { return ok(); }

    const QString& fileName() const { return m_fileName; }
    const QString& reason() const { return m_reason; }
    // The text of the message box: the file and the system's reason.
    QString message() const;

private:
    QString m_fileName;
    QString m_reason;
};

// The reason given for a name that stands for a pipe, a device or a folder instead of an
// ordinary file.
inline const QString kNotAFileReason = QStringLiteral("It is not an ordinary file.");

// Success when an ordinary file, a link to one, or nothing stands at `path`; otherwise a
// failure naming its file with kNotAFileReason. A pipe or a device would keep a read waiting
// for input that may never come, and take what is written to it as if it were stored.
FileResult OrdinaryFileOrNothing(const QString& path);

} // namespace vox
