#include "common/controlprops.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace vox {
namespace {

constexpr char kCueRoleProperty[] = "voxCueRole"; // 1 = its cue text, 2 = clears the cue

} // namespace

void SetHelpContextId(QWidget* control, int id)
{
    control->setProperty(kHelpContextProperty, id);
}

int HelpContextId(const QWidget* control)
{
    return control ? control->property(kHelpContextProperty).toInt() : 0;
}

void SetCueText(QWidget* control, const QString& text)
{
    control->setProperty(kTagProperty, text);
    control->setAccessibleDescription(text);
}

QString CueText(const QWidget* control)
{
    return control ? control->property(kTagProperty).toString() : QString();
}

CueTracker::CueTracker(ShowCue show, QObject* parent) : QObject(parent), m_show(std::move(show)) {}

void CueTracker::track(QWidget* control)
{
    control->setProperty(kCueRoleProperty, 1);
    watch(control);
}

void CueTracker::clearOn(QWidget* surface)
{
    surface->setProperty(kCueRoleProperty, 2);
    watch(surface);
}

void CueTracker::watch(QWidget* widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // A list or text box gets its mouse events on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
    }
}

bool CueTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->property(kCueRoleProperty).isNull() && widget->parentWidget())
            widget = widget->parentWidget(); // a viewport stands for its scroll area
        const int role = widget ? widget->property(kCueRoleProperty).toInt() : 0;
        if (role == 1) {
            m_show(CueText(widget));
        } else if (role == 2 && event->type() == QEvent::MouseMove) {
            // A move over a child that ignores the mouse reaches the surface too; only the
            // bare surface clears the cue, the children leave it as it is.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!widget->childAt(move->position().toPoint()))
                m_show(QString());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vox
