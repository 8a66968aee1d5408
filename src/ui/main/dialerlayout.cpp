#include "ui/main/dialerlayout.h"
#include "ui/help/helpcontexts.h"

#include "common/borderedsurface.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fonts.h"
#include "common/programversion.h"
#include "common/twips.h"
#include "ui/main/dialbox.h"
#include "ui/main/dialbutton.h"
#include "ui/main/findbox.h"
#include "ui/main/phonelistview.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace vox {
namespace {

const QColor kWindowColour(192, 255, 255);
const QColor kLabelGrey(224, 224, 224);
const QColor kDialIdle(224, 224, 224);
const QColor kDialHolding(255, 255, 128);
const QColor kDarkGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

constexpr qreal kEntryCountPoints = 12;
// The smallest type a long count is shrunk to; past it the box cuts the number.
constexpr qreal kSmallestCountPoints = 6;

// The control layout is in twips. The client area below the menu bar holds all of it.
constexpr int kClientWidth = 9480;
constexpr int kClientHeight = 6300;

// The list and the dial box paint their inside in the palette's base colour.
void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    SetBackground(widget, colour);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect twips,
                  qreal points = 8.25)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(LayoutFont(QStringLiteral("MS Sans Serif"), points));
    return label;
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& title, QRect twips)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return frame;
}

void buildPhoneListPanel(DialerControls& c)
{
    QWidget* s = c.surface;
    c.phoneListFrame = makeFrame(s, "Frame2", QStringLiteral("PHONE LIST"), {120, 360, 4935, 735});
    c.editListButton =
        AddButton(c.phoneListFrame, "CmndEditList", QStringLiteral("Edit"), 480, 260, 735, 300);
    c.sortButton = AddButton(c.phoneListFrame, "CmndSort", QStringLiteral("Show by Number"), 1920,
                             260, 2535, 300);

    c.phoneList = new PhoneListView(s);
    c.phoneList->setObjectName(QStringLiteral("ListNames"));
    c.phoneList->setGeometry(TwipsRect(120, 1200, 4900, 3540));
    c.phoneList->setFrameShape(QFrame::NoFrame);
    c.phoneList->setAccessibleName(QStringLiteral("Phone list"));
    setBackground(c.phoneList, Qt::white);

    c.findBox = new FindBox(s);
    c.findBox->setObjectName(QStringLiteral("TxtFind"));
    c.findBox->setFont(c.phoneList->font());
    c.findBox->setPlaceholderText(QStringLiteral("Find in names and numbers"));
    c.findBox->setAccessibleName(QStringLiteral("Find in phone list"));
    c.phoneList->setTopBar(c.findBox);

    c.topButton = AddButton(s, "CmndTop", QStringLiteral("Top"), 1200, 4920, 800, 300);
    c.middleButton = AddButton(s, "CmndMiddle", QStringLiteral("Middle"), 2160, 4920, 800, 300);
    c.bottomButton = AddButton(s, "CmndBottom", QStringLiteral("Bottom"), 3120, 4920, 800, 300);

    makeLabel(s, "LblCaption_0", QStringLiteral("TOTAL  NAMES"), {1200, 5360, 795, 375});
    c.entryCount =
        makeLabel(s, "LblTot", QStringLiteral("0"), {2190, 5400, 735, 300}, kEntryCountPoints);
    setBackground(c.entryCount, kLabelGrey);
    c.entryCount->setAccessibleDescription(QStringLiteral("Total names"));
}

void buildCallPanel(DialerControls& c)
{
    QWidget* s = c.surface;
    makeLabel(s, "LblCaption_4", QStringLiteral("VOXTALLY"), {2760, 0, 3195, 420}, 18);
    QLabel* version = makeLabel(s, "LblCaption_5", QStringLiteral("vers. ") + kProgramVersion,
                                {6120, 120, 975, 255});
    SetTextColour(version, kDarkGreen);
    makeLabel(s, "LblCaption_1", QStringLiteral("SELECTED NUMBER"), {6000, 960, 1995, 300});

    c.dialBox = new DialBox(s);
    c.dialBox->setObjectName(QStringLiteral("TxtDial"));
    c.dialBox->setGeometry(TwipsRect(6000, 1440, 2000, 375));
    c.dialBox->setFrame(false);
    c.dialBox->setFont(LayoutFont(QStringLiteral("MS Sans Serif"), 9.75));
    c.dialBox->setAccessibleName(QStringLiteral("Number to dial"));
    ColourDialBox(c.dialBox, DialBoxState::Idle);

    c.dialButton = new DialButton(QStringLiteral("&Dial"), c.phoneList, s);
    c.dialButton->setObjectName(QStringLiteral("CmndDial"));
    c.dialButton->setGeometry(TwipsRect(5160, 2400, 1200, 500));

    makeLabel(s, "LblCaption_2", QStringLiteral("CALL LENGTH"), {6960, 2400, 1605, 300}, 9.75);
    c.callLength = makeLabel(s, "LblTime", QString(), {7200, 2880, 1005, 405}, 12);
    setBackground(c.callLength, kLabelGrey);
    SetTextColour(c.callLength, kRed);
    c.callLength->setAccessibleDescription(QStringLiteral("Length of current call"));

    c.clearButton = AddButton(s, "CmndCancel", QStringLiteral("&Clear"), 5160, 3120, 1200, 500);

    c.logFrame = makeFrame(s, "Frame1", QStringLiteral("LOG"), {5520, 4200, 3415, 855});
    c.saveButton = AddButton(c.logFrame, "CmndSave", QStringLiteral("&Save"), 120, 360, 855, 375);
    c.viewButton = AddButton(c.logFrame, "CmndView", QStringLiteral("&View"), 1200, 360, 855, 375);
    c.editLogButton =
        AddButton(c.logFrame, "CmndEdit", QStringLiteral("&Edit"), 2280, 360, 855, 375);
}

