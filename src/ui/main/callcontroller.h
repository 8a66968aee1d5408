#pragma once

#include "common/messages.h"
#include "device/modemreply.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QWidget;

namespace vox {

class Session;

// What the dial box shows: nothing to dial (grey), or a number held for dialing (yellow).
enum class DialBoxState
{
    Idle,
    Holding,
};

// The call being set up or timed: the name it is logged with and its length so far.
struct CallValues
{
    QString CallName; // the name logged with the next call; blanks for a typed number
    qint16 CallSeconds = 0;
    qint16 CallMinutes = 0;
    qint16 CallHours = 0;
};

// One call, from the number in the dial box to its record in "PHONE.LOG". It holds the
// call's state (the number, the name, the length) and tells the dialer's window about it by
// signals; it has no widgets of its own, and its boxes belong to `boxParent`.
//
// Dial sends the dial command (the number as NormaliseForModem writes it for the session's
// dialing rules, with the prefix rule of DialCommand), shows the pick-up box, hangs the modem
// up when the user has picked up, and times the call in ticks of kCallTimerInterval until
// Save logs it or Clear drops it. Each step of a dial is a function of its own
// (sendDialCommand, askToPickUp, hangUp, startTiming), and dialedNumber() and dialCommand()
// are the one place a number becomes what the modem is sent. The record keeps the number as
// it was listed or typed.
//
// The call being set up is answered in the pick-up box: until then Dial, Save and Clear do
// nothing, also when a screen reader presses them behind the modal box.
//
// While the pick-up box is up the port reads the modem's reply. A failed dial (IsFailedDial)
// takes the box down, drops the call's length, logs nothing and says what the modem
// answered; the number stays held, to be corrected or dialed again. A modem that answers
// nothing leaves the call to the user's ear.
class CallController final : public QObject
{
    Q_OBJECT

public:
    CallController(Session& session, QWidget* boxParent, QObject* parent = nullptr);

    // The number the dial box holds, as picked or typed.
    const QString& number() const { return m_number; }
    DialBoxState dialBoxState() const { return m_dialBoxState; }
    const CallValues& values() const { return m_values; }
    // The length as last shown, "h:mm:ss"; empty before the first tick and after Save or Clear.
    const QString& callLengthText() const { return m_callLengthText; }
    bool isTiming() const { return m_callTimer.isActive(); }
    // From Dial until Save or Clear: the number and name are the call's.
    bool isCallInProgress() const { return m_settingUp || isTiming(); }

    // An entry picked in the phone list, its name and number fields as the list holds them:
    // the number is held for dialing (a number of blanks only leaves the dial box idle), and
    // the name is logged with the call.
    void takeEntry(const QString& name, const QString& number);
    // What the dial box now holds, typed or set; a number makes the box hold it.
    void setNumber(const QString& number);
    // The dial box clicked or given dropped text: a new number, logged without a name.
    void startTypedNumber();
    // Nothing held: the dial box empty and idle. The name stays for the next pick to replace.
    void setIdle();

    // Dials the held number without its trailing blanks; nothing when there is none, or when
    // it holds nothing a modem dials.
    void dial();
    // A phone list line dropped on Dial: its number is held and dialed.
    void dialLine(const QString& line);
    // One tick of the call timer: a second more.
    void advanceCallTimer();
    // Appends the timed call to the log and clears the call; nothing before the first tick.
    // A failed write is shown, and the call goes on being timed for Save to be tried again.
    void saveCall();
    // Drops the call: the timer stops and is reset, the dial box idle.
    void clearCall();
    // The run ends: no more ticks.
    void stopTiming();

signals:
    // The number the dial box is to show, set by the call handling (never echoing
    // setNumber()).
    void numberChanged(const QString& number);
    void dialBoxStateChanged(vox::DialBoxState state);
    // "h:mm:ss" at every tick, empty when the call is cleared.
    void callLengthChanged(const QString& text);
    // The call was dialed and is being timed; Save is what comes next.
    void callStarted();
    // The call was logged or dropped.
    void callEnded();

private:
    void showNumber(const QString& number);
    void holdNumber(const QString& number);
    void setDialBoxState(DialBoxState state);
    QString dialedNumber(const QString& number) const;
    QByteArray dialCommand(const QString& dialed) const;
    void sendDialCommand(const QString& dialed);
    void askToPickUp(const QString& dialed);
    void takeDialResult(vox::ModemResult result);
    void endFailedCall(ModemResult result);
    void hangUp();
    void startTiming();
    void resetTiming();

    Session& m_session;
    QWidget* m_boxParent;
    QString m_number;
    DialBoxState m_dialBoxState = DialBoxState::Idle;
    CallValues m_values;
    // Save logs the length the user last saw: dialing again restarts the seconds, and until
    // the next tick the call is as long as the screen says.
    QString m_callLengthText;
    QTimer m_callTimer{this}; // a child, so it is found by its name
    OpenBox m_pickUpBox;
    bool m_settingUp = false; // from the dial command to the hang-up
    std::optional<ModemResult> m_dialFailure;
};

} // namespace vox
