#include "ui/dialogs/comportdialog.h"

#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fonts.h"
#include "common/twips.h"
#include "ui/help/helpcontexts.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace vox {
namespace {

const QColor kBackground(224, 224, 224);

struct OptionLayout
{
    int top;
    int width;
    int height;
};
// OptionCom1 to OptionCom4, inside Frame1.
constexpr std::array<OptionLayout, 4> kOptions{
    {{360, 975, 255}, {720, 975, 255}, {1080, 975, 375}, {1440, 855, 375}}};
constexpr int kOptionLeft = 120;

} // namespace

ComPortDialog::ComPortDialog(ComPortState& state, Session& session, DialerWindowLink& dialer,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state),
      m_session(session), m_dialer(dialer)
{
    setObjectName(QStringLiteral("ComPortDialog"));
    setWindowTitle(QStringLiteral("SELECT COM PORT"));
    SetHelpContextId(this, kHelpComPort);
    setModal(true);
    setFont(DefaultLayoutFont());
    SetBackground(this, kBackground);
    SetCueText(this, kComPortCue);
    setMouseTracking(true);
    buildControls();
    PlaceFixedWindowTwips(this, 1515, 1515, 4035, 2610);
    connect(&m_state, &ComPortState::lineWritten, this, qOverload<>(&QWidget::update));
}

void ComPortDialog::buildControls()
{
    m_deviceFrame = new QGroupBox(QStringLiteral("Device"), this);
    m_deviceFrame->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(m_deviceFrame, 480, 240, 1335, 2000);
    // The blue is the caption's only; the option buttons keep the window's text colour.
    QPalette caption = palette();
    caption.setColor(QPalette::WindowText, kCaptionBlue);
    caption.setColor(QPalette::Text, kCaptionBlue);
    m_deviceFrame->setPalette(caption);
    QPalette optionText = palette();
    optionText.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    optionText.setColor(QPalette::Text, palette().color(QPalette::Text));

    for (int i = 0; i < int(m_portOptions.size()); ++i) {
        const int port = i + 1;
        auto* option = new QRadioButton(QStringLiteral("COM%1").arg(port), m_deviceFrame);
        option->setObjectName(QStringLiteral("OptionCom%1").arg(port));
        option->setPalette(optionText);
        PlaceTwips(option, kOptionLeft, kOptions[i].top, kOptions[i].width, kOptions[i].height);
        option->setChecked(port == m_state.selectedPort());
        connect(option, &QRadioButton::clicked, this,
                [this, port](bool checked) { choosePort(port, checked); });
        m_portOptions[i] = option;
    }

    m_selectButton = AddButton(this, "CmdOk", QStringLiteral("&Select"), 2520, 480, 735, 495);
    connect(m_selectButton, &QPushButton::clicked, this, &ComPortDialog::openSelectedPort);

    m_doneButton = AddButton(this, "CmndDone", QStringLiteral("&Done"), 2520, 1560, 735, 495);
    connect(m_doneButton, &QPushButton::clicked, this, &ComPortDialog::saveAndClose);

    setTabOrder(m_portOptions[0], m_portOptions[1]);
    setTabOrder(m_portOptions[1], m_selectButton);
    setTabOrder(m_selectButton, m_doneButton);
    setTabOrder(m_doneButton, m_portOptions[2]);
    setTabOrder(m_portOptions[2], m_portOptions[3]);
}

void ComPortDialog::choosePort(int port, bool checked)
{
    if (checked)
        m_state.selectPort(port);
}

void ComPortDialog::openSelectedPort()
{
    m_state.openOnSelect(this);
}

void ComPortDialog::saveAndClose()
{
    m_session.saveSettings(this);
    accept();
}

void ComPortDialog::reject() {}

void ComPortDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const QStringList& lines = m_state.surfaceLines();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(0, metrics.ascent() + i * metrics.lineSpacing(), lines[i]);
    // Beside the frame, between Select and Done: the only room the form leaves for a line
    // this long, wrapped.
    const QRect frame = m_deviceFrame->geometry();
    const int top = m_selectButton->geometry().bottom() + 4;
    const QRect room(frame.right() + 8, top, width() - frame.right() - 12,
                     m_doneButton->geometry().top() - 4 - top);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     m_state.checkLine());
}

void ComPortDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over the controls reach here too; only the bare surface shows the cue.
    if (!childAt(event->position().toPoint()))
        m_dialer.setCue(kComPortCue);
    QDialog::mouseMoveEvent(event);
}

void ShowComPortDialog(ComPortState& state, Session& session, DialerWindowLink& dialer,
                       QWidget* parent)
{
    ComPortDialog dialog(state, session, dialer, parent);
    dialog.exec();
    state.discard();
}

} // namespace vox
