// The installer's shell texts on arbitrary input. The split of a group-list reply gives one
// name a line ended by a line feed, without its carriage return, and drops the text after
// the last line feed. And whatever a typed directory or a group name holds, the commands
// built from it parse back into the same commands with the same arguments: no text can
// end a command or start another.
#include "install/shellcommands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using vox::install::ShellCommand;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

bool parsesAs(const QString& text, const QList<ShellCommand>& expected)
{
    const std::optional<QList<ShellCommand>> parsed = vox::install::ParseShellCommands(text);
    if (!parsed || parsed->size() != expected.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if ((*parsed)[i].name != expected[i].name ||
            (*parsed)[i].arguments != expected[i].arguments)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString reply = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList groups = vox::install::SplitGroupList(reply);
    QStringList lines = reply.split(QLatin1Char('\n'));
    lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    check(groups == lines);

    // Two texts of any UTF-16 code units, split where the first zero code unit stands.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size_t(units.size()) * sizeof(QChar));
    const qsizetype split = units.indexOf(QChar(0));
    const QString first = split < 0 ? units : units.left(split);
    const QString second = split < 0 ? QString() : units.mid(split + 1);

    const QString create = vox::install::CreateGroupCommand(first, second);
    const QString add = vox::install::AddItemCommand(first, second);
    const QString show = vox::install::ShowGroupCommand(second);
    const ShellCommand created{QStringLiteral("CreateGroup"), {first, second}};
    const ShellCommand added{QStringLiteral("AddItem"), {first, second, {}, {}, {}}};
    const ShellCommand shown{QStringLiteral("ShowGroup"), {second, QStringLiteral(" 1")}};
    check(parsesAs(create, {created}));
    check(parsesAs(add, {added}));
    check(parsesAs(show, {shown}));
    check(parsesAs(create + add + show, {created, added, shown}));
    return 0;
}
