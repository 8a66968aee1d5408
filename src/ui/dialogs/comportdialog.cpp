#include "ui/dialogs/comportdialog.h"

#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fonts.h"
#include "common/twips.h"
#include "device/modemport.h"
#include "ui/dialogs/portmessages.h"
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
const QColor kFrameCaption(0, 0, 255);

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

ComPortDialog::ComPortDialog(Session& session, DialerWindowLink& dialer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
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
    selectConfiguredPort();
}

void ComPortDialog::buildControls()
{
    m_deviceFrame = new QGroupBox(QStringLiteral("Device"), this);
    m_deviceFrame->setObjectName(QStringLiteral("Frame1"));
    PlaceTwips(m_deviceFrame, 480, 240, 1335, 2000);
    // The blue is the caption's only; the option buttons keep the window's text colour.
    QPalette caption = palette();
    caption.setColor(QPalette::WindowText, kFrameCaption);
    caption.setColor(QPalette::Text, kFrameCaption);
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
        connect(option, &QRadioButton::clicked, this,
                [this, port](bool checked) { choosePort(port, checked); });
        m_portOptions[i] = option;
    }

    m_selectButton = AddButton(this, "CmdOk", QStringLiteral("&Select"), 2520, 480, 735, 495);
    connect(m_selectButton, &QPushButton::clicked, this, &ComPortDialog::OpenCommPort);

    m_doneButton = AddButton(this, "CmndDone", QStringLiteral("&Done"), 2520, 1560, 735, 495);
    connect(m_doneButton, &QPushButton::clicked, this, &ComPortDialog::saveAndClose);

    setTabOrder(m_portOptions[0], m_portOptions[1]);
    setTabOrder(m_portOptions[1], m_selectButton);
    setTabOrder(m_selectButton, m_doneButton);
    setTabOrder(m_doneButton, m_portOptions[2]);
    setTabOrder(m_portOptions[2], m_portOptions[3]);
}

void ComPortDialog::selectConfiguredPort()
{
    const int port = m_session.settings().CommPort;
    if (port >= 1 && port <= int(m_portOptions.size()))
        m_portOptions[port - 1]->setChecked(true);
}

void ComPortDialog::choosePort(int port, bool checked)
{
    // A port picked without Select is saved by Done and opened at the next start.
    if (checked)
        m_session.settings().CommPort = qint16(port);
}

void ComPortDialog::OpenCommPort()
{
    for (int i = 0; i < int(m_portOptions.size()); ++i) {
        if (m_portOptions[i]->isChecked()) {
            m_session.settings().CommPort = qint16(i + 1);
            break;
        }
    }
    const int port = m_session.settings().CommPort;
    const PortOpening opening = m_session.port().OpenCommPort(port);
    switch (opening.outcome) {
    case PortOpening::AlreadyOpen:
        break;
    case PortOpening::Failed:
        // At start-up the dialog is not shown yet: the box belongs to the main window.
        ShowIncorrectPort(m_session.messages(), isVisible() ? this : m_dialer.mainWindow(), port);
        break;
    case PortOpening::Opened:
        writeLine(kPortOkLine);
        break;
    }
}

void ComPortDialog::saveAndClose()
{
    m_session.saveSettings(this);
    accept();
}

void ComPortDialog::reject() {}

void ComPortDialog::writeLine(const QString& text)
{
    m_surfaceLines.append(text);
    update();
}

void ComPortDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    for (int i = 0; i < m_surfaceLines.size(); ++i)
        painter.drawText(0, metrics.ascent() + i * metrics.lineSpacing(), m_surfaceLines[i]);
}

void ComPortDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over the controls reach here too; only the bare surface shows the cue.
    if (!childAt(event->position().toPoint()))
        m_dialer.setCue(kComPortCue);
    QDialog::mouseMoveEvent(event);
}

} // namespace vox
