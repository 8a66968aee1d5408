#pragma once

#include "ui/main/phonelistmodel.h"
#include "ui/session/dialerwindowlink.h"

#include <QItemSelectionModel>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace vox {
class Session;
}

namespace vox::test {

// The main window as the other windows see it, with a record of what was asked for. Its
// phone list is the window's own model with a selection over it, so it sorts and selects as
// the window does (tst_dialerwindowlink holds both to the same checks). Needs a
// QApplication (it holds a widget).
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
    int phoneListCount() const override { return m_model.count(); }
    QString phoneListLine(int index) const override;
    int selectedPhoneListIndex() const override;
    void selectPhoneListLine(int index) override;
    void refillPhoneList() override;
    void showEntryCount() override { entryCount = m_model.count(); }
    void setDialBoxIdle() override { dialBoxIdle = true; }
    void showListSource() override;

    // Every line of the list, top to bottom.
    QStringList lines() const;

    QWidget window;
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
    PhoneListModel m_model;
    QItemSelectionModel m_selection{&m_model};
};

} // namespace vox::test
