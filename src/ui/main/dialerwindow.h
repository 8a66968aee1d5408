#pragma once

#include "ui/main/callcontroller.h"
#include "ui/session/dialerwindowlink.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vox {

class BorderedSurface;
class ChildWindows;
class ComPortState;
class CueTracker;
class DialBox;
class DialButton;
class PhoneListModel;
class PhoneListView;
class Session;

// The dialer's main window. It carries the phone list panel (ListNames and its buttons),
// the dial box with Dial and Clear, the call length, the LOG frame, the cue line and the
// menu bar from which every other window is opened. It owns nothing of the files: it calls
// the data and device layers, and keeps the shared values of the run in the Session.
//
// Start-up is split in two: the single-instance test runs in main() before the window
// exists; start() runs the rest (settings, phone list, serial port) before the window shows.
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

    // Setup > Com Port, Calling Prefix.
    void showComPortDialog();
    void showPrefixDialog();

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
    void buildControls();
    void buildMenus();
    void setTabOrderChain();
    void installCues();
    void connectCalls();
    void setPhoneListEditingEnabled(bool enabled);
    void showDialNumber(const QString& number);
    void colourDialBox(DialBoxState state);
    void runExitSequence();

    Session& m_session;
    bool m_exited = false;

    BorderedSurface* m_surface = nullptr;
    CueTracker* m_cues = nullptr;
    PhoneListModel* m_model = nullptr;

    QGroupBox* m_phoneListFrame = nullptr;
    QPushButton* m_editListButton = nullptr;
    QPushButton* m_sortButton = nullptr;
    PhoneListView* m_phoneList = nullptr;
    QPushButton* m_topButton = nullptr;
    QPushButton* m_middleButton = nullptr;
    QPushButton* m_bottomButton = nullptr;
    QLabel* m_entryCount = nullptr;
    DialBox* m_dialBox = nullptr;
    DialButton* m_dialButton = nullptr;
    QLabel* m_callLength = nullptr;
    QPushButton* m_clearButton = nullptr;
    QGroupBox* m_logFrame = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_viewButton = nullptr;
    QPushButton* m_editLogButton = nullptr;
    QLabel* m_cueLine = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPlainTextEdit* m_fontProbe = nullptr;

    QAction* m_editPhoneListAction = nullptr; // Edit > Phone List

    ComPortState* m_comPort = nullptr;
    CallController* m_calls = nullptr;
    ChildWindows* m_windows = nullptr;
};

} // namespace vox
