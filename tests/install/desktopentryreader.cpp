#include "desktopentryreader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace vox::test {
namespace {

QString unescapeString(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) != u'\\' || i + 1 == value.size()) {
            text += value.at(i);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case u's':
            text += u' ';
            break;
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        case u'r':
            text += u'\r';
            break;
        case u'\\':
            text += u'\\';
            break;
        default:
            text += u'\\';
            text += next;
            break;
        }
    }
    return text;
}

} // namespace

QMap<QString, QString> ReadDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> keys;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inEntry || equals < 0 || line.startsWith(u'#'))
            continue;
        keys.insert(line.left(equals).trimmed(), unescapeString(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

QStringList ExecArguments(const QString& exec)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false, inArgument = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < exec.size() &&
                       QStringLiteral("\"`$\\").contains(exec.at(i + 1))) {
                current += exec.at(++i);
            } else if (c == u'%' && i + 1 < exec.size() && exec.at(i + 1) == u'%') {
                current += u'%';
                ++i;
            } else {
                current += c;
            }
        } else if (c == u' ') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            inQuotes = inArgument = true;
        } else if (c == u'%' && i + 1 < exec.size() && exec.at(i + 1) == u'%') {
            current += u'%';
            inArgument = true;
            ++i;
        } else if (c == u'%' && !inArgument && i + 1 < exec.size() &&
                   QStringLiteral("fFuU").contains(exec.at(i + 1)) &&
                   (i + 2 == exec.size() || exec.at(i + 2) == u' ')) {
            current = exec.mid(i, 2); // a field code, an argument of its own
            inArgument = true;
            ++i;
        } else if (QStringLiteral("\t\n'\\><~|&;$*?#()`%").contains(c)) {
            return {}; // reserved outside quotes
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inQuotes)
        return {};
    if (inArgument)
        arguments.append(current);
    return arguments;
}

QString StartedProgram(const QMap<QString, QString>& entry)
{
    QStringList arguments = ExecArguments(entry.value(QStringLiteral("Exec")));
    if (!arguments.isEmpty() && arguments.back() == QLatin1String("%u"))
        arguments.removeLast();
    if (arguments.size() == 1)
        return arguments.at(0);
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("/usr/bin/env") &&
        QDir::isRelativePath(arguments.at(1)))
        return QDir::cleanPath(entry.value(QStringLiteral("Path")) + u'/' + arguments.at(1));
    return {};
}

QString RunTool(const QString& name, const QStringList& arguments,
                const QProcessEnvironment& environment)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        return name + QStringLiteral(" is not installed (scripts/setup installs it)");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    if (!process.waitForFinished())
        return name + QStringLiteral(" did not finish");
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return output.isEmpty() ? name + QStringLiteral(" failed") : output;
    return output;
}

QString LaunchWithGio(const QString& path)
{
    return RunTool(QStringLiteral("gio"), {QStringLiteral("launch"), path});
}

QString ValidateDesktopEntry(const QString& path)
{
    return RunTool(QStringLiteral("desktop-file-validate"), {path});
}

} // namespace vox::test
