#include "install/shellcommands.h"

#include <algorithm>

namespace vox::install {
namespace {

constexpr QChar kQuote = u'"';

// The characters that delimit the parts of a command text.
bool isDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u',':
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'"':
        return true;
    default:
        return false;
    }
}

bool needsQuotes(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), isDelimiter);
}

// A cursor over a command text for ParseShellCommands.
class CommandReader
{
public:
    explicit CommandReader(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    std::optional<ShellCommand> command()
    {
        if (!take(u'['))
            return std::nullopt;
        ShellCommand parsed;
        while (!atEnd() && peek().isLetterOrNumber())
            parsed.name += m_text.at(m_pos++);
        if (parsed.name.isEmpty() || !take(u'('))
            return std::nullopt;
        if (!take(u')')) {
            do {
                const std::optional<QString> argument = this->argument();
                if (!argument)
                    return std::nullopt;
                parsed.arguments.append(*argument);
            } while (take(u','));
            if (!take(u')'))
                return std::nullopt;
        }
        if (!take(u']'))
            return std::nullopt;
        return parsed;
    }

private:
    std::optional<QString> argument()
    {
        if (peek() == kQuote)
            return quoted();
        QString plain;
        while (!atEnd() && !isDelimiter(peek()))
            plain += m_text.at(m_pos++);
        return plain;
    }

    std::optional<QString> quoted()
    {
        take(kQuote);
        QString inner;
        for (;;) {
            if (atEnd())
                return std::nullopt;
            const QChar c = m_text.at(m_pos++);
            if (c != kQuote) {
                inner += c;
                continue;
            }
            if (!take(kQuote))
                break; // the closing quote
            inner += kQuote;
        }
        skipBlanks();
        return inner;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

QString CommandArgument(const QString& text)
{
    if (!needsQuotes(text))
        return text;
    QString doubled = text;
    doubled.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + doubled + kQuote;
}

QString CreateGroupCommand(const QString& groupName, const QString& groupPath)
{
    return QStringLiteral("[CreateGroup(") + CommandArgument(groupName) + u',' +
           CommandArgument(groupPath) + QStringLiteral(")]");
}

QString AddItemCommand(const QString& commandLine, const QString& title)
{
    return QStringLiteral("[AddItem(") + CommandArgument(commandLine) + u',' +
           CommandArgument(title) + u',' + QStringLiteral(",,)]");
}

QString ShowGroupCommand(const QString& groupName)
{
    return QStringLiteral("[ShowGroup(") + CommandArgument(groupName) + QStringLiteral(", 1)]");
}

QStringList SplitGroupList(const QString& reply)
{
    QStringList names;
    QString line;
    for (const QChar c : reply) {
        if (c != u'\n') {
            line += c;
            continue;
        }
        if (line.endsWith(u'\r'))
            line.chop(1);
        names.append(line);
        line.clear();
    }
    return names;
}

std::optional<QList<ShellCommand>> ParseShellCommands(const QString& text)
{
    CommandReader reader(text);
    QList<ShellCommand> commands;
    reader.skipBlanks();
    while (!reader.atEnd()) {
        const std::optional<ShellCommand> command = reader.command();
        if (!command)
            return std::nullopt;
        commands.append(*command);
        reader.skipBlanks();
    }
    if (commands.isEmpty())
        return std::nullopt;
    return commands;
}

} // namespace vox::install
