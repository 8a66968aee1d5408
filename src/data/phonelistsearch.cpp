#include "data/phonelistsearch.h"

#include "common/ansi.h"
#include "data/phonelist.h"

#include <QList>

#include <algorithm>
#include <array>
#include <string_view>

namespace vox {
namespace {

// No byte folds to more characters than this (ß to "ss" is the longest).
constexpr int kMostFolded = 3;

// The folded characters of all 256 bytes, each with its code (its place in the sorted
// alphabet, from 1), and the codes each byte folds to.
class FoldTable
{
public:
    FoldTable()
    {
        std::array<QList<uint>, 256> folded;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            folded[size_t(b)] = FoldedForSearch(fromAnsi(QByteArrayView(&byte, 1))).toUcs4();
            m_alphabet += folded[size_t(b)];
        }
        std::sort(m_alphabet.begin(), m_alphabet.end());
        m_alphabet.erase(std::unique(m_alphabet.begin(), m_alphabet.end()), m_alphabet.end());
        // Every byte folds to at least one of 256 or fewer distinct characters, less the
        // many that fold alike: the codes fit a byte, and none is 0.
        Q_ASSERT(m_alphabet.size() < 256);
        for (size_t b = 0; b < 256; ++b) {
            Q_ASSERT(folded[b].size() <= kMostFolded);
            m_lengths[b] = quint8(std::min<qsizetype>(folded[b].size(), kMostFolded));
            for (int i = 0; i < m_lengths[b]; ++i)
                m_codes[b][size_t(i)] = code(folded[b][i]);
            if (m_lengths[b] == 1)
                m_single[b] = m_codes[b][0];
            else
                m_unevenCodes.append(m_codes[b].data(), m_lengths[b]);
            m_anyFoldsToNothing = m_anyFoldsToNothing || m_lengths[b] == 0;
        }
    }

    // Whether text of these codes can be found byte against code: only a byte that folds to
    // more codes than one (ß: ss) or to none shifts the codes from the bytes, and the text
    // could only be found across it when it holds one of its codes.
    bool foundByteByByte(QByteArrayView codes) const
    {
        return !m_anyFoldsToNothing && std::none_of(codes.begin(), codes.end(), [this](char c) {
            return m_unevenCodes.contains(c);
        });
    }

    // The code of a byte that folds to one, else 0.
    char single(char byte) const { return m_single[static_cast<unsigned char>(byte)]; }

    // 0 for a character that no byte folds to.
    char code(char32_t folded) const
    {
        const auto at = std::lower_bound(m_alphabet.begin(), m_alphabet.end(), uint(folded));
        return at != m_alphabet.end() && *at == uint(folded) ? char(at - m_alphabet.begin() + 1)
                                                             : 0;
    }

    // The codes of `bytes` into `out`, which has room for kMostFolded a byte; their number.
    qsizetype fold(QByteArrayView bytes, char* out) const
    {
        char* at = out;
        for (const char c : bytes) {
            const auto b = size_t(static_cast<unsigned char>(c));
            // All kMostFolded codes go, the ones past its length to be written over next.
            std::copy_n(m_codes[b].begin(), kMostFolded, at);
            at += m_lengths[b];
        }
        return at - out;
    }

private:
    QList<uint> m_alphabet; // sorted
    std::array<quint8, 256> m_lengths{};
    std::array<std::array<char, kMostFolded>, 256> m_codes{};
    std::array<char, 256> m_single{};
    QByteArray m_unevenCodes;
    bool m_anyFoldsToNothing = false;
};

const FoldTable& foldTable()
{
    static const FoldTable table;
    return table;
}

// A field without the spaces that pad it.
QByteArrayView unpadded(QByteArrayView field)
{
    qsizetype length = field.size();
    while (length > 0 && field[length - 1] == ' ')
        --length;
    return field.first(length);
}

} // namespace

QString FoldedForSearch(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const char32_t u : decomposed.toUcs4()) {
        if (!QChar::isMark(u))
            bare += QString::fromUcs4(&u, 1);
    }
    // Qt folds by the simple folding, a character for a character; the full folding also
    // makes ß "ss", as it is written in capitals and typed on keyboards without it.
    return bare.toCaseFolded().replace(QChar(u'\u00df'), QStringLiteral("ss"));
}

PhoneListSearch::PhoneListSearch(QStringView typed)
{
    const FoldTable& table = foldTable();
    for (const char32_t u : FoldedForSearch(typed).toUcs4()) {
        if (const char code = table.code(u)) {
            m_codes += code;
            continue;
        }
        // A character the list cannot hold was stored as its nearest form.
        const QString nearest = FoldedForSearch(nearestAnsiForm(u));
        for (const char32_t n : nearest.toUcs4())
            m_codes += table.code(n);
        if (nearest.isEmpty() || m_codes.contains('\0')) {
            m_impossible = true;
            m_codes.clear();
            return;
        }
    }
    m_byteByByte = table.foundByteByByte(m_codes);
}

bool PhoneListSearch::narrows(const PhoneListSearch& wider) const
{
    if (m_impossible || wider.isEmpty())
        return true;
    return !wider.m_impossible && m_codes.contains(wider.m_codes);
}

bool PhoneListSearch::inField(QByteArrayView field) const
{
    const FoldTable& table = foldTable();
    const QByteArrayView bytes = unpadded(field);
    if (m_byteByByte) {
        // The bytes compared through the table where they lie, with nothing folded first.
        const qsizetype length = m_codes.size();
        const char* codes = m_codes.constData();
        for (qsizetype at = 0; at + length <= bytes.size(); ++at) {
            qsizetype same = 0;
            while (same < length && table.single(bytes[at + same]) == codes[same])
                ++same;
            if (same == length)
                return true;
        }
        return false;
    }
    char folded[kPhoneRecordSize * kMostFolded];
    const qsizetype length = table.fold(bytes, folded);
    return std::string_view(folded, size_t(length))
               .find(std::string_view(m_codes.constData(), size_t(m_codes.size()))) !=
           std::string_view::npos;
}

bool PhoneListSearch::finds(QByteArrayView record) const
{
    if (m_impossible)
        return false;
    return inField(record.first(kNameWidth)) || inField(record.sliced(kNameWidth));
}

bool PhoneListSearch::findsLine(QStringView line) const
{
    if (m_impossible)
        return false;
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    const QStringView first = tab < 0 ? line : line.first(tab);
    const QStringView second = tab < 0 ? QStringView() : line.sliced(tab + 1);
    return inField(toAnsi(first.first(std::min<qsizetype>(first.size(), kPhoneRecordSize)))) ||
           inField(toAnsi(second.first(std::min<qsizetype>(second.size(), kPhoneRecordSize))));
}

} // namespace vox
