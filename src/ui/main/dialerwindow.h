#pragma once

#include "ui/main/callcontroller.h"
#include "ui/main/dialerlayout.h"
#include "ui/session/dialerwindowlink.h"

#include <QMainWindow>

namespace vox {

class CallLogExport;
class ChildWindows;
class ComPortState;
class ContactImporter;
class CueTracker;
class HandOverServer;
class PhoneListFinder;
class PhoneListModel;
class PhoneListReadAhead;
class SameNumberTest;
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
// "AT" check) before the window shows. The phone list may have been read ahead meanwhile.
class DialerWindow final : public QMainWindow, public DialerWindowLink
{
    Q_OBJECT

public:
    explicit DialerWindow(Session& session, QWidget* parent = nullptr);
    ~DialerWindow() override;

    // `readAhead`: the phone list as read while the window was built, for the start's first
    // filling of the list; it is not used after start().
    void start(PhoneListReadAhead* readAhead = nullptr);

    // The phone list panel.
    void toggleSort();
    void pickTop();
    void pickMiddle();
    void pickBottom();
    void takeSelectedEntry(bool byKeyboard = false);
    // Edit > Find: the find box over the phone list, which narrows it as it is typed.
    void openFindBox();
    // Down or Enter in the find box: into the list, picking its first line when none is.
    void moveIntoPhoneList();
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

    // A tel: link given to the dialer, by a second start or on its own command line. Its
    // number, as the modem dials it from the dialing rules' region, goes into the dial box
    // as a pick would put it there, with the name of the phone list entry of that number,
    // or else "tel: link", to log the call with; the user then dials. What is not a
    // telephone link is refused with a stop box and changes nothing. The window comes to
    // the front either way, since the user just clicked a link somewhere else. While a call
    // is set up or timed the link waits, the cue line says so, until Save or Clear.
    void takeTelLink(const QString& text);
    // Takes the links second starts hand over at `socketPath` from now on. False, and
    // second starts are told the dialer is already running, when it cannot listen there.
    bool listenForTelLinks(const QString& socketPath);

    // Dial, the dial box, the call length, Save and Clear.
    CallController& calls() { return *m_calls; }
    // About, the read-me, the phone list editor and the log windows.
    ChildWindows& windows() { return *m_windows; }
    // The modem's port: the selection of the COM port dialog, the opening.
    ComPortState& comPort() { return *m_comPort; }
    // Edit > Import Contacts... and vCard files dropped on the phone list.
    ContactImporter& contactImporter() { return *m_importer; }
    // File > Export Call Log...
    CallLogExport& callLogExport() { return *m_logExport; }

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
    void connectFindBox();
    void connectCalls();
    void connectMenus();
    void connectContactsAndExports();
    void exportContacts();
    void showImportedList();
    void trackCues();
    void showDialNumber(const QString& number);
    QString listedName(const SameNumberTest& number) const;
    void runExitSequence();

    Session& m_session;
    bool m_exited = false;

    PhoneListModel* m_model = nullptr;
    PhoneListFinder* m_finder = nullptr;
    ComPortState* m_comPort = nullptr;
    ChildWindows* m_windows = nullptr;
    CallController* m_calls = nullptr;
    ContactImporter* m_importer = nullptr;
    CallLogExport* m_logExport = nullptr;
    DialerControls m_controls;
    DialerMenus m_menus;
    CueTracker* m_cues = nullptr;
    HandOverServer* m_telLinks = nullptr;
    PhoneListReadAhead* m_readAhead = nullptr; // during start() only
    QString m_heldTelLink;                     // a link that came while a call was set up or timed
};

} // namespace vox
