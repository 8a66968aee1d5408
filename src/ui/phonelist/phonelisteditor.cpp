#include "ui/phonelist/phonelisteditor.h"

#include "common/ansi.h"
#include "common/border3d.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/phonelist.h"
#include "ui/phonelist/namevalidator.h"
#include "ui/phonelist/numberbox.h"
#include "ui/phonelist/windowtwips.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace vox {
namespace {

const QColor kBackground(192, 192, 192);
const QColor kLabelText(0, 0, 255);
const QString kSunken = QStringLiteral("sunken");

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = label->font();
    font.setPointSizeF(9.75);
    label->setFont(font);
    SetTextColour(label, kLabelText);
    return label;
}

} // namespace

PhoneListEditor::PhoneListEditor(Session& session, DialerWindowLink& main, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_main(main)
{
    setObjectName(QStringLiteral("PhoneListEditor"));
    SetWindowAccessibleRole(this);
    setWindowTitle(QStringLiteral("EDIT PHONE LIST"));
    SetHelpContextId(this, kHelpPhoneListEditor);
    SetBackground(this, kBackground);

    buildControls();
    PlaceFixedWindowTwips(this, 5250, 2130, 3690, 3255);

    auto* cues = new CueTracker([this](const QString& text) { m_main.setCue(text); }, this);
    for (QWidget* control : {static_cast<QWidget*>(m_text1), static_cast<QWidget*>(m_text2),
                             static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_add),
                             static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_clear),
                             static_cast<QWidget*>(m_done)})
        cues->track(control);
    cues->clearOn(this);

    connect(m_add, &QPushButton::clicked, this, &PhoneListEditor::addEntry);
    connect(m_delete, &QPushButton::clicked, this, &PhoneListEditor::deleteEntry);
    connect(m_save, &QPushButton::clicked, this, &PhoneListEditor::saveEntry);
    connect(m_clear, &QPushButton::clicked, this, &PhoneListEditor::clearBoxes);
    connect(m_done, &QPushButton::clicked, this, &PhoneListEditor::close);
}

void PhoneListEditor::buildControls()
{
    m_label1 = makeLabel(this, "Label1", QStringLiteral("NAME"));
    PlaceTwips(m_label1, 1080, 120, 1215, 300);

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMaxLength(kNameWidth);
    m_text1->setValidator(new NameValidator(m_text1));
    m_text1->setAccessibleName(QStringLiteral("Name"));
    SetCueText(m_text1, QStringLiteral("Type name entry in text box "));
    PlaceTwips(m_text1, 480, 480, 2655, 375);
    m_label1->setBuddy(m_text1);

    m_label2 = makeLabel(this, "Label2", QStringLiteral("NUMBER"));
    PlaceTwips(m_label2, 960, 960, 1500, 300);

    m_text2 = new NumberBox(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setMaxLength(kNumberWidth);
    m_text2->setAccessibleName(QStringLiteral("Number"));
    SetCueText(m_text2, QStringLiteral("Type number, use format 1-800-555-1212 "));
    PlaceTwips(m_text2, 480, 1320, 2655, 375);
    m_label2->setBuddy(m_text2);

    m_save = AddButton(this, "CmndSave", QStringLiteral("&Save"), 240, 1920, 915, 495);
    SetCueText(m_save, QStringLiteral("Save changes to name and number."));
    m_add = AddButton(this, "CmndAdd", QStringLiteral("&Add"), 1400, 1920, 915, 500);
    SetCueText(m_add, QStringLiteral("Add new item to phone list"));
    m_delete = AddButton(this, "CmndDelete", QStringLiteral("D&elete"), 2520, 1920, 915, 500);
    SetCueText(m_delete, QStringLiteral("Delete displayed item from phone list."));
    m_clear = AddButton(this, "CmndClear", QStringLiteral("&Clear"), 760, 2640, 915, 495);
    SetCueText(m_clear, QStringLiteral("Clears name and number edit text boxes."));
    m_done = AddButton(this, "CmndDone", QStringLiteral("&Done"), 2040, 2640, 915, 495);
    SetCueText(m_done, QStringLiteral("Click when finished editing phone list."));

    setTabOrder(m_text1, m_text2);
    setTabOrder(m_text2, m_clear);
    setTabOrder(m_clear, m_add);
    setTabOrder(m_add, m_delete);
    setTabOrder(m_delete, m_done);
    setTabOrder(m_done, m_save);
}

void PhoneListEditor::entrySelected(const QString& name, const QString& number, bool activate)
{
    m_delete->setEnabled(true);
    if (!isVisible())
        return;
    m_text1->setText(trimTrailingSpaces(name));
    m_text2->setText(trimTrailingSpaces(number));
    raise();
    if (activate)
        activateWindow();
}

void PhoneListEditor::addEntry()
{
    if (m_text1->text().isEmpty())
        return;
    if (const FileResult added = AppendPhoneEntry({m_text1->text(), m_text2->text()}); !added) {
        ShowFileError(m_session.messages(), this, added);
        return;
    }
    m_main.refillPhoneList(); // the new entry takes its sorted place, nothing selected
    clearBoxes();
    m_main.showEntryCount();
}

void PhoneListEditor::deleteEntry()
{
    const int index = m_main.selectedPhoneListIndex();
    if (index < 0)
        return;
    const bool byNumber = m_session.run().SortByNumber;
    const QString key = PhoneListLineName(m_main.phoneListLine(index), byNumber);
    if (const FileResult deleted = DeletePhoneEntries(key); !deleted) {
        ShowFileError(m_session.messages(), this, deleted);
        return;
    }
    // Every record of that name has left the file, so another line of the same name would
    // stay behind in the list (and be picked) if only the selected one were taken out.
    m_main.refillPhoneList();
    if (m_main.phoneListCount() > 0)
        m_main.selectPhoneListLine(0);
    else
        m_main.setDialBoxIdle(); // the deleted entry's number is no longer there to dial
    m_main.showEntryCount();
    clearBoxes();
    if (const int selected = m_main.selectedPhoneListIndex(); selected >= 0) {
        const QString line = m_main.phoneListLine(selected);
        m_text1->setText(PhoneListLineName(line, byNumber));
        m_text2->setText(PhoneListLineNumber(line, byNumber));
    }
}

void PhoneListEditor::saveEntry()
{
    const int index = m_main.selectedPhoneListIndex();
    if (index < 0)
        return;
    const QString key =
        PhoneListLineName(m_main.phoneListLine(index), m_session.run().SortByNumber);
    if (const FileResult replaced = ReplacePhoneEntry(key, m_text1->text(), m_text2->text());
        !replaced) {
        ShowFileError(m_session.messages(), this, replaced);
        return;
    }
    // The file's first record of the name changed, which is not the selected line when the
    // name is held twice: the list is filled from the file so that it shows what is stored.
    m_main.refillPhoneList();
    // The edited entry when it kept its place, otherwise its new neighbour.
    m_main.selectPhoneListLine(index);
}

void PhoneListEditor::clearBoxes()
{
    m_text1->clear();
    m_text2->clear();
}

void PhoneListEditor::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_text1, kSunken, 1);
    DrawBorder3D(painter, m_text2, kSunken, 1);
}

void PhoneListEditor::closeEvent(QCloseEvent* event)
{
    clearBoxes(); // closing discards what was typed
    QWidget::closeEvent(event);
}

} // namespace vox
