#include "ui/main/dialerwindow.h"

#include "common/borderedsurface.h"
#include "common/busycursor.h"
#include "common/controlprops.h"
#include "common/fileutil.h"
#include "common/fonts.h"
#include "common/instancehandover.h"
#include "common/messages.h"
#include "common/programicon.h"
#include "common/showorraise.h"
#include "data/dialingrules.h"
#include "data/modemnumber.h"
#include "data/phonelist.h"
#include "data/phonelistindex.h"
#include "data/settings.h"
#include "data/tellink.h"
#include "device/modemport.h"
#include "ui/contacts/contactexport.h"
#include "ui/contacts/contactimporter.h"
#include "ui/contacts/vcarddroptarget.h"
#include "ui/dialogs/comportdialog.h"
#include "ui/dialogs/dialingrulesdialog.h"
#include "ui/dialogs/prefixdialog.h"
#include "ui/help/contexthelp.h"
#include "ui/help/helpengine.h"
#include "ui/log/calllogexport.h"
#include "ui/main/childwindows.h"
#include "ui/main/dialbox.h"
#include "ui/main/dialbutton.h"
#include "ui/main/displayprobe.h"
#include "ui/main/findbox.h"
#include "ui/main/phonelistfinder.h"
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
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace vox {
namespace {

// The name a call dialed from a link is logged with when the phone list has no entry of
// its number.
const QString kTelLinkCallName = QStringLiteral("tel: link");
const QString kTelLinkHeldCue =
    QStringLiteral("The tel: link's number comes into the dial box once this call is saved or "
                   "cleared.");

} // namespace

DialerWindow::DialerWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("DialerWindow"));
    setWindowIcon(ProgramIcon());
    setFont(DefaultLayoutFont());
    setWindowTitle(kManualCaption);
    m_model = new PhoneListModel(this);
    m_comPort = new ComPortState(m_session, this);
    m_windows = new ChildWindows(m_session, *this);
    m_calls = new CallController(m_session, this, this);
    m_controls = BuildDialerControls(this);
    m_controls.phoneList->setModel(m_model);
    m_menus = BuildDialerMenus(menuBar());
    connectPhoneList();
    connectFindBox();
    connectCalls();
    connectMenus();
    connectContactsAndExports();
    trackCues();
    PlaceDialerWindow(this);
}

DialerWindow::~DialerWindow() = default;

void DialerWindow::connectPhoneList()
{
    const DialerControls& c = m_controls;
    connect(c.sortButton, &QPushButton::clicked, this, &DialerWindow::toggleSort);
    connect(c.topButton, &QPushButton::clicked, this, &DialerWindow::pickTop);
    connect(c.middleButton, &QPushButton::clicked, this, &DialerWindow::pickMiddle);
    connect(c.bottomButton, &QPushButton::clicked, this, &DialerWindow::pickBottom);
    connect(c.phoneList, &PhoneListView::entryPicked, this, &DialerWindow::takeSelectedEntry);
    connect(c.editListButton, &QPushButton::clicked, m_windows, &ChildWindows::showPhoneListEditor);
    connect(c.viewButton, &QPushButton::clicked, m_windows, &ChildWindows::showLogViewer);
    connect(c.editLogButton, &QPushButton::clicked, m_windows, &ChildWindows::showLogEditor);
    connect(c.exitButton, &QPushButton::clicked, this, &DialerWindow::close);
}

void DialerWindow::connectFindBox()
{
    FindBox* box = m_controls.findBox;
    PhoneListView* list = m_controls.phoneList;
    m_finder = new PhoneListFinder(*m_model, *list, this);
    connect(m_menus.find, &QAction::triggered, this, &DialerWindow::openFindBox);
    connect(box, &QLineEdit::textChanged, m_finder, &PhoneListFinder::find);
    connect(m_finder, &PhoneListFinder::narrowed, this, &DialerWindow::showEntryCount);
    connect(box, &FindBox::toList, this, &DialerWindow::moveIntoPhoneList);
    // Escape in the list, moved into from the box, closes the box as well.
    new QShortcut(QKeySequence(Qt::Key_Escape), list, box, &FindBox::hide, Qt::WidgetShortcut);
    connect(box, &FindBox::closed, list, [list] {
        if (list->isVisible())
            list->setFocus();
    });
}

