#include "ui/main/phonelistview.h"

#include "common/controls.h"
#include "common/programicon.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

namespace vox {
namespace {

// Draws a line's two columns: the text before the tab at the left, the rest at the first
// multiple of the tab stop past it.
class TabStopDelegate final : public QStyledItemDelegate
{
public:
    explicit TabStopDelegate(PhoneListView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const QString first = tab < 0 ? text : text.left(tab);
        const QString second = tab < 0 ? QString() : text.mid(tab + 1);
        const int stop = std::max(1, m_view->tabStopPixels());
        const int firstWidth = opt.fontMetrics.horizontalAdvance(first);
        const int secondX = (firstWidth / stop + 1) * stop;

        painter->save();
        painter->setFont(opt.font);
        const QPalette::ColorRole role =
            (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->setPen(opt.palette.color(role));
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        painter->drawText(area, flags, first);
        painter->drawText(area.adjusted(secondX, 0, 0, 0), flags, second);
        painter->restore();
    }

private:
    PhoneListView* m_view;
};

} // namespace

PhoneListView::PhoneListView(QWidget* parent) : UniformListView(parent)
{
    setItemDelegate(new TabStopDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void PhoneListView::SetListTabStop(qint16 dialogUnits)
{
    m_tabStop = dialogUnits;
    viewport()->update();
}

int PhoneListView::tabStopPixels() const
{
    return m_tabStop * fontMetrics().averageCharWidth() / 4;
}

int PhoneListView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void PhoneListView::selectRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

void PhoneListView::setTopBar(QWidget* bar)
{
    m_topBar = bar;
    bar->setParent(this);
    bar->installEventFilter(this);
    placeTopBar();
}

void PhoneListView::placeTopBar()
{
    if (!m_topBar)
        return;
    const int height = m_topBar->isVisibleTo(this) ? m_topBar->sizeHint().height() : 0;
    setViewportMargins(0, height, 0, 0);
    const QRect lines = viewport()->geometry();
    m_topBar->setGeometry(lines.x(), 0, lines.width(), height);
}

void PhoneListView::resizeEvent(QResizeEvent* event)
{
    UniformListView::resizeEvent(event);
    placeTopBar();
}

bool PhoneListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_topBar && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        placeTopBar();
    return UniformListView::eventFilter(watched, event);
}

void PhoneListView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty())
        return;
    QMimeData* mime = model()->mimeData(indexes);
    if (!mime)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap icon = ProgramIconPixmap();
    drag->setPixmap(icon);
    drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : supportedActions);
}

void PhoneListView::keyPressEvent(QKeyEvent* event)
{
    if (SelectCurrentOnArrow(this, event)) {
        emit entryPicked(true);
        return;
    }
    const int before = currentRow();
    UniformListView::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit entryPicked(true);
}

void PhoneListView::keyboardSearch(const QString& search)
{
    const int before = currentRow();
    UniformListView::keyboardSearch(search);
    if (currentRow() != before && currentRow() >= 0)
        emit entryPicked(true);
}

// The pick happens as the button goes down, before a drag can start, so a line dragged onto
// Dial is the picked entry with its name.
void PhoneListView::mousePressEvent(QMouseEvent* event)
{
    UniformListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (indexAt(event->position().toPoint()).isValid() && currentRow() >= 0)
        emit entryPicked(false);
}

// The mouse, the keys and the program make a line current as they select it; a screen
// reader's action (Toggle on a line, or selecting it through the list) only selects it. Such
// a line becomes current and is picked, so that its number reaches the dial box.
void PhoneListView::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    UniformListView::selectionChanged(selected, deselected);
    const QModelIndexList lines = selected.indexes();
    if (lines.size() != 1 || lines.first() == currentIndex())
        return;
    setCurrentIndex(lines.first());
    if (currentRow() >= 0)
        emit entryPicked(true);
}

} // namespace vox
