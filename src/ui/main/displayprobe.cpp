#include "ui/main/displayprobe.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

namespace vox {

int WrappedLineCount(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

bool DisplayNeedsSmallLogFont(QPlainTextEdit* probe)
{
    probe->setPlainText(QString(50, QLatin1Char('J')));
    // The box may never have been shown, so its viewport is not laid out: the text width is
    // the box's width less its frame and the document's margins.
    const int width =
        probe->width() - 2 * probe->frameWidth() - 2 * int(probe->document()->documentMargin());
    const int lines = WrappedLineCount(probe->toPlainText(), probe->font(), width);
    probe->clear();
    return lines > 1;
}

} // namespace vox
