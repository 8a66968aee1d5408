#pragma once

#include "ui/main/callcontroller.h"

#include <QList>

class QAction;
class QGroupBox;
class QLabel;
class QMainWindow;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the dialer's window is made of and where it stands: the controls in twips with their
// colours, names, help identifiers, cue texts and tab order, and the menus. The window wires
// them up.
namespace vox {

class BorderedSurface;
class DialBox;
class DialButton;
class FindBox;
class PhoneListView;

struct DialerControls
{
    BorderedSurface* surface = nullptr; // the central widget, with the sunken borders
    QGroupBox* phoneListFrame = nullptr;
    QPushButton* editListButton = nullptr;
    QPushButton* sortButton = nullptr;
    PhoneListView* phoneList = nullptr;
    FindBox* findBox = nullptr; // over the phone list, hidden until Find
    QPushButton* topButton = nullptr;
    QPushButton* middleButton = nullptr;
    QPushButton* bottomButton = nullptr;
    QLabel* entryCount = nullptr;
    DialBox* dialBox = nullptr;
    DialButton* dialButton = nullptr;
    QLabel* callLength = nullptr;
    QPushButton* clearButton = nullptr;
    QGroupBox* logFrame = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* viewButton = nullptr;
    QPushButton* editLogButton = nullptr;
    QLabel* cueLine = nullptr;
    QPushButton* exitButton = nullptr;
    QPlainTextEdit* fontProbe = nullptr; // hidden: measures the display for the log's type
};

struct DialerMenus
{
    QAction* about = nullptr;
    QAction* exit = nullptr;
    QAction* editPhoneList = nullptr;
    QAction* editLog = nullptr;
    QAction* find = nullptr;
    QAction* comPort = nullptr;
    QAction* prefix = nullptr;
    QAction* dialingRules = nullptr;
    QAction* manualInput = nullptr;
    QAction* cardfile = nullptr;
    QAction* helpContents = nullptr;
    QAction* helpIndex = nullptr;
    QAction* usingHelp = nullptr;
    QAction* readMe = nullptr;
    // Contacts in and out, the log for a spreadsheet and its totals.
    QAction* exportCallLog = nullptr;
    QAction* importContacts = nullptr;
    QAction* exportContacts = nullptr;
    QAction* callSummary = nullptr;
};

inline constexpr qint16 kTabStopByName = 55;
inline constexpr qint16 kTabStopByNumber = 36;

// The controls on a new surface that becomes `window`'s central widget.
DialerControls BuildDialerControls(QMainWindow* window);
// The File, Edit, View, Setup and Help menus.
DialerMenus BuildDialerMenus(QMenuBar* menuBar);
// The window's size (the client area below the menu bar holds the layout) and first place.
void PlaceDialerWindow(QMainWindow* window);

// The controls that show a cue text while the mouse is over them.
QList<QWidget*> CuedControls(const DialerControls& controls);

// The dial box grey while idle, yellow while it holds a number.
void ColourDialBox(DialBox* dialBox, DialBoxState state);

// The number of entries in "TOTAL  NAMES": in its 12-point type while the number fits the
// box, in smaller type when a list of 100,000 entries or more would be cut off at its edge.
void ShowEntryCount(QLabel* entryCount, qsizetype count);

} // namespace vox
