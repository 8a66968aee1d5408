#include "print/readmeprint.h"

#include "common/ansi.h"
#include "common/messages.h"
#include "common/recordfile.h"
#include "print/printdocument.h"
#include "print/printertarget.h"

#include <QFile>

namespace vox {
namespace {

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

FileResult ReadReadMeLines(const ProgramFiles& files, QStringList& lines, bool& found)
{
    lines.clear();
    const QString path = ReadMeFilePath(files);
    found = !path.isEmpty();
    if (!found)
        return FileResult::success();
    QByteArray bytes;
    if (const FileResult read = ReadExistingFile(path, bytes); !read)
        return read;
    lines = splitLines(fromAnsi(bytes));
    return FileResult::success();
}

PagedPrintout ReadMePrintout(QStringList lines, const PrintMetrics& metrics)
{
    PrintoutStyle style;
    style.fontName = kReadMeFont;
    style.fontPoints = kPrintoutPoints;
    style.title = QStringLiteral("VOXTALLY");
    style.bodyColumn = 10;
    style.firstPageLines = 45;
    style.laterPageLines = 46;
    style.laterBodyTop = 1650;
    const qsizetype count = lines.size();
    auto line = [text = std::move(lines)](qsizetype index) { return text[index]; };
    return PagedPrintout(std::move(style), count, std::move(line), metrics);
}

bool PrintReadMe(PrinterTarget& printer, MessageBoxes& messages, const ProgramFiles& files,
                 QWidget* parent)
{
    QStringList lines;
    bool found = false;
    if (const FileResult read = ReadReadMeLines(files, lines, found); !read) {
        ShowFileError(messages, parent, read);
        return false;
    }
    if (!found) {
        messages.show(parent, MessageStyle::Exclamation, kReadMeNotFoundTitle, kReadMeNotFoundText);
        return false;
    }
    return PrintDocument(
        printer, messages,
        {QStringLiteral("VOXTALLY read-me"), kReadMePdfFile, kReadMeFont,
         QStringLiteral("The read-me text"),
         [&](const PrintMetrics& metrics) { return ReadMePrintout(lines, metrics); }},
        parent);
}

} // namespace vox
