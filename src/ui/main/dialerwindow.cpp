#include "ui/main/dialerwindow.h"

#include "common/ansi.h"
#include "common/borderedsurface.h"
#include "common/busycursor.h"
#include "common/clock.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fileutil.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/programicon.h"
#include "common/programversion.h"
#include "common/twips.h"
#include "data/calllog.h"
#include "data/calltiming.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"
#include "data/settings.h"
#include "device/modemcommands.h"
#include "device/modemport.h"
#include "print/readmeprint.h"
#include "ui/dialogs/aboutwindow.h"
#include "ui/dialogs/portmessages.h"
#include "ui/dialogs/prefixdialog.h"
#include "ui/dialogs/readmewindow.h"
#include "ui/help/contexthelp.h"
#include "ui/help/helpengine.h"
#include "ui/log/logwindows.h"
#include "ui/main/dialbox.h"
#include "ui/main/dialbutton.h"
#include "ui/main/displayprobe.h"
#include "ui/main/phonelistmodel.h"
#include "ui/main/phonelistview.h"
#include "ui/phonelist/cardfilechooser.h"
#include "ui/phonelist/listsource.h"
#include "ui/phonelist/phonelisteditor.h"
#include "ui/session/session.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vox {
namespace {

const QColor kWindowColour(192, 255, 255);
const QColor kLabelGrey(224, 224, 224);
const QColor kDialIdle(224, 224, 224);
const QColor kDialHolding(255, 255, 128);
const QColor kDarkGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// The control layout is in twips. The client area below the menu bar holds all of it.
constexpr int kClientWidth = 9480;
constexpr int kClientHeight = 6300;

constexpr qint16 kTabStopByName = 55;
constexpr qint16 kTabStopByNumber = 36;

const QString kPickUpText = QStringLiteral("Pick up telephone handset,") + QLatin1Char('\n') +
                            QStringLiteral("click OK after ring heard.");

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

} // namespace

DialerWindow::DialerWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_comPort(session, *this)
{
    setObjectName(QStringLiteral("DialerWindow"));
    setWindowIcon(ProgramIcon());
    setFont(DefaultLayoutFont());
    setWindowTitle(kManualCaption);
    m_logWindows = new LogWindows(m_session, this);
    buildControls();
    buildMenus();
    setTabOrderChain();
    installCues();
    resize(TwipsToPixelsX(kClientWidth),
           TwipsToPixelsY(kClientHeight) + menuBar()->sizeHint().height());
    move(TwipsPoint(1080, 720));
}

DialerWindow::~DialerWindow() = default;

