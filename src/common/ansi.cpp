#include "common/ansi.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace vox {
namespace {

// Windows-1252 0x80-0x9F; 0 marks the undefined bytes, which keep their C1 code point.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t decodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t mapped = kHighBlock[b - 0x80];
        return mapped ? mapped : char16_t(b);
    }
    return char16_t(b);
}

// The byte that holds `c`; -1 when Windows-1252 has none.
int ansiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    if (c <= 0x9F) // an undefined byte that was decoded to its C1 code point
        return kHighBlock[c - 0x80] == 0 ? int(c) : -1;
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == c)
            return int(0x80 + i);
    }
    return -1;
}

struct NearestForm
{
    char32_t from;
    char16_t to;
};

// Letters that have no decomposition, and punctuation that decomposes to nothing Windows-1252
// holds, with the look-alike that stands in for them; in code point order. Everything else
// comes from the Unicode decompositions.
constexpr NearestForm kNearestForms[] = {
    {0x0110, u'D'}, {0x0111, u'd'},  {0x0126, u'H'},  {0x0127, u'h'},      {0x0131, u'i'},
    {0x0138, u'k'}, {0x0141, u'L'},  {0x0142, u'l'},  {0x014A, u'N'},      {0x014B, u'n'},
    {0x0166, u'T'}, {0x0167, u't'},  {0x0180, u'b'},  {0x0181, u'B'},      {0x018A, u'D'},
    {0x018F, u'E'}, {0x0197, u'I'},  {0x01B5, u'Z'},  {0x01B6, u'z'},      {0x0237, u'j'},
    {0x0253, u'b'}, {0x0257, u'd'},  {0x0259, u'e'},  {0x0268, u'i'},      {0x02B9, u'\''},
    {0x02BA, u'"'}, {0x02BB, u'\''}, {0x02BC, u'\''}, {0x02BD, u'\''},     {0x02C8, u'\''},
    {0x2010, u'-'}, {0x2011, u'-'},  {0x2012, u'-'},  {0x2015, u'\u2014'}, {0x201B, u'\''},
    {0x201F, u'"'}, {0x2032, u'\''}, {0x2033, u'"'},  {0x2035, u'\''},     {0x2036, u'"'},
    {0x2043, u'-'}, {0x2044, u'/'},  {0x2212, u'-'},  {0x2215, u'/'},      {0x2216, u'\\'},
    {0x2217, u'*'}, {0x2223, u'|'},  {0x275B, u'\''}, {0x275C, u'\''},     {0x275D, u'"'},
    {0x275E, u'"'}, {0x301D, u'"'},  {0x301E, u'"'},  {0x301F, u'"'},
};

static_assert(std::is_sorted(std::begin(kNearestForms), std::end(kNearestForms),
                             [](const NearestForm& a, const NearestForm& b) {
                                 return a.from < b.from;
                             }));

std::optional<QChar> tableForm(char32_t c)
{
    const auto* end = std::end(kNearestForms);
    const auto* found =
        std::lower_bound(std::begin(kNearestForms), end, c,
                         [](const NearestForm& f, char32_t v) { return f.from < v; });
    if (found == end || found->from != c)
        return std::nullopt;
    return QChar(found->to);
}

QString ofCodePoint(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// A compatibility decomposition (letters, then their marks) in the form Windows-1252 holds:
// each letter keeps the marks that still compose to a held character, the others are
// dropped. Empty when a letter of it has no held form.
QString heldForm(const QString& decomposed)
{
    QString result;
    QString cluster; // a letter and the marks kept with it, decomposed
    const auto flush = [&] {
        result += cluster.normalized(QString::NormalizationForm_C);
        cluster.clear();
    };
    for (const char32_t u : decomposed.toUcs4()) {
        if (QChar::isMark(u)) {
            const QString tried = cluster + ofCodePoint(u);
            if (!cluster.isEmpty() && isAnsiText(tried.normalized(QString::NormalizationForm_C)))
                cluster = tried;
            continue;
        }
        flush();
        if (isAnsi(u)) {
            cluster = ofCodePoint(u);
        } else if (const auto form = tableForm(u)) {
            cluster = *form;
        } else {
            return {};
        }
    }
    flush();
    return result;
}

} // namespace

QString fromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray toAnsi(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = ansiByte(text[i].unicode());
        bytes[i] = byte < 0 ? '?' : char(byte);
    }
    return bytes;
}

bool isAnsi(char32_t c)
{
    return ansiByte(c) >= 0;
}

bool isAnsiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isAnsi(c.unicode()); });
}

QString nearestAnsiForm(char32_t c)
{
    if (isAnsi(c))
        return ofCodePoint(c);
    if (const auto form = tableForm(c))
        return *form;
    const QString single = ofCodePoint(c);
    const QString decomposed = single.normalized(QString::NormalizationForm_KD);
    return decomposed == single ? QString() : heldForm(decomposed);
}

QString toNearestAnsi(QStringView text)
{
    // Held text has no combining marks, so composing it would change nothing.
    if (isAnsiText(text))
        return text.toString();
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QString result;
    result.reserve(composed.size());
    for (const char32_t c : composed.toUcs4())
        result += nearestAnsiForm(c);
    return result;
}

QString fixedText(QStringView text, int width)
{
    if (text.size() >= width)
        return text.left(width).toString();
    return text.toString() + QString(width - text.size(), QLatin1Char(' '));
}

QByteArray fixedField(QStringView text, int width)
{
    return toAnsi(fixedText(text, width));
}

QString trimTrailingSpaces(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end).toString();
}

} // namespace vox
