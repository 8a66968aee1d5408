#include "data/readme.h"

#include "common/ansi.h"

#include <QFile>

namespace vox {

QString ReadMeFilePath(const ProgramFiles& files)
{
    return files.find(kReadMeFile);
}

ReadMeText ReadReadMe(const ProgramFiles& files)
{
    ReadMeText result;
    const QString path = ReadMeFilePath(files);
    if (path.isEmpty())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // The size decides before anything is read, so a huge file costs nothing.
    if (file.size() >= kReadMeLimit) {
        result.status = ReadMeText::Status::TooLarge;
        return result;
    }
    const QByteArray bytes = file.read(kReadMeLimit);
    if (file.error() != QFileDevice::NoError)
        return result;
    if (bytes.size() >= kReadMeLimit) {
        result.status = ReadMeText::Status::TooLarge; // grew while it was being read
        return result;
    }
    result.status = ReadMeText::Status::Loaded;
    result.text = fromAnsi(bytes);
    return result;
}

} // namespace vox
