#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// Rows of comma-separated values as RFC 4180 has them and spreadsheet programs open them:
// UTF-8 after a byte order mark (without it they guess the system's code page), CR LF after
// every row, and a field in double quotes, its quotes doubled, when it holds a comma, a
// quote, a CR or an LF.
//
// A spreadsheet takes a cell that starts with "=", "+", "-" or "@" (or a tab or CR) for a
// formula, so that a name from an imported address book could run one: such a field gets an
// apostrophe in front, which the spreadsheet shows as text. A field of digits, spaces and
// "+-()./,*#" alone is left as it is: international numbers start with "+" and no formula
// can be made of those characters.
namespace vox {

inline constexpr QByteArrayView kUtf8ByteOrderMark("\xEF\xBB\xBF");

class CsvWriter
{
public:
    // Appends to `out`; starts it with the byte order mark when it is empty.
    explicit CsvWriter(QByteArray& out);

    void field(QStringView text);
    // A field given as UTF-8 bytes.
    void utf8Field(QByteArrayView utf8);
    void endRow();

private:
    QByteArray& m_out;
    bool m_rowStarted = false;
};

// True when a spreadsheet would read `utf8` as a formula (see above).
bool LooksLikeFormula(QByteArrayView utf8);

} // namespace vox
