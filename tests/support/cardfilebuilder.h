#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace vox::test {

// Writes Cardfile data files in the documented layouts: a header ("MGC" and a 16-bit card
// count, or "RRG", a 32-bit object id and the count), one 52-byte index entry a card (6
// reserved bytes, the 32-bit offset of the card's data, a flag byte, 40 bytes of index
// text, a zero byte) and then the cards' data (a 16-bit picture size of 0, a 16-bit text
// length, the text).
class CardfileBuilder
{
public:
    enum class Layout
    {
        Mgc,
        Rrg
    };

    explicit CardfileBuilder(Layout layout = Layout::Mgc) : m_layout(layout) {}

    // `index` is stored as it is: cut at 40 bytes, padded with zero bytes.
    CardfileBuilder& card(const QByteArray& index, const QByteArray& body = "Card body text");
    // The same with the card's data offset given (pointing anywhere, past the end included).
    CardfileBuilder& cardAt(const QByteArray& index, quint32 dataOffset);
    // The card count the header claims (the number of cards unless set).
    CardfileBuilder& claimCount(quint16 count);

    QByteArray bytes() const;
    // bytes() made exactly `size` long by filler after the card data.
    QByteArray bytesOfSize(qsizetype size) const;

private:
    struct Card
    {
        QByteArray index;
        QByteArray body;
        std::optional<quint32> dataOffset;
    };

    qsizetype headerSize() const { return m_layout == Layout::Mgc ? 5 : 9; }

    Layout m_layout;
    QList<Card> m_cards;
    std::optional<quint16> m_claimedCount;
};

} // namespace vox::test