void buildBottomLine(DialerControls& c)
{
    QWidget* s = c.surface;
    c.cueLine = makeLabel(s, "LblCue", QString(), {3360, 5640, 3255, 495});
    setBackground(c.cueLine, kLabelGrey);

    c.exitButton = AddButton(s, "CmndExit", QStringLiteral("E&xit"), 7560, 5520, 875, 375);

    c.fontProbe = new QPlainTextEdit(QStringLiteral("Text2"), s);
    c.fontProbe->setObjectName(QStringLiteral("TxtFontBuf"));
    c.fontProbe->setGeometry(TwipsRect(0, 4020, 9350, 495));
    c.fontProbe->setFont(LayoutFont(QStringLiteral("Courier New"), 9.75));
    c.fontProbe->hide();
}

void addBorders(const DialerControls& c)
{
    c.surface->addSunkenBorder(c.phoneList, 2);
    for (QWidget* control : {static_cast<QWidget*>(c.cueLine), static_cast<QWidget*>(c.entryCount),
                             static_cast<QWidget*>(c.callLength), static_cast<QWidget*>(c.dialBox)})
        c.surface->addSunkenBorder(control, 1);
}

void setHelpContextIds(const DialerControls& c)
{
    SetHelpContextId(c.phoneList, kHelpPhoneList);
    SetHelpContextId(c.findBox, kHelpPhoneList);
    SetHelpContextId(c.dialBox, kHelpDialing);
    SetHelpContextId(c.dialButton, kHelpDialing);
    SetHelpContextId(c.saveButton, kHelpSavingCall);
    SetHelpContextId(c.viewButton, kHelpLogViewer);
    SetHelpContextId(c.editLogButton, kHelpLogEditor);
}

void setCueTexts(const DialerControls& c)
{
    const QList<std::pair<QWidget*, QString>> cues{
        {c.dialButton, QStringLiteral("Click to dial selected number")},
        {c.clearButton, QStringLiteral("Click to clear selected number and reset call timer")},
        {c.saveButton, QStringLiteral("Save call information to log.")},
        {c.viewButton, QStringLiteral("Shows call log viewer.")},
        {c.editLogButton, QStringLiteral("Edit call log.")},
        {c.editListButton, QStringLiteral("Edit Phone List.")},
        {c.sortButton, QStringLiteral(" Change Phone List sort.")},
        {c.phoneList,
         QStringLiteral("Select desired entry, drag and drop on DIAL button to make call")},
        {c.dialBox, QStringLiteral("Number to be dialed")},
        {c.findBox, QStringLiteral("Type part of a name or number; Esc shows the whole list")},
    };
    for (const auto& [control, text] : cues)
        SetCueText(control, text);
}

