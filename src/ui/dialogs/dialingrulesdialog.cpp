#include "ui/dialogs/dialingrulesdialog.h"

#include "common/border3d.h"
#include "common/busycursor.h"
#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fonts.h"
#include "common/messages.h"
#include "common/programicon.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/modemnumber.h"
#include "ui/help/helpcontexts.h"
#include "ui/help/helpengine.h"

#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace vox {
namespace {

constexpr double kAccessCodeFontPoints = 9.75;

// A number abroad from nearly everywhere: London's range for fiction. Where London is not
// abroad, one in Washington is.
const QString kSampleAbroad = QStringLiteral("+44 20 7946 0958");
const QString kSampleAbroadFromLondon = QStringLiteral("+1 202 555 0142");

const QString kAccessCodeHint =
    QStringLiteral("Dialed before the country code of a number abroad. Leave the box empty "
                   "for your region's own code, shown in grey; type another only if your "
                   "exchange or carrier needs one.");
const QString kRegionHint = QStringLiteral("The country your modem's telephone line is in: "
                                           "numbers are read as they are written there.");
const QString kNotAnAccessCode =
    QStringLiteral("An access code is digits only, no more than %1 of them.")
        .arg(kMaxAccessCodeLength);

QString regionName(const QString& region, const QLocale& locale)
{
    const QLocale::Territory territory = QLocale::codeToTerritory(region);
    if (territory == QLocale::AnyTerritory)
        return QString();
    // Qt knows a territory's name only in the languages spoken there; elsewhere the English
    // name is what it has.
    if (locale.language() != QLocale::C) {
        const QList<QLocale> spoken =
            QLocale::matchingLocales(locale.language(), locale.script(), territory);
        if (!spoken.isEmpty() && !spoken.first().nativeTerritoryName().isEmpty())
            return spoken.first().nativeTerritoryName();
    }
    return QLocale::territoryToString(territory);
}

// An empty box stands for the region's own code.
bool isUsable(const DialingRules& rules)
{
    return rules.internationalAccessCode.isEmpty() || IsAccessCode(rules.internationalAccessCode);
}

} // namespace

QString RegionChoiceText(const QString& region, const QLocale& locale)
{
    const QString name = regionName(region, locale);
    return name.isEmpty() ? region : QStringLiteral("%1 (%2)").arg(name, region);
}

