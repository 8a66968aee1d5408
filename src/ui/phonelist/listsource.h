#pragma once

#include <QString>

class QWidget;

namespace vox {

class FileResult;
class DialerWindowLink;
class MessageBoxes;
class Session;
struct CardfileRefusal;
struct Settings;

inline const QString kCardfileCaptionPrefix = QStringLiteral("PHONE LIST FOR ");
inline const QString kManualCaption = QStringLiteral("MANUAL PHONE LIST");

// The main window's caption for the list source: "PHONE LIST FOR " and the Cardfile's path
// in capitals, or "MANUAL PHONE LIST".
QString ListSourceCaption(const Settings& settings);
// Whether the phone list may be edited by hand (Edit > Phone List, the PHONE LIST Edit
// button): not while it comes from a Cardfile.
bool PhoneListEditable(const Settings& settings);

// The stop-icon box of a refused Cardfile.
void ShowCardfileRefusal(MessageBoxes& messages, QWidget* parent, const CardfileRefusal& refusal);

// Fills the main window's empty phone list at start-up from the source the settings name.
// From a Cardfile: the stored list while the Cardfile's modification stamp is the one saved
// with the settings, otherwise a new import followed by a settings save (which records the
// new stamp, so a missing or refused Cardfile is reported once, not at every start). A
// refused or failed import shows the stored list. Typed by hand: the stored list.
// Shows the caption and the editing state; the entry count is the caller's next step.
void LoadPhoneListSource(Session& session, DialerWindowLink& dialer, QWidget* parent);

} // namespace vox
