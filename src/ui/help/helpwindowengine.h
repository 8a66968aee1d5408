#pragma once

#include "common/programfiles.h"
#include "ui/help/helpengine.h"
#include "ui/help/helpwindow.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <memory>

namespace vox {

class MessageBoxes;

// The help engine of the dialer: one help window of its own over the HTML help file,
// found among `files` (the working directory, unless told of installed files). The window
// opens at the first request and is closed by HELP_QUIT or by the user; the engine owns it
// while it is open and lets it go once it has closed. The file is read again when it has
// changed.
class HelpWindowEngine final : public QObject, public HelpEngine
{
    Q_OBJECT

public:
    explicit HelpWindowEngine(MessageBoxes& messages, ProgramFiles files = {},
                              QObject* parent = nullptr);
    ~HelpWindowEngine() override;

    bool winHelp(QWidget* owner, const QString& helpFile, quint32 command, quint32 data) override;

    // The window while it is open, else null.
    HelpWindow* window() const { return m_window.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loadHelpFile(QWidget* owner, const QString& helpFile);
    HelpWindow& openWindow();
    void present(QWidget* owner);
    void followModalDialog(QWidget* owner);
    void leaveModalDialog();
    void quit();
    void discardClosedWindow();

    MessageBoxes& m_messages;
    const ProgramFiles m_files;
    std::unique_ptr<HelpWindow> m_window;
    QPointer<QWidget> m_modalOwner; // the modal dialog the window belongs to for the time
    QString m_loadedPath;
    QDateTime m_loadedTime;
    qint64 m_loadedSize = -1;
};

} // namespace vox
