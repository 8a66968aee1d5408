#include "ui/dialogs/aboutwindow.h"

#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/programicon.h"
#include "common/programversion.h"
#include "common/systemqueries.h"
#include "common/twips.h"
#include "ui/dialogs/portmessages.h"
#include "ui/help/helpcontexts.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace vox {
namespace {

inline const QString kProgName = QStringLiteral("VOXTALLY vers. ") + kProgramVersion;

// Lines inside a label are separated by a line break.
constexpr QChar kLineBreak = u'\n';

QLabel* transparentLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace

AboutWindow::AboutWindow(const SystemQueries& system, const ModemPort& port, QWidget* parent)
    : QDialog(parent), m_system(system), m_port(port)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About"));
    SetHelpContextId(this, kHelpAbout);
    setModal(false);
    SetBackground(this, kFormGrey);

    buildControls();
    m_programName->setText(kProgName);

    PlaceFixedWindowTwips(this, 2130, 2400, 5355, 3240);
    showSystemInfo();
}

void AboutWindow::buildControls()
{
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("Picture1"));
    m_icon->setPixmap(ProgramIconPixmap());
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setAccessibleName(QStringLiteral("Program icon"));
    PlaceTwips(m_icon, 360, 480, 600, 600);

    m_programName = transparentLabel(this, "LblProgName");
    m_programName->setAlignment(Qt::AlignCenter);
    PlaceTwips(m_programName, 1080, 360, 3000, 495);

    m_okButton = AddButton(this, "cmdOK", QStringLiteral("OK"), 4320, 600, 612, 350);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::close);

    m_modemStatus = transparentLabel(this, "LblModem");
    m_modemStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(m_modemStatus, 600, 1920, 4395, 255);

    m_systemLabels = transparentLabel(this, "LblMem");
    m_systemLabels->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(m_systemLabels, 600, 2280, 1995, 795);

    m_systemValues = transparentLabel(this, "LblFree");
    m_systemValues->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(m_systemValues, 3000, 2280, 1995, 795);
}

void AboutWindow::showSystemInfo()
{
    m_modemStatus->setText(ModemStatusText(m_port.lastModemCheck()));

    const quint32 flags = m_system.winFlags();
    const QString mode = (flags & WF_ENHANCED) ? QStringLiteral("386 Enhanced Mode")
                                               : QStringLiteral("Standard Mode");
    m_systemLabels->setText(mode + kLineBreak + QStringLiteral("Memory:") + kLineBreak +
                            QStringLiteral("Math Co-Processor:"));

    const QString coprocessor =
        (flags & WF_80x87) ? QStringLiteral("Present") : QStringLiteral("None");
    const quint64 kilobytes = m_system.freeSpace() / 1024;
    m_systemValues->setText(kLineBreak + QString::number(kilobytes) + QStringLiteral(" KB Free") +
                            kLineBreak + coprocessor);
}

bool AboutWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        showSystemInfo();
    return QDialog::event(event);
}

} // namespace vox
