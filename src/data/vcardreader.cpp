#include "data/vcardreader.h"

#include "common/ansi.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

namespace vox {
namespace {

constexpr qsizetype kBlockSize = 64 * 1024;
const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");

struct TypeName
{
    const char* name; // upper case
    PhoneType type;
};
// "iPhone" is how one exporter marks a mobile; the rest are the RFCs' own names.
constexpr std::array<TypeName, 16> kTypeNames{{
    {"VOICE", PhoneType::Voice},
    {"CELL", PhoneType::Cell},
    {"IPHONE", PhoneType::Cell},
    {"HOME", PhoneType::Home},
    {"WORK", PhoneType::Work},
    {"FAX", PhoneType::Fax},
    {"PAGER", PhoneType::Pager},
    {"TEXT", PhoneType::Text},
    {"VIDEO", PhoneType::Video},
    {"MSG", PhoneType::Message},
    {"CAR", PhoneType::Car},
    {"ISDN", PhoneType::Isdn},
    {"MODEM", PhoneType::Modem},
    {"BBS", PhoneType::Bbs},
    {"TEXTPHONE", PhoneType::Textphone},
    {"MAIN", PhoneType::Main},
}};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isBlankLine(QByteArrayView line)
{
    for (const char c : line) {
        if (!isBlank(c) && c != '\r')
            return false;
    }
    return true;
}

bool equalsNoCase(QByteArrayView text, QByteArrayView upper)
{
    return text.size() == upper.size() &&
           qstrnicmp(text.data(), text.size(), upper.data(), upper.size()) == 0;
}

// Where the property's name and parameters end: the first colon outside double quotes (4.0
// quotes parameter values), or the first colon at all when the quotes never close.
qsizetype headerEnd(QByteArrayView line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return line.indexOf(':');
}

// The parts of a property's header between semicolons outside double quotes.
QList<QByteArrayView> headerParts(QByteArrayView header)
{
    QList<QByteArrayView> parts;
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= header.size(); ++i) {
        if (i < header.size() && header[i] == '"')
            quoted = !quoted;
        else if (i == header.size() || (header[i] == ';' && !quoted)) {
            parts.append(header.sliced(start, i - start).trimmed());
            start = i + 1;
        }
    }
    return parts;
}

// 2.1 writes a quoted-printable value's soft line breaks as "=" at the end of a line; the
// parameter says so on the property's first line.
bool isQuotedPrintable(QByteArrayView line)
{
    static constexpr QByteArrayView kName("QUOTED-PRINTABLE");
    const qsizetype end = line.indexOf(':');
    for (qsizetype i = 0; i + kName.size() <= end; ++i) {
        if (qstrnicmp(line.data() + i, kName.size(), kName.data(), kName.size()) == 0)
            return true;
    }
    return false;
}

struct PropertyLine
{
    QByteArray name;       // upper case, without its group
    QByteArrayView params; // the header after the name, from its first semicolon
    QByteArrayView value;
};

bool splitProperty(QByteArrayView line, PropertyLine& property)
{
    const qsizetype end = headerEnd(line);
    if (end < 0)
        return false;
    const QByteArrayView header = line.first(end);
    const qsizetype semicolon = header.indexOf(';');
    QByteArrayView name = semicolon < 0 ? header : header.first(semicolon);
    if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
        name = name.sliced(dot + 1);
    name = name.trimmed();
    property.name.resize(name.size());
    std::transform(name.begin(), name.end(), property.name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    property.params = semicolon < 0 ? QByteArrayView() : header.sliced(semicolon + 1);
    property.value = line.sliced(end + 1);
    return !property.name.isEmpty();
}

struct Params
{
    QByteArray encoding; // upper case
    QByteArray charset;  // upper case
    bool uriValue = false;
    PhoneTypes types;
    int preference = 0;
};

QByteArray unquoted(QByteArrayView value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.sliced(1, value.size() - 2);
    return value.toByteArray();
}

void addTypes(Params& params, QByteArrayView list)
{
    for (const QByteArray& item : unquoted(list).split(',')) {
        const QByteArray type = item.trimmed().toUpper();
        if (type == "PREF") {
            params.preference = params.preference == 0 ? 1 : params.preference;
            continue;
        }
        for (const TypeName& known : kTypeNames) {
            if (type == known.name)
                params.types |= known.type;
        }
    }
}

bool isEncodingName(const QByteArray& upper)
{
    return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "B" || upper == "8BIT" ||
           upper == "7BIT";
}

Params parseParams(QByteArrayView header)
{
    Params params;
    if (header.isEmpty())
        return params;
    for (const QByteArrayView part : headerParts(header)) {
        const qsizetype equals = part.indexOf('=');
        if (equals < 0) {
            // 2.1's bare parameters: an encoding or a type.
            const QByteArray bare = part.toByteArray().toUpper();
            if (isEncodingName(bare))
                params.encoding = bare;
            else
                addTypes(params, part);
            continue;
        }
        const QByteArray key = part.first(equals).trimmed().toByteArray().toUpper();
        const QByteArrayView value = part.sliced(equals + 1);
        if (key == "ENCODING")
            params.encoding = unquoted(value).toUpper();
        else if (key == "CHARSET")
            params.charset = unquoted(value).toUpper();
        else if (key == "VALUE")
            params.uriValue = unquoted(value).toUpper() == "URI";
        else if (key == "TYPE")
            addTypes(params, value);
        else if (key == "PREF") {
            bool ok = false;
            const int preference = unquoted(value).toInt(&ok);
            params.preference = ok ? qBound(1, preference, 100) : 1;
        }
    }
    return params;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=XX" is the byte XX and a last "=" a soft line break the file ended after; any other
// "=" stays as it is.
QByteArray decodeQuotedPrintable(QByteArrayView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 1 == text.size())
            break;
        if (text[i] == '=' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            bytes.append(char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            bytes.append(text[i]);
        }
    }
    return bytes;
}

// Without a charset, or with one Qt does not know: UTF-8 when the bytes are UTF-8, else
// Windows-1252, which is what the older exporters that leave the charset out write.
QString utf8OrAnsi(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromAnsi(bytes) : text;
}

// ISO-8859-1 and ASCII labels are read as Windows-1252, as browsers read them: exporters
// that say Latin-1 write the Windows characters of 0x80-0x9F (the euro sign) all the same.
QString decodeCharset(QByteArrayView bytes, const QByteArray& charset)
{
    if (charset.isEmpty())
        return utf8OrAnsi(bytes);
    if (charset == "UTF-8" || charset == "UTF8")
        return QString::fromUtf8(bytes);
    for (const char* ansi :
         {"ISO-8859-1", "ISO8859-1", "LATIN1", "US-ASCII", "ASCII", "WINDOWS-1252", "CP1252"}) {
        if (charset == ansi)
            return fromAnsi(bytes);
    }
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return utf8OrAnsi(bytes);
    return decoder.decode(bytes);
}

// The backslash escapes of text values: \n (or \N) is a line break, \, \; and \\ the
// character itself; any other backslash is kept.
QString unescape(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            result.append(c);
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'n' || next == u'N')
            result.append(u'\n');
        else if (next == u',' || next == u';' || next == u'\\')
            result.append(next);
        else {
            result.append(c);
            result.append(next);
        }
        ++i;
    }
    return result;
}

