#include "ui/phonelist/phonelisteditor.h"

#include "common/ansi.h"
#include "common/border3d.h"
#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/phonelist.h"
#include "ui/help/helpcontexts.h"
#include "ui/phonelist/namevalidator.h"
#include "ui/phonelist/numberbox.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace vox {
namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    label->setFont(font);
    SetTextColour(label, kCaptionBlue);
    return label;
}

} // namespace

PhoneListEditor::PhoneListEditor(Session& session, DialerWindowLink& dialer, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_dialer(dialer)
{
    setObjectName(QStringLiteral("PhoneListEditor"));
    SetWindowAccessibleRole(this);
    setWindowTitle(QStringLiteral("EDIT PHONE LIST"));
    SetHelpContextId(this, kHelpPhoneListEditor);
    SetBackground(this, kFormGrey);

    buildControls();
    PlaceFixedWindowTwips(this, 5250, 2130, 3690, 3255);

    auto* cues = new CueTracker([this](const QString& text) { m_dialer.setCue(text); }, this);
    for (QWidget* control :
         {static_cast<QWidget*>(m_nameBox), static_cast<QWidget*>(m_numberBox),
          static_cast<QWidget*>(m_saveButton), static_cast<QWidget*>(m_addButton),
          static_cast<QWidget*>(m_deleteButton), static_cast<QWidget*>(m_clearButton),
          static_cast<QWidget*>(m_doneButton)})
        cues->track(control);
    cues->clearOn(this);

    connect(m_addButton, &QPushButton::clicked, this, &PhoneListEditor::addEntry);
    connect(m_deleteButton, &QPushButton::clicked, this, &PhoneListEditor::deleteEntry);
    connect(m_saveButton, &QPushButton::clicked, this, &PhoneListEditor::saveEntry);
    connect(m_clearButton, &QPushButton::clicked, this, &PhoneListEditor::clearBoxes);
    connect(m_doneButton, &QPushButton::clicked, this, &PhoneListEditor::close);
}

void PhoneListEditor::buildControls()
{
    m_nameLabel = makeLabel(this, "Label1", QStringLiteral("NAME"));
    PlaceTwips(m_nameLabel, 1080, 120, 1215, 300);

    m_nameBox = new QLineEdit(this);
    m_nameBox->setObjectName(QStringLiteral("Text1"));
    m_nameBox->setMaxLength(kNameWidth);
    m_nameBox->setValidator(new NameValidator(m_nameBox));
    m_nameBox->setAccessibleName(QStringLiteral("Name"));
    SetCueText(m_nameBox, QStringLiteral("Type name entry in text box "));
    PlaceTwips(m_nameBox, 480, 480, 2655, 375);
    m_nameLabel->setBuddy(m_nameBox);

    m_numberLabel = makeLabel(this, "Label2", QStringLiteral("NUMBER"));
    PlaceTwips(m_numberLabel, 960, 960, 1500, 300);

    m_numberBox = new NumberBox(this);
    m_numberBox->setObjectName(QStringLiteral("Text2"));
    m_numberBox->setMaxLength(kNumberWidth);
    m_numberBox->setAccessibleName(QStringLiteral("Number"));
    SetCueText(m_numberBox, QStringLiteral("Type number, use format 1-800-555-1212 "));
    PlaceTwips(m_numberBox, 480, 1320, 2655, 375);
    m_numberLabel->setBuddy(m_numberBox);

    m_saveButton = AddButton(this, "CmndSave", QStringLiteral("&Save"), 240, 1920, 915, 495);
    SetCueText(m_saveButton, QStringLiteral("Save changes to name and number."));
    m_addButton = AddButton(this, "CmndAdd", QStringLiteral("&Add"), 1400, 1920, 915, 500);
    SetCueText(m_addButton, QStringLiteral("Add new item to phone list"));
    m_deleteButton = AddButton(this, "CmndDelete", QStringLiteral("D&elete"), 2520, 1920, 915, 500);
    SetCueText(m_deleteButton, QStringLiteral("Delete displayed item from phone list."));
    m_clearButton = AddButton(this, "CmndClear", QStringLiteral("&Clear"), 760, 2640, 915, 495);
    SetCueText(m_clearButton, QStringLiteral("Clears name and number edit text boxes."));
    m_doneButton = AddButton(this, "CmndDone", QStringLiteral("&Done"), 2040, 2640, 915, 495);
    SetCueText(m_doneButton, QStringLiteral("Click when finished editing phone list."));

    setTabOrder(m_nameBox, m_numberBox);
    setTabOrder(m_numberBox, m_clearButton);
    setTabOrder(m_clearButton, m_addButton);
    setTabOrder(m_addButton, m_deleteButton);
    setTabOrder(m_deleteButton, m_doneButton);
    setTabOrder(m_doneButton, m_saveButton);
}

void PhoneListEditor::takeSelectedEntry(const QString& name, const QString& number, bool activate)
{
    m_deleteButton->setEnabled(true);
    if (!isVisible())
        return;
    m_nameBox->setText(trimTrailingSpaces(name));
    m_numberBox->setText(trimTrailingSpaces(number));
    raise();
    if (activate)
        activateWindow();
}

void PhoneListEditor::addEntry()
{
    if (m_nameBox->text().isEmpty())
        return;
    if (const FileResult added = AppendPhoneEntry({m_nameBox->text(), m_numberBox->text()});
        !added) {
        ShowFileError(m_session.messages(), this, added);
        return;
    }
    m_dialer.refillPhoneList(); // the new entry takes its sorted place, nothing selected
    clearBoxes();
    m_dialer.showEntryCount();
}

void PhoneListEditor::deleteEntry()
{
    const int index = m_dialer.selectedPhoneListIndex();
    if (index < 0)
        return;
    const bool byNumber = m_session.run().SortByNumber;
    const QString key = PhoneListLineName(m_dialer.phoneListLine(index), byNumber);
    if (const FileResult deleted = DeletePhoneEntries(key); !deleted) {
        ShowFileError(m_session.messages(), this, deleted);
        return;
    }
    // Every record of that name has left the file, so another line of the same name would
    // stay behind in the list (and be picked) if only the selected one were taken out.
    m_dialer.refillPhoneList();
    if (m_dialer.phoneListCount() > 0)
        m_dialer.selectPhoneListLine(0);
    else
        m_dialer.setDialBoxIdle(); // the deleted entry's number is no longer there to dial
    m_dialer.showEntryCount();
    clearBoxes();
    if (const int selected = m_dialer.selectedPhoneListIndex(); selected >= 0) {
        const QString line = m_dialer.phoneListLine(selected);
        m_nameBox->setText(PhoneListLineName(line, byNumber));
        m_numberBox->setText(PhoneListLineNumber(line, byNumber));
    }
}

void PhoneListEditor::saveEntry()
{
    const int index = m_dialer.selectedPhoneListIndex();
    if (index < 0)
        return;
    const QString key =
        PhoneListLineName(m_dialer.phoneListLine(index), m_session.run().SortByNumber);
    if (const FileResult replaced = ReplacePhoneEntry(key, m_nameBox->text(), m_numberBox->text());
        !replaced) {
        ShowFileError(m_session.messages(), this, replaced);
        return;
    }
    // The file's first record of the name changed, which is not the selected line when the
    // name is held twice: the list is filled from the file so that it shows what is stored.
    m_dialer.refillPhoneList();
    // The edited entry when it kept its place, otherwise its new neighbour.
    m_dialer.selectPhoneListLine(index);
    // The list may have grown (a name the file no longer held is added) or shrunk (a
    // narrowed list no longer shows the edited entry).
    if (m_dialer.selectedPhoneListIndex() < 0)
        m_dialer.setDialBoxIdle(); // the held entry is no longer shown under its old name
    m_dialer.showEntryCount();
}

void PhoneListEditor::clearBoxes()
{
    m_nameBox->clear();
    m_numberBox->clear();
}

void PhoneListEditor::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_nameBox, BorderStyle::Sunken, 1);
    DrawBorder3D(painter, m_numberBox, BorderStyle::Sunken, 1);
}

void PhoneListEditor::closeEvent(QCloseEvent* event)
{
    clearBoxes(); // closing discards what was typed
    QWidget::closeEvent(event);
}

} // namespace vox
