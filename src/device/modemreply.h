#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// What a Hayes modem answers. After each command it sends the command back (its echo,
// unless ATE0 turned that off), then a result code on a line of its own: a word or two
// ("OK", "NO DIALTONE") in verbose form, or a number ("0", "6") after ATV0. Lines end in
// CR, LF or both; some modems answer in lower case.
namespace vox {

enum class ModemResult
{
    Ok,          // 0: the command was carried out
    Connect,     // 1, 5: a data connection (with or without its speed)
    Ring,        // 2: an incoming call; not an answer to any command
    NoCarrier,   // 3
    Error,       // 4: the modem refused the command
    NoDialTone,  // 6
    Busy,        // 7
    NoAnswer,    // 8
    Delayed,     // the modem holds back another try at a number that failed
    Blacklisted, // the modem will not try that number again
};

// Every result ends the command it answers, except RING, which comes by itself.
bool IsFinalResult(ModemResult result);

// The results after which no call is on the line: the user is told, nothing is logged.
bool IsFailedDial(ModemResult result);

// The result code one line of the modem's reply holds; nothing for an echo, a blank line
// or text no modem sends as a result.
std::optional<ModemResult> ModemResultOf(QByteArrayView line);

// Assembles lines from the bytes of the port as they arrive, in pieces of any size, and
// picks out the result codes. Its memory is bounded whatever arrives: a line longer than
// any reply is dropped up to its end, and control characters other than CR and LF (NUL
// padding, noise) are not kept.
class ModemReplyReader
{
public:
    // Longer than any result code, a CONNECT line with its speed and protocol included.
    static constexpr qsizetype kMaxLineLength = 80;

    ModemReplyReader();

    // The result codes of the lines that `bytes` completes, in the order they came.
    QList<ModemResult> feed(QByteArrayView bytes);

    // Forgets a line begun and not ended.
    void clear();

    // Bytes of a line begun and not ended: never more than kMaxLineLength.
    qsizetype pendingBytes() const { return m_line.size(); }

private:
    void endLine(QList<ModemResult>& results);

    QByteArray m_line;
    bool m_overlong = false; // the line has gone past kMaxLineLength: dropped to its end
};

} // namespace vox
