#pragma once

#include <QObject>
#include <QPointer>

namespace vox {

class AboutWindow;
class CallLogEditor;
class CallLogViewer;
class CallSummaryOpener;
class CallSummaryWindow;
class DialerWindowLink;
class PhoneListEditor;
class ReadMeWindow;
class Session;

// The modeless windows the dialer opens beside its own: About, the read-me, the phone list
// editor, the call log viewer and editor, and the call summary. Each is made on its first
// showing, belongs to the dialer's window, and afterwards is only shown again and brought to
// the front (out of the task bar, too). All but the phone list editor end when they are
// closed, so the next showing reads their files anew; the phone list editor is hidden and
// kept.
//
// The phone list editor stands beside the list it edits: resizing, maximising or
// minimising the dialer's window closes it, and so does the list's coming from a Cardfile.
class ChildWindows final : public QObject
{
    Q_OBJECT

public:
    // The windows belong to `dialer.mainWindow()`, which also owns this.
    ChildWindows(Session& session, DialerWindowLink& dialer);

    // Without the system's figures (Services::system) there is no About window: nullptr.
    AboutWindow* showAbout();
    // Fills the window from "voxtal.txt" at every showing.
    ReadMeWindow* showReadMe();
    PhoneListEditor* showPhoneListEditor();
    // Closed when the window changes size, and when the list comes from a Cardfile.
    void closePhoneListEditor();
    CallLogViewer* showLogViewer();
    CallLogEditor* showLogEditor();
    // View > Call Summary and the viewer's Summary button; nullptr while a large log is
    // read for it (see CallSummaryOpener).
    CallSummaryWindow* showCallSummary();
    const CallSummaryOpener& callSummaryOpener() const { return *m_callSummary; }

    // The windows made and not ended yet; nullptr otherwise. The phone list editor may be
    // hidden.
    PhoneListEditor* phoneListEditor() const;
    CallLogViewer* logViewer() const;
    CallLogEditor* logEditor() const;
    CallSummaryWindow* callSummary() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    DialerWindowLink& m_dialer;
    QPointer<AboutWindow> m_aboutWindow;
    QPointer<ReadMeWindow> m_readMeWindow;
    QPointer<PhoneListEditor> m_phoneListEditor;
    QPointer<CallLogViewer> m_logViewer;
    QPointer<CallLogEditor> m_logEditor;
    CallSummaryOpener* m_callSummary; // a child of this
};

} // namespace vox
