#pragma once

#include <QList>
#include <QString>

#include <functional>

// The printouts as data: pages of text lines placed in twips from the top-left corner of
// the printable area (y is the top of the line). The renderer only paints what this
// computes, so the layout is checked without a printer.
//
// Both printouts share one layout: two empty lines, the centred title, an empty line, then
// body lines at a tab column. A page holds a fixed number of body lines, one fewer on the
// first page; the page is broken right after the line that completes it, even the last, and
// every later page starts with its "Page No. " heading.
namespace vox {

struct PrintedLine
{
    QString text;
    int x = 0;
    int y = 0;
    friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

struct PrintedPage
{
    QList<PrintedLine> lines;
};

// What the layout needs to know of the printer and its current font, in twips.
class PrintMetrics
{
public:
    virtual ~PrintMetrics() = default;
    virtual int printableWidth() const = 0;
    virtual int lineHeight() const = 0;
    // The width of a tab column: the font's average character width.
    virtual double columnWidth() const = 0;
    virtual int textWidth(const QString& text) const = 0;
};

struct PrintoutStyle
{
    QString fontName;
    int fontPoints = 12;
    QString title;
    int bodyColumn = 5;
    int firstPageLines = 50;
    int laterPageLines = 51;
    int laterBodyTop = 800;
    // Printed after the body and an empty line, at closingColumn; empty for none.
    QString closingLine;
    int closingColumn = 10;
};

inline constexpr int kPageHeadingTop = 400;
inline constexpr int kPageHeadingColumn = 15;
inline const QString kPageHeading = QStringLiteral("Page No. ");

// A printout whose pages are laid out when asked for, so a long log is never held as
// placed lines all at once.
class PagedPrintout
{
public:
    using BodyLine = std::function<QString(qsizetype index)>;
    PagedPrintout(PrintoutStyle style, qsizetype bodyLineCount, BodyLine bodyLine,
                  const PrintMetrics& metrics);

    const PrintoutStyle& style() const { return m_style; }
    int pageCount() const;
    PrintedPage page(int index) const;
    QList<PrintedPage> pages() const;

private:
    int columnX(int column) const;
    qsizetype firstBodyLineOf(int page) const;

    PrintoutStyle m_style;
    qsizetype m_bodyLineCount;
    BodyLine m_bodyLine;
    int m_lineHeight;
    double m_columnWidth;
    int m_titleX;
};

} // namespace vox