void DialerWindow::connectCalls()
{
    const DialerControls& c = m_controls;
    connect(c.dialBox, &QLineEdit::textChanged, m_calls, &CallController::setNumber);
    connect(c.dialBox, &DialBox::newNumberStarted, m_calls, &CallController::startTypedNumber);
    connect(c.dialButton, &QPushButton::clicked, m_calls, &CallController::dial);
    connect(c.dialButton, &DialButton::lineDropped, m_calls, &CallController::dialLine);
    connect(c.saveButton, &QPushButton::clicked, m_calls, &CallController::saveCall);
    connect(c.clearButton, &QPushButton::clicked, m_calls, &CallController::clearCall);

    connect(m_calls, &CallController::numberChanged, this, &DialerWindow::showDialNumber);
    connect(m_calls, &CallController::dialBoxStateChanged, c.dialBox,
            [dialBox = c.dialBox](DialBoxState state) { ColourDialBox(dialBox, state); });
    connect(m_calls, &CallController::callLengthChanged, c.callLength, &QLabel::setText);
    connect(m_calls, &CallController::callStarted, c.saveButton,
            [saveButton = c.saveButton] { saveButton->setFocus(); });
    // Queued: the call's end (and a failed dial's box) comes first.
    connect(
        m_calls, &CallController::callEnded, this,
        [this] {
            if (m_heldTelLink.isEmpty())
                return;
            setCue({}); // the link said to wait is coming now
            takeTelLink(std::exchange(m_heldTelLink, QString()));
        },
        Qt::QueuedConnection);
}

void DialerWindow::connectMenus()
{
    const DialerMenus& m = m_menus;
    connect(m.about, &QAction::triggered, m_windows, &ChildWindows::showAbout);
    connect(m.exit, &QAction::triggered, this, &DialerWindow::close);
    connect(m.editPhoneList, &QAction::triggered, m_windows, &ChildWindows::showPhoneListEditor);
    connect(m.editLog, &QAction::triggered, m_windows, &ChildWindows::showLogEditor);
    connect(m.comPort, &QAction::triggered, this, &DialerWindow::showComPortDialog);
    connect(m.prefix, &QAction::triggered, this, &DialerWindow::showPrefixDialog);
    connect(m.dialingRules, &QAction::triggered, this, &DialerWindow::showDialingRulesDialog);
    connect(m.manualInput, &QAction::triggered, this, &DialerWindow::useManualInput);
    connect(m.cardfile, &QAction::triggered, this, &DialerWindow::chooseCardfile);
    connect(m.helpContents, &QAction::triggered, this, [this] { showHelp(HELP_CONTENTS); });
    connect(m.helpIndex, &QAction::triggered, this, [this] { showHelp(HELP_PARTIALKEY); });
    connect(m.usingHelp, &QAction::triggered, this, [this] { showHelp(HELP_HELPONHELP); });
    connect(m.readMe, &QAction::triggered, m_windows, &ChildWindows::showReadMe);
}

// The imports and exports hold their work while it runs, and end it with the window.
void DialerWindow::connectContactsAndExports()
{
    FileChooser& files = m_session.fileChooser();
    m_importer = new ContactImporter(m_session, files, this);
    m_logExport = new CallLogExport(m_session.messages(), files, this);
    auto* drops = new VCardDropTarget(m_controls.phoneList->viewport());

    const DialerMenus& m = m_menus;
    connect(m.importContacts, &QAction::triggered, m_importer, &ContactImporter::chooseAndImport);
    connect(drops, &VCardDropTarget::vCardDropped, m_importer, &ContactImporter::importFile);
    connect(m_importer, &ContactImporter::phoneListChanged, this, &DialerWindow::showImportedList);
    connect(m.exportContacts, &QAction::triggered, this, &DialerWindow::exportContacts);
    connect(m.exportCallLog, &QAction::triggered, m_logExport, &CallLogExport::chooseAndExport);
    connect(m.callSummary, &QAction::triggered, m_windows, &ChildWindows::showCallSummary);
}

void DialerWindow::exportContacts()
{
    ExportContacts(m_session.fileChooser(), m_session.messages(), this);
}

// As after the phone list editor's Add: the new entries take their sorted places.
void DialerWindow::showImportedList()
{
    refillPhoneList();
    showEntryCount();
}