// The parts of a structured value (N, ORG) between semicolons that no backslash escapes.
QList<QByteArrayView> valueParts(QByteArrayView value)
{
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\')
            ++i;
        else if (value[i] == ';') {
            parts.append(value.sliced(start, i - start));
            start = i + 1;
        }
    }
    parts.append(value.sliced(start));
    return parts;
}

bool isBase64(const Params& params)
{
    return params.encoding == "BASE64" || params.encoding == "B";
}

// The text of one value or part of a value: its transfer encoding undone, its characters
// decoded and its escapes read.
QString decodeText(QByteArrayView raw, const Params& params)
{
    if (params.encoding == "QUOTED-PRINTABLE")
        return unescape(decodeCharset(decodeQuotedPrintable(raw), params.charset));
    return unescape(decodeCharset(raw, params.charset));
}

QStringList decodeParts(QByteArrayView value, const Params& params)
{
    QByteArray decoded;
    if (isBase64(params)) {
        decoded = QByteArray::fromBase64(value.toByteArray());
        value = decoded;
    }
    Params plain = params;
    if (isBase64(params))
        plain.encoding.clear();
    QStringList parts;
    for (const QByteArrayView part : valueParts(value))
        parts.append(decodeText(part, plain));
    return parts;
}

QString decodeSingle(QByteArrayView value, const Params& params)
{
    if (!isBase64(params))
        return decodeText(value, params);
    Params plain = params;
    plain.encoding.clear();
    return decodeText(QByteArray::fromBase64(value.toByteArray()), plain);
}

