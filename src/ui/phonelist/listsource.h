#pragma once

#include <QString>

class QWidget;

namespace vox {

class FileResult;
class DialerWindowLink;
class MessageBoxes;
class Session;
struct CardfileImportResult;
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

// Imports the Cardfile at `cardfilePath` into the phone list file under the busy pointer,
// keeps in the run whether the Cardfile was accepted (ImportOk) and shows the refusal or
// the file error, if any. A complete import puts the new list into `ListNames`; a rebuild
// that failed to write shows the list the file still holds; a refusal leaves `ListNames`
// as it was. The settings are the caller's to change and save.
CardfileImportResult ImportCardfileIntoList(Session& session, DialerWindowLink& dialer,
                                            const QString& cardfilePath, QWidget* parent);

// Fills the main window's empty phone list at start-up from the source the settings name.
// From a Cardfile: the stored list while the Cardfile's modification stamp is the one saved
// with the settings, otherwise a new import followed by a settings save (which records the
// new stamp, so a missing or refused Cardfile is reported once, not at every start). A
// refused or failed import shows the stored list. Typed by hand: the stored list.
// Shows the caption and the editing state; the entry count is the caller's next step.
void LoadPhoneListSource(Session& session, DialerWindowLink& dialer, QWidget* parent);

} // namespace vox
