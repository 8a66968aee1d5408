#pragma once

#include "data/contactimport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace vox {

class ContactImportDialog;
class FileChooser;
class Session;

// Edit > Import Contacts... and a vCard file dropped on the phone list: reads the file in a
// worker thread behind a progress dialog that can cancel it, shows the preview, and on Add
// writes the new entries to "ADDRESS.lst" in one rewrite. Refused while the phone list comes
// from a Cardfile. One import runs at a time; asking for another meanwhile brings the
// running one to the front.
class ContactImporter final : public QObject
{
    Q_OBJECT

public:
    // Boxes and dialogs belong to `window` (the main window), which owns the importer.
    ContactImporter(Session& session, FileChooser& files, QWidget* window);
    ~ContactImporter() override;

    // Asks for a vCard file, then imports it.
    void chooseAndImport();
    // Imports the vCard file at `path`.
    void importFile(const QString& path);

    bool isBusy() const { return m_busy; }
    // While an import runs: its progress dialog while the file is read, its preview after.
    QProgressDialog* progressDialog() const;
    ContactImportDialog* previewDialog() const;

signals:
    // Entries were added: the phone list shown must be filled again.
    void phoneListChanged();
    // An import started or ended: the menu item that starts one may be greyed meanwhile.
    void busyChanged(bool busy);

private:
    bool refuseCardfileList();
    void startReading(const QString& path, QList<PhoneEntry> listEntries);
    void showPlan();
    void previewClosed(int result);
    void addEntries();
    void setBusy(bool busy);
    void raiseRunningImport();

    Session& m_session;
    FileChooser& m_files;
    QPointer<QWidget> m_window;
    QFutureWatcher<ContactImportPlan> m_reading;
    QString m_fileName;
    QPointer<QProgressDialog> m_progress;
    QPointer<ContactImportDialog> m_preview;
    bool m_busy = false;
};

inline const QString kImportTitle = QStringLiteral("IMPORT CONTACTS");
inline const QString kVCardFilter =
    QStringLiteral("vCard files (*.vcf *.vcard *.VCF *.VCARD);;All files (*)");
inline const QString kCardfileListText = QStringLiteral(
    "The phone list comes from a Cardfile, and the next start would build it again from the "
    "Cardfile without the imported contacts. To keep contacts of your own, choose Setup > "
    "Phone List Source > Manual Input, then import them.");
inline const QString kNotVCardText = QStringLiteral(
    "%1 is not a vCard file: it holds no contact card. Export the contacts from your address "
    "book as vCard (.vcf) and import that file.");

} // namespace vox