QString percentDecoded(QStringView text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

bool hasUriScheme(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || !text[0].isLetter())
        return false;
    for (const QChar c : text.first(colon)) {
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

// A tel: URI's number and "ext" parameter (RFC 3966); its other parameters are left out.
void readTelUri(QStringView uri, ContactPhone& phone)
{
    const QList<QStringView> parts = uri.split(u';');
    phone.number = percentDecoded(parts.front()).trimmed();
    for (const QStringView part : parts.sliced(1)) {
        if (part.startsWith(u"ext=", Qt::CaseInsensitive))
            phone.extension = percentDecoded(part.sliced(4)).trimmed();
    }
}

QString joinedNonEmpty(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            kept.append(trimmed);
    }
    return kept.join(u' ');
}

// N's parts are family, given, additional, prefix and suffix: read as a name they go
// prefix, given, additional, family, suffix.
QString nameOfParts(const QStringList& parts)
{
    QStringList ordered;
    for (const int index : {3, 1, 2, 0, 4}) {
        if (index < parts.size())
            ordered.append(parts[index]);
    }
    return joinedNonEmpty(ordered);
}

QString firstNonEmpty(const QStringList& parts)
{
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            return part.trimmed();
    }
    return {};
}

} // namespace

QStringList PhoneTypeNames(PhoneTypes types)
{
    QStringList names;
    PhoneTypes named;
    for (const TypeName& known : kTypeNames) {
        if (types.testFlag(known.type) && !named.testFlag(known.type))
            names.append(QString::fromLatin1(known.name).toLower());
        named |= known.type;
    }
    return names;
}

// The input as logical lines: a physical line with its continuation lines, which are the
// folded lines that start with a space or tab and, for a quoted-printable value, the lines
// after a soft line break. A logical line keeps at most kMaxPropertyBytes; the rest of it is
// read and dropped, so no line, however long, is held whole.
class VCardReader::Lines
{
public:
    explicit Lines(QIODevice& device) : m_device(device) {}

    // False at the end of the input. `cut` tells that bytes were dropped.
    bool next(QByteArray& line, bool& cut)
    {
        line.resize(0); // keeps the buffer for the next line
        cut = false;
        char last = 0;
        if (!appendPhysical(line, cut, last))
            return false;
        if (m_first) {
            m_first = false;
            if (line.startsWith(kUtf8ByteOrderMark))
                line.remove(0, kUtf8ByteOrderMark.size());
        }
        const bool quotedPrintable = isQuotedPrintable(line);
        for (;;) {
            const int c = peek();
            if (c == ' ' || c == '\t') {
                ++m_pos;
                appendPhysical(line, cut, last);
            } else if (quotedPrintable && last == '=' && c >= 0) {
                if (!cut)
                    line.chop(1);
                appendPhysical(line, cut, last);
            } else {
                return true;
            }
        }
    }

    bool failed() const { return m_failed; }

private:
    bool fill()
    {
        m_pos = 0;
        m_buffer.resize(kBlockSize);
        const qint64 read = m_atEnd ? 0 : m_device.read(m_buffer.data(), kBlockSize);
        if (read <= 0) {
            m_failed = m_failed || read < 0;
            m_atEnd = true;
            m_buffer.clear();
            return false;
        }
        m_buffer.resize(read);
        return true;
    }

    int peek()
    {
        if (m_pos == m_buffer.size() && !fill())
            return -1;
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }

    // Appends one physical line without its line end (LF or CR LF), as much of it as there is
    // room for. `last` gets the line's last byte before its line end (0 for an empty line).
    // False, with nothing appended, at the end of the input.
    bool appendPhysical(QByteArray& line, bool& cut, char& last)
    {
        if (peek() < 0)
            return false;
        char lastTwo[2] = {0, 0};
        qsizetype length = 0;
        qsizetype kept = 0;
        for (;;) {
            const char* begin = m_buffer.constData() + m_pos;
            const qsizetype available = m_buffer.size() - m_pos;
            const auto* newline =
                static_cast<const char*>(std::memchr(begin, '\n', size_t(available)));
            const qsizetype chunk = newline ? newline - begin : available;
            const qsizetype room = std::max<qsizetype>(0, kMaxPropertyBytes - line.size());
            const qsizetype taken = std::min(chunk, room);
            line.append(begin, taken);
            kept += taken;
            cut = cut || taken < chunk;
            if (chunk >= 2) {
                lastTwo[0] = begin[chunk - 2];
                lastTwo[1] = begin[chunk - 1];
            } else if (chunk == 1) {
                lastTwo[0] = lastTwo[1];
                lastTwo[1] = begin[0];
            }
            length += chunk;
            m_pos += newline ? chunk + 1 : chunk;
            if (newline || !fill())
                break;
        }
        last = lastTwo[1];
        if (last == '\r') {
            last = length >= 2 ? lastTwo[0] : 0;
            if (kept == length)
                line.chop(1);
        }
        return true;
    }

    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_first = true;
};

