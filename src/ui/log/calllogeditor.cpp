#include "ui/log/calllogeditor.h"

#include "common/border3d.h"
#include "common/busycursor.h"
#include "common/controlprops.h"
#include "common/messages.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/callloglines.h"
#include "ui/help/helpcontexts.h"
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

CallLogEditor::CallLogEditor(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("CallLogEditor"));
    SetWindowAccessibleRole(this);
    SetUpLogWindow(this, QStringLiteral("VOXTALLY EDIT"));
    SetHelpContextId(this, kHelpLogEditor);
    buildControls();
    resize(WindowClientSize(*this, kLogWindowWidth, kLogWindowHeight));
    load();
}

void CallLogEditor::buildControls()
{
    AddLogHeading(this, "Label1", QStringLiteral("DATE"), 240, 360, 800, 255);
    AddLogHeading(this, "Label2", QStringLiteral("TIME"), 1800, 360, 795, 255);
    AddLogHeading(this, "Label6", QStringLiteral("NAME"), 3240, 360, 795, 255);
    AddLogHeading(this, "Label3", QStringLiteral("NUMBER"), 5160, 360, 1200, 255);
    AddLogHeading(this, "Label4", QStringLiteral("LENGTH"), 7440, 360, 1005, 300);
    AddLogHeading(this, "Label5", QStringLiteral("(X)"), 8640, 360, 300, 255);

    m_model = new CallLogModel(this);
    m_logLines = new LogLinesView(kMarkedLineLength, this);
    m_logLines->setObjectName(QStringLiteral("List1"));
    StyleLogLines(m_logLines, m_session.run().SmallLogFont, QStringLiteral("Call log"));
    m_logLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_logLines->setModel(m_model);
    PlaceTwips(m_logLines, 120, 840, 9345, 4830);
    SetHelpContextId(m_logLines, kHelpLogEditor);

    m_deleteButton =
        AddLogButton(this, "CmndDelete", QStringLiteral("Delete"), 1440, 6120, 900, 500);
    m_markButton = AddLogButton(this, "CmndMark", QStringLiteral("Mark"), 2760, 6120, 900, 500);
    SetHelpContextId(m_deleteButton, kHelpLogEditor);
    SetHelpContextId(m_markButton, kHelpLogEditor);

    m_cueLine = new QLabel(this);
    m_cueLine->setObjectName(QStringLiteral("LblCue"));
    m_cueLine->setFont(LogHeadingFont());
    m_cueLine->setAlignment(Qt::AlignCenter);
    m_cueLine->setWordWrap(true);
    QPalette cuePalette = m_cueLine->palette();
    cuePalette.setColor(QPalette::Window, QColor(224, 224, 224));
    cuePalette.setColor(QPalette::WindowText, Qt::black);
    m_cueLine->setPalette(cuePalette);
    m_cueLine->setAutoFillBackground(true);
    PlaceTwips(m_cueLine, 4560, 6120, 2415, 495);

    m_doneButton = AddLogButton(this, "CmndClose", QStringLiteral("Done"), 7440, 6120, 900, 500);

    setTabOrder(m_doneButton, m_markButton);
    setTabOrder(m_markButton, m_logLines);
    setTabOrder(m_logLines, m_deleteButton);
    m_doneButton->setFocus();

    SetCueText(m_markButton, QStringLiteral("Click to mark selected line(s) with an X"));
    SetCueText(m_deleteButton, QStringLiteral("Click to delete selected line(s) "));
    SetCueText(m_logLines, QStringLiteral("Use SHIFTor CTRL buttons to select multiple lines"));
    m_cues = new CueTracker([this](const QString& text) { m_cueLine->setText(text); }, this);
    m_cues->track(m_markButton);
    m_cues->track(m_deleteButton);
    m_cues->track(m_logLines);
    m_cues->clearOn(this);

    connect(m_markButton, &QPushButton::clicked, this, &CallLogEditor::markSelectedLines);
    connect(m_deleteButton, &QPushButton::clicked, this, &CallLogEditor::deleteSelectedLines);
    connect(m_doneButton, &QPushButton::clicked, this, &QWidget::close);
}

void CallLogEditor::load()
{
    BusyCursor busy;
    move(0, 0);
    CallLogLines lines;
    ShowFileError(m_session.messages(), this, FillLogEditor(lines));
    m_model->setLines(std::move(lines));
}

// The list gets a current line (the focus frame) by a click or a key in it, but also when
// Tab moves into it, and that picks no line: Mark and Delete wait for a selected line.
bool CallLogEditor::hasChosenLines() const
{
    return m_logLines->currentIndex().isValid() && m_logLines->selectionModel()->hasSelection();
}

void CallLogEditor::markSelectedLines()
{
    if (!hasChosenLines())
        return;
    const std::vector<bool> selected =
        SelectedRowFlags(*m_logLines->selectionModel(), m_model->rowCount());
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

void CallLogEditor::deleteSelectedLines()
{
    if (!hasChosenLines())
        return;
    const std::vector<bool> selected =
        SelectedRowFlags(*m_logLines->selectionModel(), m_model->rowCount());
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
    const int oldTop = m_logLines->indexAt(QPoint(0, 0)).row();
    const int oldCurrent = m_logLines->currentIndex().row();
    const int newTop = oldTop < 0 ? 0 : survivingBefore(oldTop);
    const int newCurrent = survivingBefore(oldCurrent);

    m_model->setLines(std::move(lines));
    const int count = m_model->rowCount();
    if (count == 0)
        return; // no current line: Mark and Delete do nothing until one is picked
    m_logLines->scrollTo(m_model->index(std::min(newTop, count - 1)),
                         QAbstractItemView::PositionAtTop);
    m_logLines->selectionModel()->setCurrentIndex(m_model->index(std::min(newCurrent, count - 1)),
                                                  QItemSelectionModel::NoUpdate);
}

void CallLogEditor::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_logLines, BorderStyle::Sunken, 2);
    DrawBorder3D(painter, m_cueLine, BorderStyle::Sunken, 1);
}

} // namespace vox
