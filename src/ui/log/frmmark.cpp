#include "ui/log/frmmark.h"

#include "common/border3d.h"
#include "common/busycursor.h"
#include "common/controlprops.h"
#include "common/messages.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/callloglines.h"
#include "ui/log/calllogmodel.h"
#include "ui/log/loglinesview.h"
#include "ui/log/logwindowparts.h"
#include "ui/log/selectedrows.h"
#include "ui/session/session.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace vox {
namespace {

constexpr int kMarkedLineLength = 76;

} // namespace

FrmMark::FrmMark(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("FrmMark"));
    SetWindowAccessibleRole(this);
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpLogWindow(this, QStringLiteral("VOXTALLY EDIT"));
    SetHelpContextId(this, kHelpLogEditor);
    buildControls();
    load();
}

void FrmMark::buildControls()
{
    AddLogHeading(this, "Label1", QStringLiteral("DATE"), 240, 360, 800, 255);
    AddLogHeading(this, "Label2", QStringLiteral("TIME"), 1800, 360, 795, 255);
    AddLogHeading(this, "Label6", QStringLiteral("NAME"), 3240, 360, 795, 255);
    AddLogHeading(this, "Label3", QStringLiteral("NUMBER"), 5160, 360, 1200, 255);
    AddLogHeading(this, "Label4", QStringLiteral("LENGTH"), 7440, 360, 1005, 300);
    AddLogHeading(this, "Label5", QStringLiteral("(X)"), 8640, 360, 300, 255);

    m_model = new CallLogModel(this);
    m_list1 = new LogLinesView(kMarkedLineLength, this);
    m_list1->setObjectName(QStringLiteral("List1"));
    StyleLogLines(m_list1, m_session.run().SmallLogFont, QStringLiteral("Call log"));
    m_list1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list1->setModel(m_model);
    PlaceTwips(m_list1, 120, 840, 9345, 4830);
    SetHelpContextId(m_list1, kHelpLogEditor);

    m_cmndDelete = AddLogButton(this, "CmndDelete", QStringLiteral("Delete"), 1440, 6120, 900, 500);
    m_cmndMark = AddLogButton(this, "CmndMark", QStringLiteral("Mark"), 2760, 6120, 900, 500);
    SetHelpContextId(m_cmndDelete, kHelpLogEditor);
    SetHelpContextId(m_cmndMark, kHelpLogEditor);

    m_lblCue = new QLabel(this);
    m_lblCue->setObjectName(QStringLiteral("LblCue"));
    m_lblCue->setFont(LogHeadingFont());
    m_lblCue->setAlignment(Qt::AlignCenter);
    m_lblCue->setWordWrap(true);
    QPalette cuePalette = m_lblCue->palette();
    cuePalette.setColor(QPalette::Window, QColor(224, 224, 224));
    cuePalette.setColor(QPalette::WindowText, Qt::black);
    m_lblCue->setPalette(cuePalette);
    m_lblCue->setAutoFillBackground(true);
    PlaceTwips(m_lblCue, 4560, 6120, 2415, 495);

    m_cmndClose = AddLogButton(this, "CmndClose", QStringLiteral("Done"), 7440, 6120, 900, 500);

    setTabOrder(m_cmndClose, m_cmndMark);
    setTabOrder(m_cmndMark, m_list1);
    setTabOrder(m_list1, m_cmndDelete);
    m_cmndClose->setFocus();

    SetCueText(m_cmndMark, QStringLiteral("Click to mark selected line(s) with an X"));
    SetCueText(m_cmndDelete, QStringLiteral("Click to delete selected line(s) "));
    SetCueText(m_list1, QStringLiteral("Use SHIFTor CTRL buttons to select multiple lines"));
    m_cues = new CueTracker([this](const QString& text) { m_lblCue->setText(text); }, this);
    m_cues->track(m_cmndMark);
    m_cues->track(m_cmndDelete);
    m_cues->track(m_list1);
    m_cues->clearOn(this);

    connect(m_cmndMark, &QPushButton::clicked, this, &FrmMark::markSelectedLines);
    connect(m_cmndDelete, &QPushButton::clicked, this, &FrmMark::deleteSelectedLines);
    connect(m_cmndClose, &QPushButton::clicked, this, &QWidget::close);
}

void FrmMark::load()
{
    BusyCursor busy;
    move(0, 0);
    CallLogLines lines;
    ShowFileError(m_session.messages(), this, FillLogEditor(lines));
    m_model->setLines(std::move(lines));
}

// The list gets a current line (the focus frame) by a click or a key in it, but also when
// Tab moves into it, and that picks no line: Mark and Delete wait for a selected line.
bool FrmMark::hasChosenLines() const
{
    return m_list1->currentIndex().isValid() && m_list1->selectionModel()->hasSelection();
}

void FrmMark::markSelectedLines()
{
    if (!hasChosenLines())
        return;
    const std::vector<bool> selected =
        SelectedRowFlags(*m_list1->selectionModel(), m_model->rowCount());
    CallLogLines lines = m_model->lines();
    int first = -1;
    int last = -1;
    for (size_t row = 0; row < selected.size(); ++row) {
        if (!selected[row])
            continue;
        lines.toggleMark(qsizetype(row));
        if (first < 0)
            first = int(row);
        last = int(row);
    }
    if (const FileResult written = StoreCallLogMarks(lines); !written) {
        ShowFileError(m_session.messages(), this, written);
        return; // the file is as it was, and so is the list
    }
    // The marked lines stay selected.
    m_model->changeLines(std::move(lines), first, last);
}

void FrmMark::deleteSelectedLines()
{
    if (!hasChosenLines())
        return;
    const std::vector<bool> selected =
        SelectedRowFlags(*m_list1->selectionModel(), m_model->rowCount());
    CallLogLines lines = m_model->lines();
    lines.removeLines(selected);
    if (const FileResult written = RewriteCallLog(lines); !written) {
        ShowFileError(m_session.messages(), this, written);
        return;
    }

    // Keep the view where it was: the same first visible line and the current line moved
    // up by the lines deleted above them.
    const auto survivingBefore = [&selected](int row) {
        int kept = 0;
        for (int i = 0; i < row && i < int(selected.size()); ++i)
            kept += selected[size_t(i)] ? 0 : 1;
        return kept;
    };
    const int oldTop = m_list1->indexAt(QPoint(0, 0)).row();
    const int oldCurrent = m_list1->currentIndex().row();
    const int newTop = oldTop < 0 ? 0 : survivingBefore(oldTop);
    const int newCurrent = survivingBefore(oldCurrent);

    m_model->setLines(std::move(lines));
    const int count = m_model->rowCount();
    if (count == 0)
        return; // no current line: Mark and Delete do nothing until one is picked
    m_list1->scrollTo(m_model->index(std::min(newTop, count - 1)),
                      QAbstractItemView::PositionAtTop);
    m_list1->selectionModel()->setCurrentIndex(m_model->index(std::min(newCurrent, count - 1)),
                                               QItemSelectionModel::NoUpdate);
}

void FrmMark::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_list1, QStringLiteral("sunken"), 2);
    DrawBorder3D(painter, m_lblCue, QStringLiteral("sunken"), 1);
}

} // namespace vox
