#include "ui/log/calllogviewer.h"

#include "common/border3d.h"
#include "common/busycursor.h"
#include "common/controlprops.h"
#include "common/messages.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/calllog.h"
#include "data/callloglines.h"
#include "data/calltotals.h"
#include "print/calllogreport.h"
#include "print/systemprintertarget.h"
#include "ui/help/helpcontexts.h"
#include "ui/log/calllogmodel.h"
#include "ui/log/logtextview.h"
#include "ui/log/logwindowparts.h"
#include "ui/log/resultlabel.h"
#include "ui/session/session.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

namespace vox {
namespace {

// The result boxes may grow into the room between them (each up to its side of the
// middle, clear of the other's frame) and out to the list's left edge and the buttons.
constexpr ResultBoxPlace kCountPlace{1080, 6240, 735, 360, 120, 2100};
constexpr ResultBoxPlace kTimePlace{2520, 6240, 1695, 405, 2235, 5040};

} // namespace

CallLogViewer::CallLogViewer(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_session(session)
{
    setObjectName(QStringLiteral("CallLogViewer"));
    SetWindowAccessibleRole(this);
    SetUpLogWindow(this, QStringLiteral("VOXTALLY"));
    SetHelpContextId(this, kHelpLogViewer);
    buildControls();
    resize(WindowClientSize(*this, kLogWindowWidth, kLogWindowHeight));
    load();
}

CallLogViewer::~CallLogViewer() = default;

void CallLogViewer::buildControls()
{
    AddLogHeading(this, "Label1", QStringLiteral("DATE"), 360, 360, 795, 300);
    AddLogHeading(this, "Label2", QStringLiteral("TIME"), 1800, 360, 795, 300);
    AddLogHeading(this, "Label10", QStringLiteral("NAME"), 3360, 360, 795, 255);
    AddLogHeading(this, "Label3", QStringLiteral("NUMBER"), 5280, 360, 1095, 300);
    AddLogHeading(this, "Label4", QStringLiteral(" LENGTH"), 7440, 360, 1095, 300);
    AddLogHeading(this, "Label8", QStringLiteral("(X)"), 8640, 360, 300, 255);

    m_model = new CallLogModel(this);
    m_logLines = new LogTextView(this);
    m_logLines->setObjectName(QStringLiteral("Text1"));
    StyleLogLines(m_logLines, m_session.run().SmallLogFont, QStringLiteral("Call log"));
    m_logLines->setModel(m_model);
    PlaceTwips(m_logLines, 120, 840, 9350, 4815);

    AddLogHeading(this, "Label9", QStringLiteral("CALLS"), 1080, 5880, 735, 255);
    m_callCount = new ResultLabel(this, "Label7", kCountPlace);
    AddLogHeading(this, "Label6", QStringLiteral("TOTAL TIME"), 2400, 5880, 2000, 300);
    m_totalTime = new ResultLabel(this, "Label5", kTimePlace);

    m_summaryButton =
        AddLogButton(this, "CmndSummary", QStringLiteral("&Summary"), 5160, 6120, 960, 500);
    m_editButton = AddLogButton(this, "CmndEdit", QStringLiteral("&Edit"), 6240, 6120, 800, 500);
    m_printButton = AddLogButton(this, "CmndPrint", QStringLiteral("&Print"), 7320, 6120, 800, 500);
    m_doneButton = AddLogButton(this, "CmndClose", QStringLiteral("&Done"), 8400, 6120, 800, 500);
    for (QPushButton* button : {m_summaryButton, m_editButton, m_printButton, m_doneButton})
        SetHelpContextId(button, kHelpLogViewer);

    setTabOrder(m_printButton, m_logLines);
    setTabOrder(m_logLines, m_doneButton);
    setTabOrder(m_doneButton, m_editButton);
    setTabOrder(m_editButton, m_summaryButton);

    connect(m_summaryButton, &QPushButton::clicked, this, &CallLogViewer::summaryRequested);
    connect(m_editButton, &QPushButton::clicked, this, &CallLogViewer::editLog);
    connect(m_printButton, &QPushButton::clicked, this, &CallLogViewer::printLog);
    connect(m_doneButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_logLines, &LogTextView::pressedInside, this, [this] { m_doneButton->setFocus(); });
}

void CallLogViewer::load()
{
    BusyCursor busy;
    move(0, 0);
    CallLogLines lines;
    ShowFileError(m_session.messages(), this, FillLogViewer(lines, m_totals));
    m_model->setLines(std::move(lines));
    m_callCount->setFigure(CallCountText(m_totals));
    m_totalTime->setFigure(TotalTimeText(m_totals));
}

void CallLogViewer::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_logLines, BorderStyle::Sunken, 2);
    // Around each result box where it stands, widened for its figure or not.
    DrawBorder3D(painter, m_callCount, BorderStyle::Sunken, 1);
    DrawBorder3D(painter, m_totalTime, BorderStyle::Sunken, 1);
}

void CallLogViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_doneButton->setFocus();
}

bool CallLogViewer::event(QEvent* event)
{
    // Coming back to the window puts the focus on Done again, as it is whenever the window
    // shows: the lines are for reading, not for typing.
    if (event->type() == QEvent::WindowActivate)
        m_doneButton->setFocus();
    return QWidget::event(event);
}

PrinterTarget& CallLogViewer::printer()
{
    if (PrinterTarget* shared = m_session.services().printer)
        return *shared;
    if (!m_ownPrinter)
        m_ownPrinter = std::make_unique<SystemPrinterTarget>();
    return *m_ownPrinter;
}

void CallLogViewer::editLog()
{
    emit editorRequested();
    close();
}

void CallLogViewer::printLog()
{
    if (PrintCallLog(printer(), m_session.messages(), m_session.clock(), this))
        close();
}

} // namespace vox
