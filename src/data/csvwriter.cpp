#include "data/csvwriter.h"

#include <QString>

namespace vox {
namespace {

bool needsQuotes(QByteArrayView utf8)
{
    for (const char c : utf8) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

bool isDiallingCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '(' || c == ')' ||
           c == '.' || c == '/' || c == ',' || c == '*' || c == '#';
}

} // namespace

bool LooksLikeFormula(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return false;
    const char first = utf8.front();
    if (first == '=' || first == '@' || first == '\t' || first == '\r')
        return true;
    if (first != '+' && first != '-')
        return false;
    for (const char c : utf8) {
        if (!isDiallingCharacter(c))
            return true;
    }
    return false;
}

CsvWriter::CsvWriter(QByteArray& out) : m_out(out)
{
    if (m_out.isEmpty())
        m_out.append(kUtf8ByteOrderMark);
}

void CsvWriter::field(QStringView text)
{
    utf8Field(text.toUtf8());
}

void CsvWriter::utf8Field(QByteArrayView utf8)
{
    if (m_rowStarted)
        m_out.append(',');
    m_rowStarted = true;
    const bool formula = LooksLikeFormula(utf8);
    if (!needsQuotes(utf8)) {
        if (formula)
            m_out.append('\'');
        m_out.append(utf8);
        return;
    }
    m_out.append('"');
    if (formula)
        m_out.append('\'');
    for (const char c : utf8) {
        if (c == '"')
            m_out.append('"');
        m_out.append(c);
    }
    m_out.append('"');
}

void CsvWriter::endRow()
{
    m_out.append("\r\n");
    m_rowStarted = false;
}

} // namespace vox