// The name candidates and numbers of the card being read.
class VCardReader::CardBuilder
{
public:
    explicit CardBuilder(VCardReadCounts& counts) : m_counts(counts) {}

    void add(const PropertyLine& property)
    {
        if (property.name == "FN") {
            if (m_fullName.trimmed().isEmpty())
                m_fullName = decodeSingle(property.value, parseParams(property.params));
        } else if (property.name == "N") {
            if (m_structuredName.isEmpty())
                m_structuredName =
                    nameOfParts(decodeParts(property.value, parseParams(property.params)));
        } else if (property.name == "ORG") {
            if (m_organisation.isEmpty())
                m_organisation =
                    firstNonEmpty(decodeParts(property.value, parseParams(property.params)));
        } else if (property.name == "TEL") {
            addPhone(property);
        }
    }

    Contact contact(bool complete)
    {
        Contact contact;
        if (!m_fullName.trimmed().isEmpty())
            contact.name = m_fullName;
        else if (!m_structuredName.isEmpty())
            contact.name = m_structuredName;
        else
            contact.name = m_organisation;
        contact.phones = std::move(m_phones);
        contact.complete = complete;
        return contact;
    }

private:
    void addPhone(const PropertyLine& property)
    {
        const Params params = parseParams(property.params);
        const QString text = decodeSingle(property.value, params).trimmed();
        ContactPhone phone;
        if (text.startsWith(u"tel:", Qt::CaseInsensitive)) {
            readTelUri(QStringView(text).sliced(4), phone);
        } else if (params.uriValue && hasUriScheme(text)) {
            ++m_counts.otherAddresses;
            return;
        } else {
            phone.number = text;
        }
        if (phone.number.isEmpty())
            return;
        if (m_phones.size() >= kMaxPhonesPerCard) {
            ++m_counts.numbersOverLimit;
            return;
        }
        phone.types = params.types;
        phone.preference = params.preference;
        m_phones.append(std::move(phone));
    }

    VCardReadCounts& m_counts;
    QString m_fullName;
    QString m_structuredName;
    QString m_organisation;
    QList<ContactPhone> m_phones;
};

VCardReader::VCardReader(QIODevice& device) : m_lines(std::make_unique<Lines>(device)) {}

VCardReader::~VCardReader() = default;

const VCardReadCounts& VCardReader::counts() const
{
    return m_counts;
}

bool VCardReader::deviceFailed() const
{
    return m_lines->failed();
}

namespace {

bool isCardLine(const PropertyLine& property, QByteArrayView keyword)
{
    return property.name == keyword && equalsNoCase(property.value.trimmed(), "VCARD");
}

bool isInteresting(const QByteArray& name)
{
    return name == "FN" || name == "N" || name == "ORG" || name == "TEL";
}

} // namespace

bool VCardReader::findBegin()
{
    QByteArray& line = m_line;
    bool cut = false;
    PropertyLine property;
    while (m_lines->next(line, cut)) {
        if (splitProperty(line, property) && isCardLine(property, "BEGIN"))
            return true;
    }
    return false;
}

bool VCardReader::readNext(Contact& contact)
{
    if (!m_beginRead && !findBegin())
        return false;
    m_beginRead = false;
    ++m_counts.cards;
    CardBuilder card(m_counts);
    QByteArray& line = m_line;
    bool cut = false;
    PropertyLine property;
    while (m_lines->next(line, cut)) {
        if (!splitProperty(line, property)) {
            if (!isBlankLine(line))
                ++m_counts.skippedLines;
            continue;
        }
        if (isCardLine(property, "END")) {
            contact = card.contact(true);
            return true;
        }
        if (isCardLine(property, "BEGIN")) {
            m_beginRead = true;
            break;
        }
        if (!isInteresting(property.name))
            continue;
        if (cut)
            ++m_counts.overlongProperties;
        else
            card.add(property);
    }
    ++m_counts.cutCards;
    contact = card.contact(false);
    return true;
}

VCardFile ReadVCardFile(const QString& path)
{
    VCardFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.fileResult = FileResult::failure(file);
        return result;
    }
    VCardReader reader(file);
    Contact contact;
    while (reader.readNext(contact)) {
        if (result.contacts.size() < kMaxContactsPerFile)
            result.contacts.append(std::move(contact));
        else
            ++result.counts.cardsOverLimit;
    }
    const qsizetype overLimit = result.counts.cardsOverLimit;
    result.counts = reader.counts();
    result.counts.cardsOverLimit = overLimit;
    if (reader.deviceFailed())
        result.fileResult = FileResult::failure(file);
    return result;
}

} // namespace vox
