// The Cardfile import through all three steps on arbitrary bytes, in a scratch working
// directory. It never crashes and never leaves "addr.tmp" or "addr.txt" behind, whether the
// file is imported or refused. Either the phone list is rebuilt as exactly the entries of
// the lines the import hands to the list, or it stays byte for byte as it was. Every name
// holds printable ASCII only, every number only digits, parentheses and hyphens.
#include "data/cardfile.h"
#include "data/phonelist.h"
#include "scratchdir.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace vox;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void writeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(bytes.data(), bytes.size()) == bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

bool onlyCharacters(const QString& field, bool (*allowed)(QChar))
{
    for (const QChar c : field) {
        if (!allowed(c))
            return false;
    }
    return true;
}

bool nameCharacter(QChar c)
{
    return c.unicode() >= 32 && c.unicode() <= 126;
}

bool numberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'(' || c == u')' || c == u'-' || c == u' ';
}

const QByteArray kOldList =
    EncodePhoneEntry({QStringLiteral("Typed by hand"), QStringLiteral("555-0199")}) + "partial";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterScratchDirectory();
    const QString path = QStringLiteral("input.crd");
    writeFile(path, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    writeFile(kPhoneListFile, kOldList);

    const bool byNumber = size > 0 && (data[0] & 1);
    const CardfileImportResult result = ImportCardfile(path, byNumber);

    check(!QFile::exists(kCardfileIndexFile) && !QFile::exists(kCardfileLinesFile));
    if (!result.importOk || !result.fileResult.ok()) {
        check(readFile(kPhoneListFile) == kOldList);
        check(!result.importOk && result.refusal && result.fileResult.ok());
        return 0;
    }
    QByteArray records;
    for (const QString& line : result.lines) {
        check(line.size() == kPhoneListLineLength);
        const PhoneEntry entry{PhoneListLineName(line, byNumber),
                               PhoneListLineNumber(line, byNumber)};
        check(onlyCharacters(entry.Name, nameCharacter));
        check(onlyCharacters(entry.Number, numberCharacter));
        records += EncodePhoneEntry(entry);
    }
    check(readFile(kPhoneListFile) == records);
    return 0;
}
