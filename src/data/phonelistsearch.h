#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Finding entries of the phone list by a piece of their name or number, as it is typed:
// letter case and accents do not count, so "jose" finds "José" and "JOSE". Both the entries
// and the typed text are folded the same way (FoldedForSearch), and an entry is found when
// its folded name or its folded number holds the folded text.
//
// The list's records are Windows-1252, one byte a character, so each of the 256 bytes is
// folded once, into the codes of a small alphabet of folded characters; a record is folded
// as it is looked at, which costs no memory beside the list (a million entries are scanned
// in tens of milliseconds).
namespace vox {

// `text` decomposed (NFD), its combining marks left out and the rest case folded, ß as "ss".
QString FoldedForSearch(QStringView text);

class PhoneListSearch
{
public:
    PhoneListSearch() = default; // finds every entry
    // The text as typed. A character no entry can hold (a letter of another script with no
    // Windows-1252 form) finds nothing; one that has a nearest form (Ł: L) stands for it.
    explicit PhoneListSearch(QStringView typed);

    // Nothing typed: every entry is found.
    bool isEmpty() const { return m_codes.isEmpty() && !m_impossible; }
    // Whatever this search finds, `wider` finds too: its folded text is part of this one's.
    // Typing one more character so only looks among the entries found before.
    bool narrows(const PhoneListSearch& wider) const;

    // A 41-byte record of the phone list file.
    bool finds(QByteArrayView record) const;
    // A line of the main window's list held as text (name and number, either first, with a
    // tab between them).
    bool findsLine(QStringView line) const;

private:
    bool inField(QByteArrayView field) const;

    QByteArray m_codes; // the folded text, in the codes of the folded alphabet
    bool m_impossible = false;
    bool m_byteByByte = true; // no byte of the list folds to more codes than one for it
};

} // namespace vox