void DialerWindow::trackCues()
{
    m_cues = new CueTracker([this](const QString& text) { setCue(text); }, this);
    for (QWidget* control : CuedControls(m_controls))
        m_cues->track(control);
    m_cues->clearOn(m_controls.surface);
    m_cues->clearOn(m_controls.logFrame);
    // The call length gives its cue when a button is pressed on it, not on a move.
    m_controls.callLength->installEventFilter(this);
}

bool DialerWindow::eventFilter(QObject* watched, QEvent* event)
{
    QLabel* callLength = m_controls.callLength;
    if (watched == callLength && event->type() == QEvent::MouseButtonPress)
        setCue(callLength->accessibleDescription());
    return QMainWindow::eventFilter(watched, event);
}

void DialerWindow::start(PhoneListReadAhead* readAhead)
{
    if (HelpEngine* help = m_session.services().help)
        qApp->installEventFilter(new ContextHelp(*help, kHelpFile, this));
    m_controls.phoneList->SetListTabStop(kTabStopByName);
    move(0, 0);
    if (FileExists(ThreeDLookLibrary()))
        Register3DLook();
    m_session.run().SmallLogFont = DisplayNeedsSmallLogFont(m_controls.fontProbe);

    SettingsReadResult read;
    {
        BusyCursor busy;
        read = ReadSettings(m_session.settings());
        m_session.dialingRules() = ReadDialingRules(LocaleRegion(QLocale::system()));
    }
    if (read.showFirstRunHint)
        m_session.messages().show(this, MessageStyle::Exclamation, kFirstRunTitle, kFirstRunText);

    m_readAhead = readAhead;
    LoadPhoneListSource(m_session, *this, this);
    m_readAhead = nullptr;
    showEntryCount();
    m_controls.exitButton->setFocus();
    m_comPort->OpenCommPort(this);
}

void DialerWindow::showComPortDialog()
{
    ShowComPortDialog(*m_comPort, m_session, *this, this);
}

void DialerWindow::showPrefixDialog()
{
    PrefixDialog prefix(m_session, *this, this);
    prefix.exec();
}

void DialerWindow::showDialingRulesDialog()
{
    m_session.dialingRules() = EditDialingRules(m_session.dialingRules(), m_session.messages(),
                                                m_session.services().help, this);
}

// The phone list panel

