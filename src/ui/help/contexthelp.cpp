#include "ui/help/contexthelp.h"

#include "common/controlprops.h"
#include "ui/help/helpengine.h"
#include "ui/help/helpwindow.h"

#include <QKeyEvent>
#include <QWidget>

namespace vox {

ContextHelp::ContextHelp(HelpEngine& engine, QString helpFile, QObject* parent)
    : QObject(parent), m_engine(engine), m_helpFile(std::move(helpFile))
{
}

int ContextHelp::helpContextFor(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const int id = HelpContextId(w))
            return id;
        if (w->isWindow())
            break;
    }
    return 0;
}

void ContextHelp::showHelpFor(QWidget* control)
{
    QWidget* owner = control ? control->window() : nullptr;
    if (qobject_cast<HelpWindow*>(owner)) {
        m_engine.winHelp(owner, QString(), HELP_HELPONHELP, 0);
        return;
    }
    const int id = helpContextFor(control);
    if (id != 0)
        m_engine.winHelp(owner, m_helpFile, HELP_CONTEXT, quint32(id));
    else
        m_engine.winHelp(owner, m_helpFile, HELP_CONTENTS, 0);
}

bool ContextHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses reach the window system's window first and then the focused widget; the
    // widget is the one that knows its identifier.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                showHelpFor(static_cast<QWidget*>(watched));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vox
