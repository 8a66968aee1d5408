#pragma once

#include "ui/main/callcontroller.h"
#include "ui/main/dialerlayout.h"
#include "ui/session/dialerwindowlink.h"

#include <QMainWindow>

namespace vox {

class ChildWindows;
class ComPortState;
class CueTracker;
class PhoneListModel;
class Session;

// The dialer's main window: the phone list panel (ListNames and its buttons), the dial box
// with Dial and Clear, the call length, the LOG frame, the cue line and the menu bar from
// which every other window is opened. It is made of parts, and wires them up: the controls
// as BuildDialerControls places them, the phone list (PhoneListModel), the call
// (CallController), the modem's port (ComPortState) and the windows it opens
// (ChildWindows). It owns nothing of the files: the parts call the data and device layers,
// and the shared values of the run are in the Session.
//
// Start-up is split in two: the single-instance test runs in main() before the window
// exists; start() runs the rest (settings, dialing rules, phone list, serial port and its
// "AT" check) before the window shows.
class DialerWindow final : public QMainWindow, public DialerWindowLink
{
    Q_OBJECT

public:
    explicit DialerWindow(Session& session, QWidget* parent = nullptr);
    ~DialerWindow() override;

    void start();

    // The phone list panel.
    void toggleSort();
    void pickTop();
    void pickMiddle();
    void pickBottom();
    void takeSelectedEntry(bool byKeyboard = false);
    // The line Middle picks: count / 2 rounded to the nearest whole number, a half going to
    // the even neighbour.
    static int middleIndex(int count);

    // Setup > Com Port, Calling Prefix, Dialing Rules.
    void showComPortDialog();
    void showPrefixDialog();
    void showDialingRulesDialog();

    // Setup > Phone List Source > Manual Input, and > Cardfile Datafile.
    void useManualInput();
    void chooseCardfile();

    // The Help menu's Contents, Index and Using Help.
    void showHelp(quint32 command);

    // Dial, the dial box, the call length, Save and Clear.
    CallController& calls() { return *m_calls; }
    // About, the read-me, the phone list editor and the log windows.
    ChildWindows& windows() { return *m_windows; }
    // The modem's port: the selection of the COM port dialog, the opening.
    ComPortState& comPort() { return *m_comPort; }

    // DialerWindowLink
    QWidget* mainWindow() override { return this; }
    void setCue(const QString& text) override;
    void clearPhoneList() override;
    void addPhoneListLines(const QStringList& lines) override;
    int phoneListCount() const override;
    QString phoneListLine(int index) const override;
    int selectedPhoneListIndex() const override;
    void selectPhoneListLine(int index) override;
    void refillPhoneList() override;
    void showEntryCount() override;
    void setDialBoxIdle() override;
    void showListSource() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectPhoneList();
    void connectCalls();
    void connectMenus();
    void trackCues();
    void showDialNumber(const QString& number);
    void runExitSequence();

    Session& m_session;
    bool m_exited = false;

    PhoneListModel* m_model = nullptr;
    ComPortState* m_comPort = nullptr;
    ChildWindows* m_windows = nullptr;
    CallController* m_calls = nullptr;
    DialerControls m_controls;
    DialerMenus m_menus;
    CueTracker* m_cues = nullptr;
};

} // namespace vox
