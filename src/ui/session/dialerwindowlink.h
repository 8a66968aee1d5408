#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vox {

// What the other windows of the dialer may do to the main window: its cue line, its phone
// list `ListNames` with the entry count `LblTot`, its caption and the phone list editing
// controls. The main window implements it; window tests give a fake on the same phone list
// model, and tst_dialerwindowlink holds both to what is promised here.
class DialerWindowLink
{
public:
    virtual ~DialerWindowLink() = default;

    virtual QWidget* mainWindow() = 0;

    // The cue line `LblCue`.
    virtual void setCue(const QString& text) = 0;

    // `ListNames`: lines (PhoneListLines) in ascending order of their case-folded text;
    // lines of the same folded text stay in the order they were added. While the find box
    // narrows the list, the lines and indexes here are those it shows, and lines filled in
    // are narrowed alike.
    virtual void clearPhoneList() = 0;
    // Each line takes its sorted place; afterwards no line is selected (callers fill an
    // emptied list, and a selection would pick an entry nobody chose).
    virtual void addPhoneListLines(const QStringList& lines) = 0;
    virtual int phoneListCount() const = 0;
    virtual QString phoneListLine(int index) const = 0; // empty outside the list
    virtual int selectedPhoneListIndex() const = 0;     // -1 when no line is selected
    // Selects a line and runs the entry-selected handling (dial box, name, editor boxes);
    // an index outside the list changes nothing.
    virtual void selectPhoneListLine(int index) = 0;
    // Empties `ListNames` and fills it again from the phone list file, in the run's sort
    // order; no line is selected afterwards.
    virtual void refillPhoneList() = 0;
    // `LblTot` = the number of lines of `ListNames`.
    virtual void showEntryCount() = 0;
    // The dial box empty, in its idle colour: no entry is picked. A call being set up or
    // timed keeps its number for its record.
    virtual void setDialBoxIdle() = 0;

    // The caption for the current list source ("PHONE LIST FOR " + path, or manual), and
    // the Edit > Phone List item and the PHONE LIST Edit button enabled or greyed.
    virtual void showListSource() = 0;
};

} // namespace vox