DialingRulesDialog::DialingRulesDialog(const DialingRules& current, MessageBoxes& messages,
                                       HelpEngine* help, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_rules(current), m_messages(messages), m_help(help)
{
    setObjectName(QStringLiteral("DialingRulesDialog"));
    setWindowTitle(kDialingRulesTitle);
    setWindowIcon(ProgramIcon());
    setModal(true);
    setFont(DefaultLayoutFont());
    SetBackground(this, kFormGrey);
    SetHelpContextId(this, kHelpDialingRules);
    SetWindowAccessibleRole(this);
    buildControls();
    PlaceFixedWindowTwips(this, 1545, 1515, 6450, 4260);
    fillRegions();
    m_accessCode->setText(current.internationalAccessCode);
    showChoice();
}

void DialingRulesDialog::buildControls()
{
    auto* regionLabel = new QLabel(QStringLiteral("&REGION OF YOUR TELEPHONE LINE"), this);
    regionLabel->setObjectName(QStringLiteral("RegionLabel"));
    SetTextColour(regionLabel, kCaptionBlue);
    PlaceTwips(regionLabel, 360, 240, 5700, 255);

    m_region = new QComboBox(this);
    m_region->setObjectName(QStringLiteral("Region"));
    m_region->setAccessibleName(QStringLiteral("Region of your telephone line"));
    SetCueText(m_region, kRegionHint);
    PlaceTwips(m_region, 360, 510, 5700, 360);
    regionLabel->setBuddy(m_region);
    connect(m_region, &QComboBox::currentIndexChanged, this, &DialingRulesDialog::showChoice);

    auto* codeLabel = new QLabel(QStringLiteral("INTERNATIONAL &ACCESS CODE"), this);
    codeLabel->setObjectName(QStringLiteral("AccessCodeLabel"));
    SetTextColour(codeLabel, kCaptionBlue);
    PlaceTwips(codeLabel, 360, 1050, 5700, 255);

    m_accessCode = new QLineEdit(this);
    m_accessCode->setObjectName(QStringLiteral("AccessCode"));
    m_accessCode->setAccessibleName(QStringLiteral("International access code"));
    SetCueText(m_accessCode, kAccessCodeHint);
    m_accessCode->setFont(LayoutFont(QStringLiteral("MS Sans Serif"), kAccessCodeFontPoints));
    PlaceTwips(m_accessCode, 360, 1320, 1175, 360);
    codeLabel->setBuddy(m_accessCode);
    connect(m_accessCode, &QLineEdit::textChanged, this, &DialingRulesDialog::showChoice);

    auto* hint = new QLabel(kAccessCodeHint, this);
    hint->setObjectName(QStringLiteral("AccessCodeHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(hint, 1740, 1290, 4320, 660);

    m_example = new QLabel(this);
    m_example->setObjectName(QStringLiteral("Example"));
    m_example->setWordWrap(true);
    m_example->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(m_example, kCaptionBlue);
    PlaceTwips(m_example, 360, 2100, 5700, 480);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(m_note, 360, 2580, 5700, 660);

    m_ok = AddButton(this, "CmndOk", QStringLiteral("OK"), 3645, 3330, 735, 495);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &DialingRulesDialog::saveRules);

    QPushButton* cancel =
        AddButton(this, "CmndCancel", QStringLiteral("Cancel"), 4485, 3330, 735, 495);
    connect(cancel, &QPushButton::clicked, this, &DialingRulesDialog::reject);

    QPushButton* help = AddButton(this, "CmndHelp", QStringLiteral("&Help"), 5325, 3330, 735, 495);
    help->setVisible(m_help != nullptr);
    connect(help, &QPushButton::clicked, this, &DialingRulesDialog::showHelp);

    setTabOrder(m_region, m_accessCode);
    setTabOrder(m_accessCode, m_ok);
    setTabOrder(m_ok, cancel);
    setTabOrder(cancel, help);
    m_region->setFocus();
}

void DialingRulesDialog::fillRegions()
{
    const QLocale locale;
    struct Choice
    {
        QString text;
        QString region;
    };
    QList<Choice> choices;
    for (const QString& region : DialingRegions())
        choices.append({RegionChoiceText(region, locale), region});
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(choices.begin(), choices.end(), [&collator](const Choice& a, const Choice& b) {
        return collator.compare(a.text, b.text) < 0;
    });

    const QSignalBlocker quiet(m_region);
    for (const Choice& choice : choices)
        m_region->addItem(choice.text, choice.region);
    int current = m_region->findData(m_rules.region);
    if (current < 0)
        current = m_region->findData(kFallbackRegion);
    m_region->setCurrentIndex(std::max(current, 0));
}

DialingRules DialingRulesDialog::chosenRules() const
{
    return {m_region->currentData().toString(), m_accessCode->text()};
}

void DialingRulesDialog::showChoice()
{
    const DialingRules chosen = chosenRules();
    m_accessCode->setPlaceholderText(RegionAccessCode(chosen.region));
    const bool usable = isUsable(chosen);
    m_ok->setEnabled(usable);
    m_note->hide();
    if (!usable) {
        m_example->setText(kNotAnAccessCode);
        return;
    }

    QString sample = kSampleAbroad;
    ModemNumber dialed = NormaliseForModem(sample, chosen);
    if (dialed.form != NumberForm::International) {
        sample = kSampleAbroadFromLondon;
        dialed = NormaliseForModem(sample, chosen);
    }
    m_example->setText(QStringLiteral("%1 is dialed as %2").arg(sample, dialed.text));
    if (dialed.lacksAccessCode) {
        m_note->setText(
            QStringLiteral("%1 has no single international access code: each carrier has its "
                           "own. Type your carrier's code in the box. Without one a number "
                           "abroad is dialed with \"+\", which only mobile modems understand.")
                .arg(regionName(chosen.region, QLocale())));
        m_note->show();
    }
}

void DialingRulesDialog::saveRules()
{
    const DialingRules chosen = chosenRules();
    if (!isUsable(chosen))
        return;
    FileResult saved = FileResult::success();
    {
        BusyCursor busy;
        saved = SaveDialingRules(chosen);
    }
    if (!saved) {
        ShowFileError(m_messages, this, saved);
        return;
    }
    m_rules = chosen;
    emit rulesSaved(m_rules);
    accept();
}

void DialingRulesDialog::showHelp()
{
    m_help->winHelp(this, kHelpFile, HELP_CONTEXT, kHelpDialingRules);
}

void DialingRulesDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_accessCode, BorderStyle::Sunken, 1);
}

DialingRules EditDialingRules(const DialingRules& current, MessageBoxes& messages, HelpEngine* help,
                              QWidget* parent)
{
    DialingRulesDialog dialog(current, messages, help, parent);
    dialog.exec();
    return dialog.rules();
}

} // namespace vox
