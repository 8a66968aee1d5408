#include "install/desktopentry.h"

#include <QFileInfo>

namespace vox::install {

QString DesktopStringValue(const QString& text)
{
    QString value;
    value.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u' ':
            value += (i == 0 || i == text.size() - 1) ? QStringLiteral("\\s") : QStringLiteral(" ");
            break;
        default:
            value += c;
            break;
        }
    }
    return value;
}

QString DesktopExecArgument(const QString& text)
{
    QString argument = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
        case u'`':
        case u'$':
        case u'\\':
            argument += u'\\';
            argument += c;
            break;
        case u'%':
            argument += QStringLiteral("%%");
            break;
        default:
            argument += c;
            break;
        }
    }
    argument += u'"';
    return argument;
}

QString DesktopExecValue(const DesktopEntry& entry)
{
    const QString opened = entry.mimeTypes.isEmpty() ? QString() : QStringLiteral(" %u");
    // GLib checks that the program of an Exec line exists before it undoes the "%%", so it
    // rejects an entry whose program path holds a "%". Such a program is started from its
    // working directory instead, which the entry names anyway; env runs it without a shell.
    const QFileInfo program(entry.program);
    if (entry.program.contains(u'%') && !program.fileName().contains(u'%') &&
        program.absolutePath() == entry.workingDir)
        return QStringLiteral("/usr/bin/env ") +
               DesktopExecArgument(QStringLiteral("./") + program.fileName()) + opened;
    return DesktopExecArgument(entry.program) + opened;
}

QByteArray DesktopEntryText(const DesktopEntry& entry)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.4\n");
    const auto line = [&text](const char* key, const QString& value) {
        text += QLatin1String(key) + u'=' + value + u'\n';
    };
    line("Name", DesktopStringValue(entry.name));
    if (!entry.comment.isEmpty())
        line("Comment", DesktopStringValue(entry.comment));
    // TryExec hides the item from the menu once the program file is gone.
    line("TryExec", DesktopStringValue(entry.program));
    line("Exec", DesktopStringValue(DesktopExecValue(entry)));
    line("Path", DesktopStringValue(entry.workingDir));
    if (!entry.icon.isEmpty())
        line("Icon", DesktopStringValue(entry.icon));
    line("Terminal", QStringLiteral("false"));
    if (!entry.category.isEmpty())
        line("Categories", DesktopStringValue(entry.category) + u';');
    if (!entry.mimeTypes.isEmpty())
        line("MimeType", DesktopStringValue(entry.mimeTypes.join(u';')) + u';');
    return text.toUtf8();
}

} // namespace vox::install
