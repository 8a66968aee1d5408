#pragma once

#include "ui/session/dialerwindowlink.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace vox {
class Session;
}

namespace vox::test {

// The main window as the other windows see it: a sorted list with a selection, a cue line,
// a count and a record of what was asked for. Needs a QApplication (it holds a widget).
class FakeDialerWindowLink final : public DialerWindowLink
{
public:
    // The refill reads the phone list file in the session's current sort order.
    explicit FakeDialerWindowLink(Session& session) : m_session(session) {}

    QWidget* mainWindow() override { return &window; }
    void setCue(const QString& text) override
    {
        cue = text;
        cues.append(text);
    }
    void clearPhoneList() override;
    void addPhoneListLines(const QStringList& added) override;
    int phoneListCount() const override { return int(lines.size()); }
    QString phoneListLine(int index) const override { return lines.value(index); }
    int selectedPhoneListIndex() const override { return selected; }
    void selectPhoneListLine(int index) override;
    void refillPhoneList() override;
    void showEntryCount() override { entryCount = int(lines.size()); }
    void setDialBoxIdle() override { dialBoxIdle = true; }
    void showListSource() override;

    QWidget window;
    QStringList lines; // kept in the list box's order: ascending, letter case ignored
    int selected = -1;
    QString cue;
    QStringList cues;         // every text the cue line was given, in order
    int entryCount = -1;      // what LblTot shows; -1 until shown
    bool dialBoxIdle = false; // set idle; a picked entry's number shows again
    int refills = 0;
    int listSourceShown = 0;

    // What the real main window does on top: the entry-selected handling after a selection
    // (the dial box, the name, the editor's boxes), and the caption after showListSource.
    std::function<void(int index)> onEntrySelected;
    std::function<void()> onShowListSource;

private:
    Session& m_session;
};

} // namespace vox::test