void setTabOrder(const DialerControls& c)
{
    // CmndExit 0, ListNames 1, CmndCancel 5, CmndMiddle 6, CmndBottom 7, CmndTop 8,
    // CmndDial 9, TxtDial 11, CmndSort 13, CmndView 19, CmndSave 20, CmndEdit 21,
    // CmndEditList 24; labels and frames take no focus. The find box, while it shows, comes
    // just before the list it narrows.
    const QList<QWidget*> order{c.exitButton,    c.findBox,       c.phoneList,  c.clearButton,
                                c.middleButton,  c.bottomButton,  c.topButton,  c.dialButton,
                                c.dialBox,       c.sortButton,    c.viewButton, c.saveButton,
                                c.editLogButton, c.editListButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    c.logFrame->setFocusPolicy(Qt::NoFocus);
    c.phoneListFrame->setFocusPolicy(Qt::NoFocus);
}

QAction* addItem(QMenu* menu, const char* name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addMenu(QMenuBar* menuBar, const char* name, const QString& text)
{
    QMenu* menu = menuBar->addMenu(text);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* insertItem(QMenu* menu, QAction* before, const char* name, const QString& text)
{
    QAction* action = addItem(menu, name, text);
    menu->insertAction(before, action);
    return action;
}

// The items that reach the files of other programs: File > Export Call Log... above Exit,
// Edit > Import Contacts... and Export Contacts... below the editors, and the View menu with
// the call summary before Setup.
void addContactsAndLogItems(QMenuBar* menuBar, QMenu* file, QMenu* edit, QMenu* setup,
                            DialerMenus& m)
{
    m.exportCallLog =
        insertItem(file, m.exit, "mnuexportlog", QStringLiteral("&Export Call Log..."));
    file->insertSeparator(m.exit);

    edit->addSeparator();
    m.importContacts = addItem(edit, "mnuimport", QStringLiteral("&Import Contacts..."));
    m.exportContacts = addItem(edit, "mnuexportcontacts", QStringLiteral("&Export Contacts..."));

    auto* view = new QMenu(QStringLiteral("&View"), menuBar);
    view->setObjectName(QStringLiteral("mnuview"));
    menuBar->insertMenu(setup->menuAction(), view);
    m.callSummary = addItem(view, "mnusummary", QStringLiteral("&Call Summary"));
}

} // namespace

DialerControls BuildDialerControls(QMainWindow* window)
{
    DialerControls c;
    c.surface = new BorderedSurface(kWindowColour, window);
    c.surface->setObjectName(QStringLiteral("MainSurface"));
    window->setCentralWidget(c.surface);
    buildPhoneListPanel(c);
    buildCallPanel(c);
    buildBottomLine(c);
    addBorders(c);
    setHelpContextIds(c);
    setCueTexts(c);
    setTabOrder(c);
    return c;
}

DialerMenus BuildDialerMenus(QMenuBar* menuBar)
{
    DialerMenus m;
    QMenu* file = addMenu(menuBar, "mnufile", QStringLiteral("&File"));
    m.about = addItem(file, "mnuabout", QStringLiteral("&About"));
    file->addSeparator();
    m.exit = addItem(file, "mnuexit", QStringLiteral("E&xit"));

    QMenu* edit = addMenu(menuBar, "mnuedit", QStringLiteral("&Edit"));
    m.editPhoneList = addItem(edit, "mnueditdir", QStringLiteral("&Phone List"));
    m.editLog = addItem(edit, "mnueditlog", QStringLiteral("&Log"));
    edit->addSeparator();
    m.find = addItem(edit, "mnufind", QStringLiteral("&Find"));
    m.find->setShortcut(QKeySequence::Find);

    QMenu* setup = addMenu(menuBar, "mnusetup", QStringLiteral("&Setup"));
    m.comPort = addItem(setup, "mnucomport", QStringLiteral("&Com Port"));
    m.prefix = addItem(setup, "mnuprefix", QStringLiteral("C&alling Prefix"));
    m.dialingRules = addItem(setup, "mnudialingrules", QStringLiteral("&Dialing Rules"));
    QMenu* source = setup->addMenu(QStringLiteral("&Phone List Source"));
    source->setObjectName(QStringLiteral("mnusource"));
    m.manualInput = addItem(source, "mnumanual", QStringLiteral("&Manual Input"));
    m.cardfile = addItem(source, "mnucardfile", QStringLiteral("&Cardfile Datafile"));

    QMenu* help = addMenu(menuBar, "mnuhelp", QStringLiteral("&Help"));
    m.helpContents = addItem(help, "mnucontents", QStringLiteral("&Contents"));
    m.helpIndex = addItem(help, "mnuindex", QStringLiteral("&Index"));
    m.usingHelp = addItem(help, "mnuusinghelp", QStringLiteral("&Using Help"));
    help->addSeparator();
    m.readMe = addItem(help, "mnureadme", QStringLiteral("&Read Me"));
    addContactsAndLogItems(menuBar, file, edit, setup, m);
    return m;
}

void PlaceDialerWindow(QMainWindow* window)
{
    window->resize(TwipsToPixelsX(kClientWidth),
                   TwipsToPixelsY(kClientHeight) + window->menuBar()->sizeHint().height());
    window->move(TwipsPoint(1080, 720));
}

QList<QWidget*> CuedControls(const DialerControls& c)
{
    return {c.dialButton,     c.clearButton, c.saveButton, c.viewButton, c.editLogButton,
            c.editListButton, c.sortButton,  c.phoneList,  c.dialBox,    c.findBox};
}

void ColourDialBox(DialBox* dialBox, DialBoxState state)
{
    setBackground(dialBox, state == DialBoxState::Holding ? kDialHolding : kDialIdle);
}

void ShowEntryCount(QLabel* entryCount, qsizetype count)
{
    const QString text = QString::number(count);
    const int room = entryCount->contentsRect().width();
    QFont font = entryCount->font(); // the layout's, perhaps shrunk for an earlier count
    font.setPointSizeF(kEntryCountPoints);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > room) {
        // Text grows with its size, so the size that fits is found at once; every size tried
        // costs the loading of that size of the font.
        constexpr qreal kStep = 0.75;
        for (qreal points = std::floor(kEntryCountPoints * room / width / kStep) * kStep;;
             points -= kStep) {
            font.setPointSizeF(std::max(points, kSmallestCountPoints));
            if (points <= kSmallestCountPoints ||
                QFontMetrics(font).horizontalAdvance(text) <= room)
                break;
        }
    }
    entryCount->setFont(font);
    entryCount->setText(text);
}

} // namespace vox
