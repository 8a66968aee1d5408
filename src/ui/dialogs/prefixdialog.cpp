#include "ui/dialogs/prefixdialog.h"

#include "common/border3d.h"
#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fonts.h"
#include "common/programicon.h"
#include "common/twips.h"
#include "ui/help/helpcontexts.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vox {
namespace {

constexpr double kPrefixFontPoints = 9.75;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The key filter: of the characters typed only digits get through; Backspace, the dash and
// every other character (Enter and the control characters of shortcuts such as paste
// included) are discarded. Keys without a character (arrows, Delete) work as ever.
bool discardedKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace)
        return true;
    const QString text = key.text();
    return !text.isEmpty() && !(text.size() == 1 && isDigit(text[0]));
}

} // namespace

PrefixDialog::PrefixDialog(Session& session, DialerWindowLink& dialer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_session(session), m_dialer(dialer)
{
    setObjectName(QStringLiteral("PrefixDialog"));
    setWindowTitle(QStringLiteral("OPTIONAL DIALING PREFIX "));
    setWindowIcon(ProgramIcon());
    setModal(true);
    setFont(DefaultLayoutFont());
    SetBackground(this, kFormGrey);
    SetHelpContextId(this, kHelpDialPrefix);
    SetCueText(this, kPrefixCue);
    setMouseTracking(true);
    buildControls();
    PlaceFixedWindowTwips(this, 1545, 1515, 3780, 2400);
    m_prefixBox->setText(m_session.settings().DialPrefix); // the load step
}

void PrefixDialog::buildControls()
{
    m_prompt = new QLabel(QStringLiteral("ENTER PREFIX NUMBER  "), this);
    m_prompt->setObjectName(QStringLiteral("Label1"));
    m_prompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(m_prompt, kCaptionBlue);
    PlaceTwips(m_prompt, 600, 360, 2655, 375);

    m_prefixBox = new QLineEdit(this);
    m_prefixBox->setObjectName(QStringLiteral("TxtPrefix"));
    m_prefixBox->setAccessibleName(QStringLiteral("Dial prefix"));
    m_prefixBox->setMaxLength(kDialPrefixLength);
    // Pasting and dropping do not pass the key filter; digits only reach the prefix all
    // the same, so the settings file never gets a comma or a line break from here.
    m_prefixBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kDialPrefixLength)), m_prefixBox));
    m_prefixBox->setFont(LayoutFont(QStringLiteral("MS Sans Serif"), kPrefixFontPoints));
    SetHelpContextId(m_prefixBox, kHelpDialPrefix);
    PlaceTwips(m_prefixBox, 1320, 840, 1175, 360);
    m_prefixBox->installEventFilter(this);

    m_saveButton = AddButton(this, "CmndSave", QStringLiteral("&Save"), 1800, 1560, 735, 495);
    connect(m_saveButton, &QPushButton::clicked, this, &PrefixDialog::savePrefix);

    m_doneButton = AddButton(this, "CmndDone", QStringLiteral("&Done"), 2640, 1560, 735, 495);
    connect(m_doneButton, &QPushButton::clicked, this, &PrefixDialog::reject);

    setTabOrder(m_prefixBox, m_doneButton);
    setTabOrder(m_doneButton, m_saveButton);
    m_prefixBox->setFocus();
}

bool PrefixDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_prefixBox) {
        if (event->type() == QEvent::KeyPress && discardedKey(*static_cast<QKeyEvent*>(event)))
            return true;
        // With Backspace discarded, a click is the way to start the prefix over.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_prefixBox->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void PrefixDialog::savePrefix()
{
    m_session.settings().DialPrefix = m_prefixBox->text();
    m_session.saveSettings(this);
    accept();
}

void PrefixDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_prefixBox, BorderStyle::Sunken, 1);
}

void PrefixDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over the controls reach here too; only the bare surface shows the cue.
    if (!childAt(event->position().toPoint()))
        m_dialer.setCue(kPrefixCue);
    QDialog::mouseMoveEvent(event);
}

} // namespace vox
