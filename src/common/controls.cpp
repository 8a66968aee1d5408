#include "common/controls.h"

#include "common/twips.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace vox {

QPushButton* AddButton(QWidget* parent, const char* name, const QString& text, int left, int top,
                       int width, int height)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    PlaceTwips(button, left, top, width, height);
    return button;
}

void SetBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

bool SelectCurrentOnArrow(QAbstractItemView* view, const QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    const QModelIndex current = view->currentIndex();
    if (!arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !current.isValid() || !view->selectionModel() ||
        view->selectionModel()->isSelected(current))
        return false;
    view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(current);
    return true;
}

} // namespace vox
