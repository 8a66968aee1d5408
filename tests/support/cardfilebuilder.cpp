#include "cardfilebuilder.h"

#include <QtEndian>

namespace vox::test {
namespace {

void appendLe16(QByteArray& bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void appendLe32(QByteArray& bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

} // namespace

CardfileBuilder& CardfileBuilder::card(const QByteArray& index, const QByteArray& body)
{
    m_cards.append({index, body, std::nullopt});
    return *this;
}

CardfileBuilder& CardfileBuilder::cardAt(const QByteArray& index, quint32 dataOffset)
{
    m_cards.append({index, QByteArray(), dataOffset});
    return *this;
}

CardfileBuilder& CardfileBuilder::claimCount(quint16 count)
{
    m_claimedCount = count;
    return *this;
}

QByteArray CardfileBuilder::bytes() const
{
    const quint16 count = m_claimedCount.value_or(quint16(m_cards.size()));
    QByteArray out;
    if (m_layout == Layout::Mgc) {
        out += "MGC";
    } else {
        out += "RRG";
        appendLe32(out, quint32(m_cards.size())); // last object id
    }
    appendLe16(out, count);

    QByteArray data;
    const qsizetype dataStart = headerSize() + 52 * m_cards.size();
    for (const Card& card : m_cards) {
        out += QByteArray(6, '\0');
        appendLe32(out, card.dataOffset.value_or(quint32(dataStart + data.size())));
        out += '\0';
        out += card.index.left(40).leftJustified(40, '\0');
        out += '\0';
        if (!card.dataOffset) {
            appendLe16(data, 0); // no picture
            appendLe16(data, quint16(card.body.size()));
            data += card.body;
        }
    }
    return out + data;
}

QByteArray CardfileBuilder::bytesOfSize(qsizetype size) const
{
    QByteArray out = bytes();
    Q_ASSERT(out.size() <= size);
    return out.leftJustified(size, 'x');
}

} // namespace vox::test
