#include "ui/phonelist/listsource.h"

#include "common/busycursor.h"
#include "common/messages.h"
#include "data/cardfile.h"
#include "data/phonelist.h"
#include "data/settings.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QDir>
#include <QFileInfo>

namespace vox {

QString ListSourceCaption(const Settings& settings)
{
    if (settings.ListSource == kListSourceCardfile)
        return kCardfileCaptionPrefix + QDir::toNativeSeparators(settings.CardfilePath).toUpper();
    return kManualCaption;
}

bool PhoneListEditable(const Settings& settings)
{
    return settings.ListSource != kListSourceCardfile;
}

void ShowCardfileRefusal(MessageBoxes& messages, QWidget* parent, const CardfileRefusal& refusal)
{
    messages.show(parent, MessageStyle::Stop, refusal.title, refusal.text);
}

CardfileImportResult ImportCardfileIntoList(Session& session, DialerWindowLink& dialer,
                                            const QString& cardfilePath, QWidget* parent)
{
    RunValues& run = session.run();
    CardfileImportResult imported;
    {
        BusyCursor busy;
        imported = ImportCardfile(cardfilePath, run.SortByNumber);
    }
    run.ImportOk = imported.importOk;
    if (imported.refusal)
        ShowCardfileRefusal(session.messages(), parent, *imported.refusal);
    ShowFileError(session.messages(), parent, imported.fileResult);

    if (imported.importOk && imported.fileResult) {
        dialer.clearPhoneList();
        dialer.addPhoneListLines(imported.lines);
    } else if (imported.importOk) {
        dialer.refillPhoneList();
    }
    return imported;
}

void LoadPhoneListSource(Session& session, DialerWindowLink& dialer, QWidget* parent)
{
    dialer.showListSource();
    const Settings& settings = session.settings();
    RunValues& run = session.run();
    if (settings.ListSource != kListSourceCardfile) {
        dialer.refillPhoneList();
        return;
    }

    // A missing Cardfile keeps the stamp the run had.
    const QString stamp = FileStamp(settings.CardfilePath);
    if (!stamp.isEmpty())
        run.CardfileStamp = stamp;
    // The list an import made that has gone since (deleted, or the folder's files copied
    // without it) is made again from the Cardfile, which the stamp alone would not do.
    const bool listGone = !stamp.isEmpty() && !QFileInfo::exists(PhoneListPath());
    if (run.CardfileStamp == settings.SavedCardfileStamp && !listGone) {
        dialer.refillPhoneList();
        return;
    }

    const CardfileImportResult imported =
        ImportCardfileIntoList(session, dialer, settings.CardfilePath, parent);
    // A refused Cardfile left "ADDRESS.lst" as the last import made it: show what it holds
    // in the empty list, so the user can still dial.
    if (!imported.importOk)
        dialer.refillPhoneList();
    // A failed write is tried again at the next start; a refusal is not repeated.
    if (imported.fileResult)
        session.saveSettings(parent);
}

} // namespace vox
