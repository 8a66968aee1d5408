#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Free data attached to controls: the context-help identifier F1 asks for, and the cue
// text ("tag") the cue line shows while the mouse moves over the control.
namespace vox {

inline constexpr char kHelpContextProperty[] = "helpContextId";
inline constexpr char kTagProperty[] = "tag";

void SetHelpContextId(QWidget* control, int id);
// The control's identifier, 0 when it has none.
int HelpContextId(const QWidget* control);

// The cue text is also the control's accessible description.
void SetCueText(QWidget* control, const QString& text);
QString CueText(const QWidget* control);

// Shows cue texts through `show` as the mouse moves: over a tracked control its cue text,
// over a clearing surface (a window background) the empty text. Controls not tracked leave
// the cue as it is.
class CueTracker final : public QObject
{
    Q_OBJECT

public:
    using ShowCue = std::function<void(const QString&)>;
    CueTracker(ShowCue show, QObject* parent);

    void track(QWidget* control);   // shows CueText(control)
    void clearOn(QWidget* surface); // shows ""

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);
    ShowCue m_show;
};

} // namespace vox
