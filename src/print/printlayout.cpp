#include "print/printlayout.h"

#include <algorithm>
#include <cmath>

namespace vox {

PagedPrintout::PagedPrintout(PrintoutStyle style, qsizetype bodyLineCount, BodyLine bodyLine,
                             const PrintMetrics& metrics)
    : m_style(std::move(style)), m_bodyLineCount(bodyLineCount), m_bodyLine(std::move(bodyLine)),
      m_lineHeight(metrics.lineHeight()), m_columnWidth(metrics.columnWidth())
{
    Q_ASSERT(m_style.firstPageLines > 0 && m_style.laterPageLines > 0);
    // Half the title's width, rounded to a whole twip, left of the middle of the page.
    const int halfTitle = int(std::lround(metrics.textWidth(m_style.title) / 2.0));
    m_titleX = metrics.printableWidth() / 2 - halfTitle;
}

int PagedPrintout::columnX(int column) const
{
    // Column 1 is the left margin; column n starts after n - 1 character widths.
    return int(std::lround((column - 1) * m_columnWidth));
}

int PagedPrintout::pageCount() const
{
    if (m_bodyLineCount < m_style.firstPageLines)
        return 1;
    return int(2 + (m_bodyLineCount - m_style.firstPageLines) / m_style.laterPageLines);
}

qsizetype PagedPrintout::firstBodyLineOf(int page) const
{
    if (page == 0)
        return 0;
    return m_style.firstPageLines + qsizetype(page - 1) * m_style.laterPageLines;
}

PrintedPage PagedPrintout::page(int index) const
{
    Q_ASSERT(index >= 0 && index < pageCount());
    PrintedPage page;
    int y = 0;
    const auto print = [&](const QString& text, int x) {
        page.lines.append({text, x, y});
        y += m_lineHeight;
    };
    const auto printEmptyLine = [&] { y += m_lineHeight; };

    if (index == 0) {
        printEmptyLine();
        printEmptyLine();
        print(m_style.title, m_titleX);
        printEmptyLine();
    } else {
        y = kPageHeadingTop;
        print(kPageHeading + QString::number(index + 1), columnX(kPageHeadingColumn));
        y = m_style.laterBodyTop;
    }

    const qsizetype first = firstBodyLineOf(index);
    const qsizetype capacity = index == 0 ? m_style.firstPageLines : m_style.laterPageLines;
    const qsizetype last = std::min(m_bodyLineCount, first + capacity);
    for (qsizetype line = first; line < last; ++line)
        print(m_bodyLine(line), columnX(m_style.bodyColumn));

    if (index == pageCount() - 1 && !m_style.closingLine.isEmpty()) {
        printEmptyLine();
        print(m_style.closingLine, columnX(m_style.closingColumn));
    }
    return page;
}

QList<PrintedPage> PagedPrintout::pages() const
{
    QList<PrintedPage> all;
    for (int i = 0; i < pageCount(); ++i)
        all.append(page(i));
    return all;
}

} // namespace vox
