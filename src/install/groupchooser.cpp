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
    SetUpInstallWindow(this, m_session.values());
    buildControls();
    setFixedSize(WindowClientSize(*this, 7365, 4020));
    fillGroupList();
}

GroupChooser::~GroupChooser() = default;

void GroupChooser::buildControls()
{
    m_heading = AddLabel(this, QStringLiteral("LblCaption"),
                         QStringLiteral("SELECT INSTALLATION PROGRAM GROUP"), 720, 240, 5610, 375);
    m_heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_heading->setFont(InstallFont(kCaptionFontPoints));
    SetTextColour(m_heading, kCaptionBlue);

    m_groupList = new QListWidget(this);
    m_groupList->setObjectName(QStringLiteral("List1"));
    m_groupList->setSortingEnabled(true);
    m_groupList->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_groupList->setLineWidth(1);
    m_groupList->setAccessibleName(QStringLiteral("Program groups"));
    PlaceTwips(m_groupList, 1320, 600, 2415, 2370);

    m_chosenGroupHeading =
        AddLabel(this, QStringLiteral("Label2"), QStringLiteral("SELECTED"), 4680, 2160, 1575, 375);
    m_chosenGroupHeading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_chosenGroupHeading->setFont(InstallFont(kCaptionFontPoints));
    SetTextColour(m_chosenGroupHeading, kCaptionBlue);

    m_chosenGroup = AddLabel(this, QStringLiteral("Label1"), QString(), 4320, 2640, 2295, 375);
    m_chosenGroup->setAlignment(Qt::AlignCenter);
    m_chosenGroup->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_chosenGroup->setLineWidth(1);

    // Where the shell's group-list reply arrives on a platform that answers into a control.
    m_groupListReply = new QLineEdit(this);
    m_groupListReply->setObjectName(QStringLiteral("Text1"));
    m_groupListReply->setAccessibleName(QStringLiteral("Group list reply"));
    PlaceTwips(m_groupListReply, 6000, 0, 1335, 495);
    m_groupListReply->hide();

    m_continueButton =
        AddButton(this, "CmndContinue", QStringLiteral("&Continue"), 2160, 3240, 1215, 495);
    m_continueButton->setEnabled(false);

    m_exitButton = AddButton(this, "CmndExit", QStringLiteral("E&xit"), 4080, 3240, 1335, 495);

    setTabOrder(m_continueButton, m_groupListReply);
    setTabOrder(m_groupListReply, m_groupList);
    setTabOrder(m_groupList, m_exitButton);

    connect(m_groupList, &QListWidget::currentRowChanged, this, &GroupChooser::showChosenGroup);
    connect(m_continueButton, &QPushButton::clicked, this, &GroupChooser::openInstallWindow);
    connect(m_exitButton, &QPushButton::clicked, this, &GroupChooser::close);
}

void GroupChooser::fillGroupList()
{
    ProgramManager shell(m_session.shell(), m_session.values());
    m_groupList->addItems(shell.DdeListGroups());
    if (m_groupList->count() > 0)
        m_groupList->setCurrentRow(0);
    m_continueButton->setFocus();
}

void GroupChooser::showChosenGroup()
{
    const QListWidgetItem* item = m_groupList->currentItem();
    const QString name = item ? item->text() : QString();
    m_chosenGroup->setText(name);
    m_session.values().GroupName = name;
    m_continueButton->setEnabled(!name.isEmpty());
}

void GroupChooser::openInstallWindow()
{
    if (!m_installWindow)
        m_installWindow = std::make_unique<InstallerWindow>(m_session);
    m_installWindow->show();
    hide();
}

void GroupChooser::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_groupList, BorderStyle::Sunken, 1);
    DrawBorder3D(painter, m_chosenGroup, BorderStyle::Sunken, 1);
}

} // namespace vox::install
