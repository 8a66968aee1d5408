// The Cardfile import through all three steps on arbitrary bytes, in a scratch working
// directory: it never crashes, leaves no intermediate file, and either rebuilds the phone
// list or leaves it as it was.
#include "data/cardfile.h"
#include "data/phonelist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir& scratch()
{
    // /dev/shm keeps a million runs off the disk where it exists.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/voxtal-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/voxtal-fuzz-XXXXXX"));
    static const bool entered = QDir::setCurrent(dir.path());
    if (!entered)
        std::abort();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    scratch();
    const QString path = QStringLiteral("input.crd");
    QFile input(path);
    if (!input.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    input.write(reinterpret_cast<const char*>(data), qint64(size));
    input.close();

    QFile::remove(vox::kPhoneListFile);
    const bool byNumber = size > 0 && (data[0] & 1);
    const vox::CardfileImportResult result = vox::ImportCardfile(path, byNumber);
    if (QFile::exists(vox::kCardfileLinesFile))
        std::abort();
    if (result.ImportOk && result.fileResult.ok()) {
        QStringList stored;
        vox::FillPhoneList(byNumber, stored);
        if (stored != result.lines)
            std::abort();
    }
    QFile::remove(vox::kCardfileIndexFile);
    return 0;
}
