#include "ui/log/loglinesview.h"

#include <QAccessible>
#include <QApplication>
#include <QStyle>
#include <QStyledItemDelegate>

namespace vox {
namespace {

// Sizes every line as a line of `longest` wide characters would be, whatever its text.
class LogLineDelegate final : public QStyledItemDelegate
{
public:
    LogLineDelegate(int longest, QObject* parent) : QStyledItemDelegate(parent), m_longest(longest)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem longest = option;
        initStyleOption(&longest, index);
        longest.text = QString(m_longest, QLatin1Char('W'));
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &longest, QSize(), view);
    }

private:
    int m_longest;
};

} // namespace

LogLinesView::LogLinesView(int longestLine, QWidget* parent) : UniformListView(parent)
{
    setItemDelegate(new LogLineDelegate(longestLine, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
}

void LogLinesView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles)
{
    // The list view would lay out every line again in case the sizes changed; they cannot.
    if (topLeft == bottomRight) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // A range can be a million lines (every line marked at once): the item view would work
    // out the place of each. Only the visible ones are drawn, so repaint those and tell
    // assistive tools about the range once.
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setLastRow(bottomRight.row());
        event.setFirstColumn(topLeft.column());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace vox
