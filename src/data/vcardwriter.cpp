#include "data/vcardwriter.h"

#include "common/ansi.h"
#include "common/recordfile.h"

namespace vox {
namespace {

constexpr qsizetype kFoldOctets = 75;
const QByteArray kLineEnd("\r\n");

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A content line, folded so that no line is longer than 75 octets: each continuation line
// starts with a space, and a fold never falls inside a character's UTF-8 bytes.
void appendFolded(QByteArray& out, QByteArrayView line)
{
    qsizetype room = kFoldOctets;
    while (line.size() > room) {
        qsizetype cut = room;
        while (cut > 1 && isContinuationByte(line[cut]))
            --cut;
        out.append(line.first(cut));
        out.append(kLineEnd);
        out.append(' ');
        line = line.sliced(cut);
        room = kFoldOctets - 1;
    }
    out.append(line);
    out.append(kLineEnd);
}

// RFC 6350's escapes of a text value: backslash, comma, semicolon and line breaks (a CR LF
// pair, or a CR or LF alone, is one break).
QString escaped(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u',' || c == u';') {
            result.append(u'\\');
            result.append(c);
        } else if (c == u'\r' || c == u'\n') {
            result.append(QStringLiteral("\\n"));
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}

void appendProperty(QByteArray& out, const char* header, QStringView value)
{
    appendFolded(out, QByteArray(header) + escaped(value).toUtf8());
}

} // namespace

QByteArray VCardText(const QList<PhoneEntry>& entries)
{
    QByteArray out;
    for (const PhoneEntry& entry : entries) {
        out.append("BEGIN:VCARD\r\nVERSION:4.0\r\n");
        appendProperty(out, "FN:", trimTrailingSpaces(entry.Name));
        const QString number = entry.Number.trimmed();
        if (!number.isEmpty())
            appendProperty(out, "TEL;VALUE=text:", number);
        out.append("END:VCARD\r\n");
    }
    return out;
}

FileResult ExportVCard(const QString& path, const QList<PhoneEntry>& entries)
{
    return WriteWholeFile(path, VCardText(entries));
}

} // namespace vox