void DialerWindow::buildControls()
{
    m_surface = new BorderedSurface(kWindowColour, this);
    m_surface->setObjectName(QStringLiteral("MainSurface"));
    setCentralWidget(m_surface);
    QWidget* s = m_surface;

    m_phoneListFrame = makeFrame(s, "Frame2", QStringLiteral("PHONE LIST"), {120, 360, 4935, 735});
    m_editListButton =
        AddButton(m_phoneListFrame, "CmndEditList", QStringLiteral("Edit"), 480, 260, 735, 300);
    m_sortButton = AddButton(m_phoneListFrame, "CmndSort", QStringLiteral("Show by Number"), 1920,
                             260, 2535, 300);

    m_model = new PhoneListModel(this);
    m_phoneList = new PhoneListView(s);
    m_phoneList->setObjectName(QStringLiteral("ListNames"));
    m_phoneList->setModel(m_model);
    m_phoneList->setGeometry(TwipsRect(120, 1200, 4900, 3540));
    m_phoneList->setFrameShape(QFrame::NoFrame);
    m_phoneList->setAccessibleName(QStringLiteral("Phone list"));
    setBackground(m_phoneList, Qt::white);

    m_topButton = AddButton(s, "CmndTop", QStringLiteral("Top"), 1200, 4920, 800, 300);
    m_middleButton = AddButton(s, "CmndMiddle", QStringLiteral("Middle"), 2160, 4920, 800, 300);
    m_bottomButton = AddButton(s, "CmndBottom", QStringLiteral("Bottom"), 3120, 4920, 800, 300);

    makeLabel(s, "LblCaption_0", QStringLiteral("TOTAL  NAMES"), {1200, 5360, 795, 375});
    m_entryCount = makeLabel(s, "LblTot", QStringLiteral("0"), {2190, 5400, 735, 300}, 12);
    setBackground(m_entryCount, kLabelGrey);

    makeLabel(s, "LblCaption_4", QStringLiteral("VOXTALLY"), {2760, 0, 3195, 420}, 18);
    QLabel* version = makeLabel(s, "LblCaption_5", QStringLiteral("vers. ") + kProgramVersion,
                                {6120, 120, 975, 255});
    SetTextColour(version, kDarkGreen);
    makeLabel(s, "LblCaption_1", QStringLiteral("SELECTED NUMBER"), {6000, 960, 1995, 300});

    m_dialBox = new DialBox(s);
    m_dialBox->setObjectName(QStringLiteral("TxtDial"));
    m_dialBox->setGeometry(TwipsRect(6000, 1440, 2000, 375));
    m_dialBox->setFrame(false);
    m_dialBox->setFont(LayoutFont(QStringLiteral("MS Sans Serif"), 9.75));
    m_dialBox->setAccessibleName(QStringLiteral("Number to dial"));
    setBackground(m_dialBox, kDialIdle);

    m_dialButton = new DialButton(QStringLiteral("&Dial"), m_phoneList, s);
    m_dialButton->setObjectName(QStringLiteral("CmndDial"));
    m_dialButton->setGeometry(TwipsRect(5160, 2400, 1200, 500));

    makeLabel(s, "LblCaption_2", QStringLiteral("CALL LENGTH"), {6960, 2400, 1605, 300}, 9.75);
    m_callLength = makeLabel(s, "LblTime", QString(), {7200, 2880, 1005, 405}, 12);
    setBackground(m_callLength, kLabelGrey);
    SetTextColour(m_callLength, kRed);
    m_callLength->setAccessibleDescription(QStringLiteral("Length of current call"));

    m_clearButton = AddButton(s, "CmndCancel", QStringLiteral("&Clear"), 5160, 3120, 1200, 500);

    m_logFrame = makeFrame(s, "Frame1", QStringLiteral("LOG"), {5520, 4200, 3415, 855});
    m_saveButton = AddButton(m_logFrame, "CmndSave", QStringLiteral("&Save"), 120, 360, 855, 375);
    m_viewButton = AddButton(m_logFrame, "CmndView", QStringLiteral("&View"), 1200, 360, 855, 375);
    m_editLogButton =
        AddButton(m_logFrame, "CmndEdit", QStringLiteral("&Edit"), 2280, 360, 855, 375);

    m_cueLine = makeLabel(s, "LblCue", QString(), {3360, 5640, 3255, 495});
    setBackground(m_cueLine, kLabelGrey);

    m_exitButton = AddButton(s, "CmndExit", QStringLiteral("E&xit"), 7560, 5520, 875, 375);

    m_fontProbe = new QPlainTextEdit(QStringLiteral("Text2"), s);
    m_fontProbe->setObjectName(QStringLiteral("TxtFontBuf"));
    m_fontProbe->setGeometry(TwipsRect(0, 4020, 9350, 495));
    m_fontProbe->setFont(LayoutFont(QStringLiteral("Courier New"), 9.75));
    m_fontProbe->hide();

    m_callTimer.setObjectName(QStringLiteral("Timer1"));
    m_callTimer.setInterval(kCallTimerInterval);
    // Call lengths are counted in ticks of 960 ms; a coarse timer lets each tick slip
    // towards a whole second.
    m_callTimer.setTimerType(Qt::PreciseTimer);

    m_surface->addSunkenBorder(m_phoneList, 2);
    for (QWidget* control : {static_cast<QWidget*>(m_cueLine), static_cast<QWidget*>(m_entryCount),
                             static_cast<QWidget*>(m_callLength), static_cast<QWidget*>(m_dialBox)})
        m_surface->addSunkenBorder(control, 1);

    SetHelpContextId(m_phoneList, kHelpPhoneList);
    SetHelpContextId(m_dialBox, kHelpDialing);
    SetHelpContextId(m_dialButton, kHelpDialing);
    SetHelpContextId(m_saveButton, kHelpSavingCall);
    SetHelpContextId(m_viewButton, kHelpLogViewer);
    SetHelpContextId(m_editLogButton, kHelpLogEditor);

    connect(m_sortButton, &QPushButton::clicked, this, &DialerWindow::toggleSort);
    connect(m_topButton, &QPushButton::clicked, this, &DialerWindow::pickTop);
    connect(m_middleButton, &QPushButton::clicked, this, &DialerWindow::pickMiddle);
    connect(m_bottomButton, &QPushButton::clicked, this, &DialerWindow::pickBottom);
    connect(m_phoneList, &PhoneListView::entryPicked, this, &DialerWindow::takeSelectedEntry);
    connect(m_exitButton, &QPushButton::clicked, this, &DialerWindow::close);
    connect(m_editListButton, &QPushButton::clicked, this, &DialerWindow::showPhoneListEditor);
    connect(m_viewButton, &QPushButton::clicked, m_logWindows, &LogWindows::showViewer);
    connect(m_editLogButton, &QPushButton::clicked, m_logWindows, &LogWindows::showEditor);
    connect(m_dialBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            setBackground(m_dialBox, kDialHolding);
    });
    connect(m_dialBox, &DialBox::newNumberStarted, this, &DialerWindow::startTypedNumber);

    connect(m_dialButton, &QPushButton::clicked, this, &DialerWindow::dial);
    connect(m_dialButton, &DialButton::lineDropped, this, &DialerWindow::dialDroppedLine);
    connect(&m_callTimer, &QTimer::timeout, this, &DialerWindow::advanceCallTimer);
    connect(m_saveButton, &QPushButton::clicked, this, &DialerWindow::saveCall);
    connect(m_clearButton, &QPushButton::clicked, this, &DialerWindow::clearCall);
}

