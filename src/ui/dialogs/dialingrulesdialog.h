#pragma once

#include "data/dialingrules.h"

#include <QDialog>
#include <QLocale>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vox {

class HelpEngine;
class MessageBoxes;

inline const QString kDialingRulesTitle = QStringLiteral("DIALING RULES");

// The region as the dialog lists it: its name in the language of `locale` where Qt knows the
// name in that language, in English otherwise, followed by the code ("Germany (DE)",
// "Deutschland (DE)" in German).
QString RegionChoiceText(const QString& region, const QLocale& locale);

// The dialing rules dialog (Setup > Dialing Rules...): the region of the modem's line and an
// international access code dialed in place of the region's own. A line under them shows how
// a number abroad is dialed with the choice as it stands. OK saves the rules and closes; when
// the file cannot be written the dialog says so and stays open. Cancel (or closing) leaves the
// rules and the file as they were. Created at each opening, modal.
class DialingRulesDialog final : public QDialog
{
    Q_OBJECT

public:
    // Without a help engine there is no Help button; F1 reaches the dialog's topic through
    // the program's context help all the same.
    DialingRulesDialog(const DialingRules& current, MessageBoxes& messages, HelpEngine* help,
                       QWidget* parent);

    // The rules as the controls show them now.
    DialingRules chosenRules() const;
    // The rules in force: those the dialog was given, or after OK those it saved.
    const DialingRules& rules() const { return m_rules; }

signals:
    // OK wrote the file: from now on numbers are dialed by these.
    void rulesSaved(const DialingRules& rules);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void fillRegions();
    void showChoice();
    void saveRules();
    void showHelp();

    DialingRules m_rules;
    MessageBoxes& m_messages;
    HelpEngine* m_help;
    QComboBox* m_region = nullptr;
    QLineEdit* m_accessCode = nullptr;
    QLabel* m_example = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_ok = nullptr;
};

// Opens the dialog over `parent` and waits for it to close: the rules it saved, or `current`
// when it saved none. The caller keeps what this returns and need not read the file again.
DialingRules EditDialingRules(const DialingRules& current, MessageBoxes& messages, HelpEngine* help,
                              QWidget* parent);

} // namespace vox
