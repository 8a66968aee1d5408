#pragma once

#include "ui/log/loglinesview.h"

namespace vox {

// The log viewer's text area: the call log's lines, read only. It draws only the visible
// lines of a long log. Keys that would type are discarded; the navigation keys scroll, and
// Ctrl+C or the context menu copies the selected lines (all lines when none is selected)
// as text, each line ending in CR LF.
class LogTextView final : public LogLinesView
{
    Q_OBJECT

public:
    explicit LogTextView(QWidget* parent = nullptr);

    // Every line followed by carriage return and line feed.
    QString toPlainText() const;
    QString selectedText() const;
    void copy() const;

signals:
    // A mouse button went down over the lines.
    void pressedInside();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace vox