void DialerWindow::buildMenus()
{
    auto add = [](QMenu* menu, const char* name, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnufile"));
    connect(add(file, "mnuabout", QStringLiteral("&About")), &QAction::triggered, this,
            &DialerWindow::showAbout);
    file->addSeparator();
    connect(add(file, "mnuexit", QStringLiteral("E&xit")), &QAction::triggered, this,
            &DialerWindow::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuedit"));
    m_editPhoneListAction = add(edit, "mnueditdir", QStringLiteral("&Phone List"));
    connect(m_editPhoneListAction, &QAction::triggered, this, &DialerWindow::showPhoneListEditor);
    connect(add(edit, "mnueditlog", QStringLiteral("&Log")), &QAction::triggered, m_logWindows,
            &LogWindows::showEditor);

    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    setup->setObjectName(QStringLiteral("mnusetup"));
    connect(add(setup, "mnucomport", QStringLiteral("&Com Port")), &QAction::triggered, this,
            &DialerWindow::showComPortDialog);
    connect(add(setup, "mnuprefix", QStringLiteral("C&alling Prefix")), &QAction::triggered, this,
            &DialerWindow::showPrefixDialog);
    QMenu* source = setup->addMenu(QStringLiteral("&Phone List Source"));
    source->setObjectName(QStringLiteral("mnusource"));
    connect(add(source, "mnumanual", QStringLiteral("&Manual Input")), &QAction::triggered, this,
            &DialerWindow::useManualInput);
    connect(add(source, "mnucardfile", QStringLiteral("&Cardfile Datafile")), &QAction::triggered,
            this, &DialerWindow::chooseCardfile);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuhelp"));
    connect(add(help, "mnucontents", QStringLiteral("&Contents")), &QAction::triggered, this,
            [this] { showHelp(HELP_CONTENTS); });
    connect(add(help, "mnuindex", QStringLiteral("&Index")), &QAction::triggered, this,
            [this] { showHelp(HELP_PARTIALKEY); });
    connect(add(help, "mnuusinghelp", QStringLiteral("&Using Help")), &QAction::triggered, this,
            [this] { showHelp(HELP_HELPONHELP); });
    help->addSeparator();
    connect(add(help, "mnureadme", QStringLiteral("&Read Me")), &QAction::triggered, this,
            &DialerWindow::showReadMe);
}

void DialerWindow::setTabOrderChain()
{
    // CmndExit 0, ListNames 1, CmndCancel 5, CmndMiddle 6, CmndBottom 7, CmndTop 8,
    // CmndDial 9, TxtDial 11, CmndSort 13, CmndView 19, CmndSave 20, CmndEdit 21,
    // CmndEditList 24; labels and frames take no focus.
    const QList<QWidget*> order{m_exitButton,    m_phoneList,  m_clearButton, m_middleButton,
                                m_bottomButton,  m_topButton,  m_dialButton,  m_dialBox,
                                m_sortButton,    m_viewButton, m_saveButton,  m_editLogButton,
                                m_editListButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_logFrame->setFocusPolicy(Qt::NoFocus);
    m_phoneListFrame->setFocusPolicy(Qt::NoFocus);
}

void DialerWindow::installCues()
{
    m_cues = new CueTracker([this](const QString& text) { setCue(text); }, this);
    const QList<std::pair<QWidget*, QString>> cues{
        {m_dialButton, QStringLiteral("Click to dial selected number")},
        {m_clearButton, QStringLiteral("Click to clear selected number and reset call timer")},
        {m_saveButton, QStringLiteral("Save call information to log.")},
        {m_viewButton, QStringLiteral("Shows call log viewer.")},
        {m_editLogButton, QStringLiteral("Edit call log.")},
        {m_editListButton, QStringLiteral("Edit Phone List.")},
        {m_sortButton, QStringLiteral(" Change Phone List sort.")},
        {m_phoneList,
         QStringLiteral("Select desired entry, drag and drop on DIAL button to make call")},
        {m_dialBox, QStringLiteral("Number to be dialed")},
    };
    for (const auto& [control, text] : cues) {
        SetCueText(control, text);
        m_cues->track(control);
    }
    m_cues->clearOn(m_surface);
    m_cues->clearOn(m_logFrame);
    // The call length gives its cue when a button is pressed on it, not on a move.
    m_callLength->installEventFilter(this);
}

bool DialerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_callLength && event->type() == QEvent::MouseButtonPress)
        setCue(m_callLength->accessibleDescription());
    return QMainWindow::eventFilter(watched, event);
}

void DialerWindow::start()
{
    if (HelpEngine* help = m_session.services().help)
        qApp->installEventFilter(new ContextHelp(*help, kHelpFile, this));
    m_phoneList->SetListTabStop(kTabStopByName);
    move(0, 0);
    if (FileExists(ThreeDLookLibrary()))
        Register3DLook();
    m_session.run().SmallLogFont = DisplayNeedsSmallLogFont(m_fontProbe);

    SettingsReadResult read;
    {
        BusyCursor busy;
        read = ReadSettings(m_session.settings());
    }
    if (read.showFirstRunHint)
        m_session.messages().show(this, MessageStyle::Exclamation, kFirstRunTitle, kFirstRunText);

    RunValues& run = m_session.run();
    run.CallHours = 0;
    run.CallMinutes = 0;
    run.CallSeconds = 0;

    LoadPhoneListSource(m_session, *this, this);
    showEntryCount();
    m_exitButton->setFocus();
    m_comPort.OpenCommPort();
}

// Call handling

void DialerWindow::dial()
{
    const QString prefix = m_session.settings().DialPrefix;
    m_dialBox->setText(trimTrailingSpaces(m_dialBox->text()));
    const QString number = m_dialBox->text();
    if (number.isEmpty())
        return;
    SendModemCommand(m_session, this, DialCommand(number, prefix));
    m_session.messages().show(this, MessageStyle::Exclamation, DialingTitle(number, prefix),
                              kPickUpText);
    SendModemCommand(m_session, this, HangUpCommand());
    // Minutes and hours go on from where they were: only Save and Clear reset them.
    m_session.run().CallSeconds = 0;
    m_callTimer.start();
    m_saveButton->setFocus();
}

void DialerWindow::dialDroppedLine(const QString& line)
{
    m_dialBox->setText(PhoneListLineNumber(line, m_session.run().SortByNumber));
    dial();
}

void DialerWindow::advanceCallTimer()
{
    RunValues& run = m_session.run();
    AdvanceCallTimer(run.CallSeconds, run.CallMinutes, run.CallHours);
    m_callLength->setText(CallLengthText(run.CallHours, run.CallMinutes, run.CallSeconds));
}

void DialerWindow::saveCall()
{
    const QString length = m_callLength->text();
    if (length.isEmpty())
        return;
    const QDateTime now = m_session.clock().now();
    m_callTimer.stop();
    const FileResult saved =
        AppendCallRecord(MakeCallRecord(now, m_session.run().CallName, m_dialBox->text(), length));
    if (!saved) {
        // Nothing is lost yet: the call goes on being timed, and Save can be tried again.
        ShowFileError(m_session.messages(), this, saved);
        m_callTimer.start();
        return;
    }
    clearCall();
}

void DialerWindow::clearCall()
{
    m_callTimer.stop();
    RunValues& run = m_session.run();
    run.CallMinutes = 0;
    run.CallSeconds = 0;
    run.CallHours = 0;
    m_callLength->clear();
    setDialBoxIdle();
}

void DialerWindow::startTypedNumber()
{
    setDialBoxIdle();
    m_session.run().CallName = QString(kCallNameWidth, QLatin1Char(' '));
}

void DialerWindow::showComPortDialog()
{
    m_comPort.exec();
}

void DialerWindow::showPrefixDialog()
{
    PrefixDialog prefix(m_session, *this, this);
    prefix.exec();
}

// The phone list panel

void DialerWindow::toggleSort()
{
    setDialBoxIdle();
    RunValues& run = m_session.run();
    run.SortByNumber = !run.SortByNumber;
    if (run.SortByNumber) {
        m_sortButton->setText(QStringLiteral("Show by Name"));
        m_phoneList->SetListTabStop(kTabStopByNumber);
    } else {
        m_sortButton->setText(QStringLiteral("Show by Number"));
        m_phoneList->SetListTabStop(kTabStopByName);
    }
    refillPhoneList();
}

int DialerWindow::middleIndex(int count)
{
    const int half = count / 2;
    if (count % 2 == 0)
        return half;
    return half % 2 == 0 ? half : half + 1; // x.5 goes to the even neighbour
}

void DialerWindow::pickTop()
{
    if (m_model->count() > 0)
        selectPhoneListLine(0);
}

void DialerWindow::pickMiddle()
{
    if (m_model->count() > 0)
        selectPhoneListLine(middleIndex(m_model->count()));
}

void DialerWindow::pickBottom()
{
    if (m_model->count() > 0)
        selectPhoneListLine(m_model->count() - 1);
}

void DialerWindow::takeSelectedEntry(bool byKeyboard)
{
    const int row = m_phoneList->currentRow();
    if (row < 0)
        return;
    m_phoneList->setFocus();
    const bool byNumber = m_session.run().SortByNumber;
    const QString line = m_model->line(row);
    const QString name = PhoneListLineName(line, byNumber);
    const QString number = PhoneListLineNumber(line, byNumber);
    if (number == QString(kNumberWidth, QLatin1Char(' ')))
        setDialBoxIdle();
    else
        showDialNumber(number);
    if (m_phoneListEditor)
        m_phoneListEditor->takeSelectedEntry(name, number, !byKeyboard);
    m_session.run().CallName = name;
}

void DialerWindow::setDialBoxIdle()
{
    m_dialBox->clear();
    setBackground(m_dialBox, kDialIdle);
}

void DialerWindow::showDialNumber(const QString& number)
{
    m_dialBox->setText(number);
    setBackground(m_dialBox, kDialHolding);
}

// List source

void DialerWindow::useManualInput()
{
    m_session.settings().ListSource = kListSourceManual;
    showListSource();
    m_session.saveSettings(this);
    showPhoneListEditor();
}

void DialerWindow::chooseCardfile()
{
    CardfileChooser chooser(m_session, *this, this);
    chooser.exec();
}

void DialerWindow::showPhoneListEditor()
{
    if (!m_phoneListEditor)
        m_phoneListEditor = new PhoneListEditor(m_session, *this, this);
    m_phoneListEditor->show();
    m_phoneListEditor->raise();
    m_phoneListEditor->activateWindow();
}

void DialerWindow::setPhoneListEditingEnabled(bool enabled)
{
    m_editPhoneListAction->setEnabled(enabled);
    m_editListButton->setEnabled(enabled);
}

void DialerWindow::closePhoneListEditor()
{
    if (m_phoneListEditor && m_phoneListEditor->isVisible())
        m_phoneListEditor->close();
}

// File > About and the Help menu

void DialerWindow::showAbout()
{
    if (!m_session.services().system)
        return;
    if (!m_aboutWindow) {
        m_aboutWindow = new AboutWindow(*m_session.services().system, this);
        m_aboutWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_aboutWindow->show();
    m_aboutWindow->raise();
    m_aboutWindow->activateWindow();
}

void DialerWindow::showReadMe()
{
    if (!m_readMeWindow) {
        PrintReadMeFunction print;
        if (PrinterTarget* printer = m_session.services().printer) {
            print = [this, printer](QWidget* parent) {
                return PrintReadMe(*printer, m_session.messages(), parent);
            };
        }
        m_readMeWindow = new ReadMeWindow(std::move(print), this);
        m_readMeWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    LoadReadMe(*m_readMeWindow, m_session.messages());
}

void DialerWindow::showHelp(quint32 command)
{
    HelpEngine* help = m_session.services().help;
    if (!help)
        return;
    // Using Help names no file: it explains the help window itself.
    const QString file = command == HELP_HELPONHELP ? QString() : kHelpFile;
    help->winHelp(this, file, command, 0);
}

// DialerWindowLink

void DialerWindow::setCue(const QString& text)
{
    m_cueLine->setText(text);
}

void DialerWindow::clearPhoneList()
{
    m_model->clear();
}

void DialerWindow::addPhoneListLines(const QStringList& lines)
{
    m_model->addLines(lines);
}

int DialerWindow::phoneListCount() const
{
    return m_model->count();
}

QString DialerWindow::phoneListLine(int index) const
{
    return index >= 0 && index < m_model->count() ? m_model->line(index) : QString();
}

int DialerWindow::selectedPhoneListIndex() const
{
    return m_phoneList->currentRow();
}

void DialerWindow::selectPhoneListLine(int index)
{
    if (index < 0 || index >= m_model->count())
        return;
    m_phoneList->selectRow(index);
    takeSelectedEntry();
}

void DialerWindow::refillPhoneList()
{
    PhoneListIndex list;
    FileResult read = FileResult::success();
    {
        BusyCursor busy;
        m_model->clear(); // the old list goes before the new one is read
        read = FillPhoneList(m_session.run().SortByNumber, list);
        m_model->setFileLines(std::move(list));
    }
    ShowFileError(m_session.messages(), this, read);
}

void DialerWindow::showEntryCount()
{
    m_entryCount->setText(QString::number(m_model->count()));
}

void DialerWindow::showListSource()
{
    setWindowTitle(ListSourceCaption(m_session.settings()));
    setPhoneListEditingEnabled(PhoneListEditable(m_session.settings()));
}

// Window events and the exit sequence

void DialerWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    closePhoneListEditor();
}

void DialerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        closePhoneListEditor();
}

void DialerWindow::closeEvent(QCloseEvent* event)
{
    runExitSequence();
    event->accept();
}

void DialerWindow::runExitSequence()
{
    if (m_exited)
        return;
    m_exited = true;
    m_callTimer.stop();
    m_session.port().CloseCommPort();
    if (FileExists(ThreeDLookLibrary()))
        Unregister3DLook();
    if (HelpEngine* help = m_session.services().help)
        help->winHelp(this, kHelpFile, HELP_QUIT, 0);
    QApplication::quit();
}

} // namespace vox
