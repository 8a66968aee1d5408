#include "install/groupchooser.h"

#include "common/border3d.h"
#include "common/controls.h"
#include "common/twips.h"
#include "install/installerwindow.h"
#include "install/installlook.h"
#include "install/installsession.h"
#include "install/programmanager.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace vox::install {

GroupChooser::GroupChooser(InstallSession& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("GroupChooser"));
    SetUpInstallWindow(this, m_session.values(), 7365, 4020);
    createControls();
    fillGroupList();
}

GroupChooser::~GroupChooser() = default;

void GroupChooser::createControls()
{
    m_lblCaption =
        AddLabel(this, QStringLiteral("LblCaption"),
                 QStringLiteral("SELECT INSTALLATION PROGRAM GROUP"), 720, 240, 5610, 375);
    m_lblCaption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblCaption->setFont(FormFont(kCaptionFontPoints));
    SetTextColour(m_lblCaption, kCaptionBlue);

    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setSortingEnabled(true);
    m_list1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_list1->setLineWidth(1);
    m_list1->setAccessibleName(QStringLiteral("Program groups"));
    PlaceTwips(m_list1, 1320, 600, 2415, 2370);

    m_label2 =
        AddLabel(this, QStringLiteral("Label2"), QStringLiteral("SELECTED"), 4680, 2160, 1575, 375);
    m_label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label2->setFont(FormFont(kCaptionFontPoints));
    SetTextColour(m_label2, kCaptionBlue);

    m_label1 = AddLabel(this, QStringLiteral("Label1"), QString(), 4320, 2640, 2295, 375);
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label1->setLineWidth(1);

    // Where the shell's group-list reply arrives on a platform that answers into a control.
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAccessibleName(QStringLiteral("Group list reply"));
    PlaceTwips(m_text1, 6000, 0, 1335, 495);
    m_text1->hide();

    m_cmndContinue =
        AddButton(this, "CmndContinue", QStringLiteral("&Continue"), 2160, 3240, 1215, 495);
    m_cmndContinue->setEnabled(false);

    m_cmndExit = AddButton(this, "CmndExit", QStringLiteral("E&xit"), 4080, 3240, 1335, 495);

    setTabOrder(m_cmndContinue, m_text1);
    setTabOrder(m_text1, m_list1);
    setTabOrder(m_list1, m_cmndExit);

    connect(m_list1, &QListWidget::currentRowChanged, this, [this] { onList1Selection(); });
    connect(m_cmndContinue, &QPushButton::clicked, this, [this] { onCmndContinue(); });
    connect(m_cmndExit, &QPushButton::clicked, this, [this] { onCmndExit(); });
}

void GroupChooser::fillGroupList()
{
    ProgramManager shell(m_session.shell(), m_session.values());
    m_list1->addItems(shell.DdeListGroups());
    if (m_list1->count() > 0)
        m_list1->setCurrentRow(0);
    m_cmndContinue->setFocus();
}

void GroupChooser::onList1Selection()
{
    const QListWidgetItem* item = m_list1->currentItem();
    const QString name = item ? item->text() : QString();
    m_label1->setText(name);
    m_session.values().GroupName = name;
    m_cmndContinue->setEnabled(!name.isEmpty());
}

void GroupChooser::onCmndContinue()
{
    if (!m_installWindow)
        m_installWindow = std::make_unique<InstallerWindow>(m_session);
    m_installWindow->show();
    hide();
}

void GroupChooser::onCmndExit()
{
    close();
}

void GroupChooser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        CentreOnScreen(this);
        m_centred = true;
    }
}

void GroupChooser::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_list1, QStringLiteral("sunken"), 1);
    DrawBorder3D(painter, m_label1, QStringLiteral("sunken"), 1);
}

} // namespace vox::install
