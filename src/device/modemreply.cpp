#include "device/modemreply.h"

#include <array>
#include <utility>

namespace vox {
namespace {

struct VerboseCode
{
    QByteArrayView word;
    ModemResult result;
    bool takesDetail; // may be followed by a space and more ("CONNECT 2400/ARQ")
};

// "NO DIAL TONE" is how some modems spell NO DIALTONE.
constexpr std::array kVerboseCodes{
    VerboseCode{"OK", ModemResult::Ok, false},
    VerboseCode{"CONNECT", ModemResult::Connect, true},
    VerboseCode{"RING", ModemResult::Ring, false},
    VerboseCode{"NO CARRIER", ModemResult::NoCarrier, false},
    VerboseCode{"ERROR", ModemResult::Error, false},
    VerboseCode{"NO DIALTONE", ModemResult::NoDialTone, false},
    VerboseCode{"NO DIAL TONE", ModemResult::NoDialTone, false},
    VerboseCode{"BUSY", ModemResult::Busy, false},
    VerboseCode{"NO ANSWER", ModemResult::NoAnswer, false},
    VerboseCode{"DELAYED", ModemResult::Delayed, true},
    VerboseCode{"BLACKLISTED", ModemResult::Blacklisted, true},
};

// The numeric codes every Hayes modem shares; higher numbers differ from maker to maker.
constexpr std::array<std::optional<ModemResult>, 9> kNumericCodes{
    ModemResult::Ok,         ModemResult::Connect, ModemResult::Ring,
    ModemResult::NoCarrier,  ModemResult::Error,   ModemResult::Connect,
    ModemResult::NoDialTone, ModemResult::Busy,    ModemResult::NoAnswer,
};

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isKept(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7f;
}

std::optional<ModemResult> numericResult(QByteArrayView code)
{
    if (code.size() != 1 || code[0] < '0' || code[0] > '9')
        return std::nullopt;
    const int number = code[0] - '0';
    return number < int(kNumericCodes.size()) ? kNumericCodes[number] : std::nullopt;
}

std::optional<ModemResult> verboseResult(QByteArrayView code)
{
    for (const VerboseCode& known : kVerboseCodes) {
        if (code == known.word)
            return known.result;
        if (known.takesDetail && code.startsWith(known.word) && code.size() > known.word.size() &&
            code[known.word.size()] == ' ')
            return known.result;
    }
    return std::nullopt;
}

} // namespace

bool IsFinalResult(ModemResult result)
{
    return result != ModemResult::Ring;
}

bool IsFailedDial(ModemResult result)
{
    switch (result) {
    case ModemResult::Ok:
    case ModemResult::Connect:
    case ModemResult::Ring:
        return false;
    case ModemResult::NoCarrier:
    case ModemResult::Error:
    case ModemResult::NoDialTone:
    case ModemResult::Busy:
    case ModemResult::NoAnswer:
    case ModemResult::Delayed:
    case ModemResult::Blacklisted:
        return true;
    }
    return false;
}

std::optional<ModemResult> ModemResultOf(QByteArrayView line)
{
    const QByteArray code = line.trimmed().toByteArray().toUpper();
    if (const auto numeric = numericResult(code))
        return numeric;
    return verboseResult(code);
}

ModemReplyReader::ModemReplyReader()
{
    m_line.reserve(kMaxLineLength);
}

QList<ModemResult> ModemReplyReader::feed(QByteArrayView bytes)
{
    QList<ModemResult> results;
    for (const char c : bytes) {
        if (isLineEnd(c))
            endLine(results);
        else if (!isKept(c) || m_overlong)
            continue;
        else if (m_line.size() == kMaxLineLength)
            m_overlong = true;
        else
            m_line.append(c);
    }
    return results;
}

void ModemReplyReader::clear()
{
    m_line.resize(0); // keeps the room reserved for a line
    m_overlong = false;
}

void ModemReplyReader::endLine(QList<ModemResult>& results)
{
    const bool overlong = std::exchange(m_overlong, false);
    if (!overlong && !m_line.isEmpty()) {
        if (const auto result = ModemResultOf(m_line))
            results.append(*result);
    }
    m_line.resize(0);
}

} // namespace vox
