#include "ui/main/callcontroller.h"

#include "common/ansi.h"
#include "common/clock.h"
#include "common/messages.h"
#include "data/calllog.h"
#include "data/calltiming.h"
#include "data/modemnumber.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "device/modemcommands.h"
#include "device/modemport.h"
#include "ui/dialogs/portmessages.h"
#include "ui/session/session.h"

namespace vox {
namespace {

const QString kPickUpText = QStringLiteral("Pick up telephone handset,") + QLatin1Char('\n') +
                            QStringLiteral("click OK after ring heard.");

} // namespace

CallController::CallController(Session& session, QWidget* boxParent, QObject* parent)
    : QObject(parent), m_session(session), m_boxParent(boxParent)
{
    m_callTimer.setObjectName(QStringLiteral("Timer1"));
    m_callTimer.setInterval(kCallTimerInterval);
    // Call lengths are counted in ticks of 960 ms; a coarse timer lets each tick slip
    // towards a whole second.
    m_callTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_callTimer, &QTimer::timeout, this, &CallController::advanceCallTimer);
    connect(&session.port(), &ModemPort::dialResult, this, &CallController::takeDialResult);
}

void CallController::takeEntry(const QString& name, const QString& number)
{
    if (number == QString(kNumberWidth, QLatin1Char(' ')))
        setIdle();
    else
        showNumber(number);
    m_values.CallName = name;
}

void CallController::setNumber(const QString& number)
{
    holdNumber(number);
}

void CallController::startTypedNumber()
{
    setIdle();
    m_values.CallName = QString(kCallNameWidth, QLatin1Char(' '));
}

void CallController::setIdle()
{
    m_number.clear();
    emit numberChanged(m_number);
    setDialBoxState(DialBoxState::Idle);
}

void CallController::dial()
{
    if (m_settingUp)
        return; // pressed behind the pick-up box (a screen reader can): it is answered first
    const QString number = trimTrailingSpaces(m_number);
    showNumber(number);
    if (number.isEmpty())
        return;
    const QString dialed = dialedNumber(number);
    if (dialed.isEmpty()) {
        // A listed "call me" or "n/a": Dial says why it does nothing.
        m_session.messages().show(m_boxParent, MessageStyle::Stop, kDialFailedTitle,
                                  kNothingToDialText.arg(number));
        return;
    }
    m_dialFailure.reset();
    m_settingUp = true;
    sendDialCommand(dialed);
    if (!m_dialFailure)
        askToPickUp(dialed);
    m_settingUp = false;
    if (m_dialFailure) {
        endFailedCall(*m_dialFailure);
        return;
    }
    hangUp();
    // Minutes and hours go on from where they were: only Save and Clear reset them.
    m_values.CallSeconds = 0;
    startTiming();
}

void CallController::dialLine(const QString& line)
{
    if (m_settingUp)
        return;
    showNumber(PhoneListLineNumber(line, m_session.run().SortByNumber));
    dial();
}

void CallController::advanceCallTimer()
{
    AdvanceCallTimer(m_values.CallSeconds, m_values.CallMinutes, m_values.CallHours);
    m_callLengthText =
        CallLengthText(m_values.CallHours, m_values.CallMinutes, m_values.CallSeconds);
    emit callLengthChanged(m_callLengthText);
}

void CallController::saveCall()
{
    if (m_callLengthText.isEmpty() || m_settingUp)
        return;
    const QDateTime now = m_session.clock().now();
    const FileResult saved =
        AppendCallRecord(MakeCallRecord(now, m_values.CallName, m_number, m_callLengthText));
    if (!saved) {
        // Nothing is lost yet: the call goes on being timed, also while the box is read, and
        // Save can be tried again.
        ShowFileError(m_session.messages(), m_boxParent, saved);
        return;
    }
    clearCall();
}

void CallController::clearCall()
{
    if (m_settingUp)
        return;
    resetTiming();
    setIdle();
    emit callEnded();
}

void CallController::stopTiming()
{
    m_callTimer.stop();
}

// The number in the dial box changes with what the program sets; a number set holds, as
// one typed does.
void CallController::showNumber(const QString& number)
{
    m_number = number;
    emit numberChanged(number);
    holdNumber(number);
}

void CallController::holdNumber(const QString& number)
{
    m_number = number;
    // Emptying the box by hand leaves it as it looked: only the call handling makes it idle.
    if (!number.isEmpty())
        setDialBoxState(DialBoxState::Holding);
}

void CallController::setDialBoxState(DialBoxState state)
{
    if (state == m_dialBoxState)
        return;
    m_dialBoxState = state;
    emit dialBoxStateChanged(state);
}

QString CallController::dialedNumber(const QString& number) const
{
    return NormaliseForModem(number, m_session.dialingRules()).text;
}

QByteArray CallController::dialCommand(const QString& dialed) const
{
    return DialCommand(dialed, m_session.settings().DialPrefix);
}

void CallController::sendDialCommand(const QString& dialed)
{
    SendDialCommand(m_session, m_boxParent, dialCommand(dialed));
}

void CallController::askToPickUp(const QString& dialed)
{
    m_session.messages().show(m_boxParent, MessageStyle::Exclamation,
                              DialingTitle(dialed, m_session.settings().DialPrefix), kPickUpText,
                              &m_pickUpBox);
}

// The reply comes from the event loop, in practice while the pick-up box waits: dial() goes
// on once the box is down.
void CallController::takeDialResult(ModemResult result)
{
    if (!m_settingUp || !IsFailedDial(result))
        return;
    m_dialFailure = result;
    m_pickUpBox.close();
}

// The call never happened: nothing of it is timed or logged, and the number stays held, for
// as long as the box that says why is up; only then is the call over for what waited for it
// (a tel: link).
void CallController::endFailedCall(ModemResult result)
{
    resetTiming();
    ShowDialFailure(m_session.messages(), m_boxParent, result);
    emit callEnded();
}

void CallController::hangUp()
{
    SendModemCommand(m_session, m_boxParent, HangUpCommand());
}

void CallController::startTiming()
{
    m_callTimer.start();
    emit callStarted();
}

void CallController::resetTiming()
{
    m_callTimer.stop();
    m_values.CallMinutes = 0;
    m_values.CallSeconds = 0;
    m_values.CallHours = 0;
    m_callLengthText.clear();
    emit callLengthChanged(m_callLengthText);
}

} // namespace vox
