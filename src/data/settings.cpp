#include "data/settings.h"

#include "common/ansi.h"
#include "common/fileutil.h"
#include "common/recordfile.h"
#include "data/phonelist.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <limits>
#include <optional>

namespace vox {
namespace {

// A quoted item that opens with the UTF-8 byte-order mark holds UTF-8 text, with "%" and the
// bytes that would end the item or its line written as "%" and two hex digits. No value of
// an older file is quoted and opens with these three bytes ("ï»¿" in Windows-1252): the old
// program never quoted, and quoted values of earlier versions are paths from "/" or file
// names. So every older file reads as before.
constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");

QString decodeQuotedItem(QByteArrayView item)
{
    if (!item.startsWith(kUtf8Mark))
        return fromAnsi(item);
    // The mark has been taken off: a U+FEFF that follows is part of the value, which
    // QString::fromUtf8 would drop as a second mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArray::fromPercentEncoding(item.sliced(kUtf8Mark.size()).toByteArray()));
}

QByteArray utf8Item(const QString& text)
{
    static const QByteArray kAsTheyAre = [] {
        QByteArray bytes;
        for (int b = 0x20; b <= 0xFF; ++b) {
            if (b != '"' && b != '%' && b != 0x7F)
                bytes += char(b);
        }
        return bytes;
    }();
    return '"' + kUtf8Mark.toByteArray() + text.toUtf8().toPercentEncoding(kAsTheyAre) + '"';
}

// Reads the file as a stream of items, each ending at a line end or a comma. Spaces before
// an item are skipped; an item that begins with a double quote runs to the next double
// quote, and what follows it up to the item's end is dropped.
class ItemReader
{
public:
    explicit ItemReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }

    std::optional<QString> nextItem()
    {
        while (!atEnd() && m_bytes[m_pos] == ' ')
            ++m_pos;
        if (atEnd())
            return std::nullopt; // reading past the end of the file
        if (m_bytes[m_pos] == '"') {
            const qsizetype close = m_bytes.indexOf('"', m_pos + 1);
            const qsizetype end = close < 0 ? m_bytes.size() : close;
            const QByteArrayView item = m_bytes.sliced(m_pos + 1, end - m_pos - 1);
            m_pos = end < m_bytes.size() ? end + 1 : end;
            skipToItemEnd();
            return decodeQuotedItem(item);
        }
        const qsizetype start = m_pos;
        while (!atEnd() && !isItemEnd(m_bytes[m_pos]))
            ++m_pos;
        QByteArrayView item = m_bytes.sliced(start, m_pos - start);
        while (item.endsWith(' '))
            item.chop(1);
        consumeDelimiter();
        return fromAnsi(item);
    }

private:
    static bool isItemEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void skipToItemEnd()
    {
        while (!atEnd() && !isItemEnd(m_bytes[m_pos]))
            ++m_pos;
        consumeDelimiter();
    }

    // A comma, or one line end (CR LF, CR or LF).
    void consumeDelimiter()
    {
        if (atEnd())
            return;
        const char c = m_bytes[m_pos++];
        if (c == '\r' && !atEnd() && m_bytes[m_pos] == '\n')
            ++m_pos;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// A 16-bit integer item: optional sign and digits; an empty item is 0. Anything else, or a
// value outside 16 bits, fails the read.
std::optional<qint16> toInt16(const QString& item)
{
    if (item.isEmpty())
        return qint16(0);
    bool ok = false;
    const qlonglong value = item.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint16>::min() ||
        value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(value);
}

// The next item into `value`; false, and `value` as it was, when there is none.
bool readText(ItemReader& reader, QString& value)
{
    const std::optional<QString> item = reader.nextItem();
    if (item)
        value = *item;
    return item.has_value();
}

// The same for a 16-bit integer item, which also fails when it is not one.
bool readNumber(ItemReader& reader, qint16& value)
{
    const std::optional<QString> item = reader.nextItem();
    const std::optional<qint16> number = item ? toInt16(*item) : std::nullopt;
    if (number)
        value = *number;
    return number.has_value();
}

QByteArray integerLine(qint16 value)
{
    // " 2 " for 2; a negative number has its minus sign in place of the leading space.
    const QByteArray digits = QByteArray::number(value);
    return (value < 0 ? digits : QByteArray(" ") + digits) + ' ';
}

// A text value is written as it is, in Windows-1252. One the reader would take apart or
// trim (a comma in a Cardfile's folder name, spaces at either end, a double quote to open
// it) is written in double quotes, which the reader takes whole. What neither form carries
// (a character Windows-1252 cannot hold, a line break, a double quote in a value that needs
// quoting) is written as a UTF-8 item, so that every path comes back as it was.
QByteArray textLine(const QString& text)
{
    const bool fitsALine =
        isAnsiText(text) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'));
    const bool misread = text.contains(QLatin1Char(',')) || text.startsWith(QLatin1Char(' ')) ||
                         text.endsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('"'));
    if (fitsALine && !misread)
        return toAnsi(text);
    const QByteArray ansi = toAnsi(text);
    if (fitsALine && !text.contains(QLatin1Char('"')) && !ansi.startsWith(kUtf8Mark))
        return '"' + ansi + '"';
    return utf8Item(text);
}

void setDefaults(Settings& settings)
{
    settings.ListSource = kListSourceManual;
    settings.CommPort = 2;
    settings.SavedCardfileStamp = kDefaultCardfileStamp;
    settings.CardfilePath = kNoCardfile;
}

} // namespace

bool ParseSettings(QByteArrayView bytes, Settings& settings)
{
    ItemReader reader(bytes);
    if (reader.atEnd())
        return false;
    // A file of more than six items is read again from the seventh on; the later values win.
    while (!reader.atEnd()) {
        if (!readNumber(reader, settings.ListSource) ||
            !readText(reader, settings.SavedCardfileStamp) ||
            !readText(reader, settings.CardfilePath) || !readText(reader, settings.CardfileName) ||
            !readNumber(reader, settings.CommPort) || !readText(reader, settings.DialPrefix))
            return false;
    }
    return true;
}

SettingsReadResult ReadSettings(Settings& settings)
{
    SettingsReadResult result;
    QByteArray bytes;
    if (!ReadExistingFile(WorkingFileName(kSettingsFile), bytes) ||
        !ParseSettings(bytes, settings)) {
        result.usedDefaults = true;
        result.showFirstRunHint = !FileExists(PhoneListPath());
        setDefaults(settings);
    }
    return result;
}

QString StampText(const QDateTime& time)
{
    return QLocale::c().toString(time, QStringLiteral("M/d/yy h:mm:ss AP"));
}

QString FileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return StampText(info.lastModified());
}

QByteArray SettingsFileBytes(const Settings& settings, const QString& stamp)
{
    const QByteArray crlf("\r\n");
    return integerLine(settings.ListSource) + crlf + textLine(stamp) + crlf +
           textLine(settings.CardfilePath) + crlf + textLine(settings.CardfileName) + crlf +
           integerLine(settings.CommPort) + crlf + textLine(settings.DialPrefix) + crlf;
}

FileResult SaveSettings(const Settings& settings, QString& lastStamp)
{
    const QString stamp = FileStamp(settings.CardfilePath);
    if (!stamp.isEmpty())
        lastStamp = stamp;
    return WriteWholeFile(WorkingFileName(kSettingsFile), SettingsFileBytes(settings, lastStamp));
}

} // namespace vox
