#include "ui/log/logtextview.h"

#include "data/calllog.h"
#include "ui/log/calllogmodel.h"
#include "ui/log/selectedrows.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace vox {

LogTextView::LogTextView(QWidget* parent) : LogLinesView(kCallLogLineLength, parent)
{
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The keyboard reaches the lines only through Tab; a click leaves the focus elsewhere.
    setFocusPolicy(Qt::TabFocus);
    viewport()->setCursor(Qt::ArrowCursor);
}

QString LogTextView::toPlainText() const
{
    const auto* log = qobject_cast<const CallLogModel*>(model());
    return log ? log->lines().text() : QString();
}

QString LogTextView::selectedText() const
{
    const auto* log = qobject_cast<const CallLogModel*>(model());
    if (!log)
        return {};
    const std::vector<bool> selected = SelectedRowFlags(*selectionModel(), log->rowCount());
    if (std::find(selected.begin(), selected.end(), true) == selected.end())
        return toPlainText();
    QString text;
    for (size_t row = 0; row < selected.size(); ++row) {
        if (selected[row])
            text += log->lines().line(qsizetype(row)) + QLatin1String("\r\n");
    }
    return text;
}

void LogTextView::copy() const
{
    QGuiApplication::clipboard()->setText(selectedText());
}

void LogTextView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool navigation = event->key() >= Qt::Key_Home && event->key() <= Qt::Key_PageDown;
    if (!navigation && !text.isEmpty()) {
        event->accept(); // the text cannot be typed into
        return;
    }
    LogLinesView::keyPressEvent(event);
}

void LogTextView::keyboardSearch(const QString&)
{
    // Typing a letter does not jump to a line, as it would in a list.
}

void LogTextView::mousePressEvent(QMouseEvent* event)
{
    LogLinesView::mousePressEvent(event);
    emit pressedInside();
}

void LogTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyLines = menu.addAction(tr("&Copy"));
    copyLines->setShortcut(QKeySequence::Copy);
    connect(copyLines, &QAction::triggered, this, &LogTextView::copy);
    QAction* selectLines = menu.addAction(tr("Select &All"));
    selectLines->setShortcut(QKeySequence::SelectAll);
    connect(selectLines, &QAction::triggered, this, &QAbstractItemView::selectAll);
    menu.exec(event->globalPos());
}

} // namespace vox
