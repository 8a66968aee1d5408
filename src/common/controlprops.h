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

// Help context identifiers of the dialer's windows and controls.
inline constexpr int kHelpPhoneList = 3;
inline constexpr int kHelpDialing = 4;
inline constexpr int kHelpSavingCall = 5;
inline constexpr int kHelpLogViewer = 6;
inline constexpr int kHelpLogEditor = 7;
inline constexpr int kHelpPhoneListEditor = 9;
inline constexpr int kHelpDialPrefix = 11;
inline constexpr int kHelpComPort = 12;
inline constexpr int kHelpCardfile = 13;
inline constexpr int kHelpAbout = 14;
inline constexpr int kHelpReadMe = 15;
inline constexpr int kHelpDialingRules = 20;
inline constexpr int kHelpContactImport = 30;
inline constexpr int kHelpCallSummary = 31;
inline constexpr int kHelpCallLogExport = 32;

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