void DialerWindow::toggleSort()
{
    setDialBoxIdle();
    RunValues& run = m_session.run();
    run.SortByNumber = !run.SortByNumber;
    if (run.SortByNumber) {
        m_controls.sortButton->setText(QStringLiteral("Show by Name"));
        m_controls.phoneList->SetListTabStop(kTabStopByNumber);
    } else {
        m_controls.sortButton->setText(QStringLiteral("Show by Number"));
        m_controls.phoneList->SetListTabStop(kTabStopByName);
    }
    refillPhoneList();
    showEntryCount(); // the file is read anew and may have changed since the last filling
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

void DialerWindow::openFindBox()
{
    m_controls.findBox->open();
}

// From the find box. With none of the lines found picked, the first is, so that Dial dials
// what was looked for; but not into a call being set up or timed, whose record takes the
// picked number and name (an arrow key picks the line then).
void DialerWindow::moveIntoPhoneList()
{
    PhoneListView* list = m_controls.phoneList;
    list->setFocus();
    if (list->currentRow() < 0 && m_model->count() > 0 && !m_calls->isCallInProgress()) {
        list->selectRow(0);
        takeSelectedEntry(true);
    }
}

void DialerWindow::takeSelectedEntry(bool byKeyboard)
{
    const int row = m_controls.phoneList->currentRow();
    if (row < 0)
        return;
    m_controls.phoneList->setFocus();
    const bool byNumber = m_session.run().SortByNumber;
    const QString line = m_model->line(row);
    const QString name = PhoneListLineName(line, byNumber);
    const QString number = PhoneListLineNumber(line, byNumber);
    m_calls->takeEntry(name, number);
    if (PhoneListEditor* editor = m_windows->phoneListEditor())
        editor->takeSelectedEntry(name, number, !byKeyboard);
}

void DialerWindow::setDialBoxIdle()
{
    // Save logs the number the dial box holds: a call being set up or timed keeps it.
    if (m_calls->isCallInProgress())
        return;
    m_calls->setIdle();
}

void DialerWindow::showDialNumber(const QString& number)
{
    // clear() rather than an empty setText(): Undo in the box brings the number back, as it
    // always has.
    if (number.isEmpty())
        m_controls.dialBox->clear();
    else
        m_controls.dialBox->setText(number);
}

// tel: links

void DialerWindow::takeTelLink(const QString& text)
{
    ShowOrRaise(this);
    // The call being set up or timed is logged with its own name and number: a link waits
    // for it to be saved or cleared (a later link replaces an earlier one).
    if (m_calls->isCallInProgress()) {
        m_heldTelLink = text;
        setCue(kTelLinkHeldCue);
        return;
    }
    const TelLinkResult link = ParseTelLink(text);
    if (!link.ok()) {
        m_session.messages().show(this, MessageStyle::Stop, QStringLiteral("VOXTAL"),
                                  link.reason +
                                      QStringLiteral("\nThe dial box is left as it was."));
        return;
    }
    const DialingRules& rules = m_session.dialingRules();
    const QString number = TelLinkNumber(link.link);
    const QString name = listedName(SameNumberTest(number, rules));
    m_calls->takeEntry(name.trimmed().isEmpty() ? kTelLinkCallName : name,
                       NormaliseForModem(number, rules).text);
}

QString DialerWindow::listedName(const SameNumberTest& number) const
{
    const bool byNumber = m_session.run().SortByNumber;
    // The entry is the list's even when the find box leaves it out of sight.
    for (int row = 0; row < m_model->wholeCount(); ++row) {
        const QString line = m_model->wholeLine(row);
        if (number.matches(PhoneListLineNumber(line, byNumber)))
            return PhoneListLineName(line, byNumber);
    }
    return {};
}

bool DialerWindow::listenForTelLinks(const QString& socketPath)
{
    if (!m_telLinks) {
        m_telLinks = new HandOverServer(this);
        // Queued: a refusal's box waits for the user in an event loop of its own, which is
        // not to run inside the server's reading of its client.
        connect(m_telLinks, &HandOverServer::received, this, &DialerWindow::takeTelLink,
                Qt::QueuedConnection);
    }
    return m_telLinks->listen(socketPath);
}

// List source

void DialerWindow::useManualInput()
{
    m_session.settings().ListSource = kListSourceManual;
    showListSource();
    m_session.saveSettings(this);
    m_windows->showPhoneListEditor();
}

void DialerWindow::chooseCardfile()
{
    CardfileChooser chooser(m_session, *this, this);
    chooser.exec();
}

// The Help menu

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
    m_controls.cueLine->setText(text);
}

void DialerWindow::clearPhoneList()
{
    m_model->clear();
}

void DialerWindow::addPhoneListLines(const QStringList& lines)
{
    m_model->addLines(lines);
    m_controls.phoneList->selectionModel()->clear();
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
    return m_controls.phoneList->currentRow();
}

void DialerWindow::selectPhoneListLine(int index)
{
    if (index < 0 || index >= m_model->count())
        return;
    m_controls.phoneList->selectRow(index);
    takeSelectedEntry();
}

void DialerWindow::refillPhoneList()
{
    PhoneListIndex list;
    FileResult read = FileResult::success();
    {
        BusyCursor busy;
        m_model->clear(); // the old list goes before the new one is read
        const bool sortByNumber = m_session.run().SortByNumber;
        // Only the first take() can give what was read ahead; a later one reads the file.
        read =
            m_readAhead ? m_readAhead->take(sortByNumber, list) : FillPhoneList(sortByNumber, list);
        m_model->setFileLines(std::move(list));
    }
    ShowFileError(m_session.messages(), this, read);
}

void DialerWindow::showEntryCount()
{
    ShowEntryCount(m_controls.entryCount, m_model->count());
}

void DialerWindow::showListSource()
{
    setWindowTitle(ListSourceCaption(m_session.settings()));
    const bool editable = PhoneListEditable(m_session.settings());
    m_menus.editPhoneList->setEnabled(editable);
    m_controls.editListButton->setEnabled(editable);
    // An editor left open would go on writing entries that the next import of the
    // Cardfile drops.
    if (!editable)
        m_windows->closePhoneListEditor();
}

// Window events and the exit sequence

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
    m_calls->stopTiming();
    m_session.port().CloseCommPort();
    if (FileExists(ThreeDLookLibrary()))
        Unregister3DLook();
    if (HelpEngine* help = m_session.services().help)
        help->winHelp(this, kHelpFile, HELP_QUIT, 0);
    QApplication::quit();
}

} // namespace vox
