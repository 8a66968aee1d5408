#include "ui/help/helpwindowengine.h"

#include "common/fileutil.h"
#include "common/messages.h"
#include "common/showorraise.h"
#include "ui/help/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <utility>

namespace vox {
namespace {

inline const QString kHelpTitle = QStringLiteral("VOXTALLY HELP");

} // namespace

HelpWindowEngine::HelpWindowEngine(MessageBoxes& messages, ProgramFiles files, QObject* parent)
    : QObject(parent), m_messages(messages), m_files(std::move(files))
{
}

HelpWindowEngine::~HelpWindowEngine() = default;

bool HelpWindowEngine::winHelp(QWidget* owner, const QString& helpFile, quint32 command,
                               quint32 data)
{
    switch (command) {
    case HELP_QUIT:
        quit();
        return true;
    case HELP_HELPONHELP:
        openWindow().showUsingHelp();
        present(owner);
        return true;
    case HELP_CONTENTS:
        if (!loadHelpFile(owner, helpFile))
            return false;
        m_window->showContents();
        present(owner);
        return true;
    case HELP_PARTIALKEY:
        if (!loadHelpFile(owner, helpFile))
            return false;
        m_window->showIndex(QString());
        present(owner);
        return true;
    case HELP_CONTEXT: {
        if (!loadHelpFile(owner, helpFile))
            return false;
        // An identifier the file does not know still opens help, at its contents.
        const bool found = m_window->showContext(int(data));
        if (!found)
            m_window->showContents();
        present(owner);
        return found;
    }
    default:
        return false;
    }
}

bool HelpWindowEngine::loadHelpFile(QWidget* owner, const QString& helpFile)
{
    const QString name = helpFile.isEmpty() ? kHelpFile : helpFile;
    const QFileInfo asked(name);
    // A bare name is the program's own help file; a path is taken where it points.
    const QString path =
        name.contains(u'/') ? FindFileNoCase(asked.path(), asked.fileName()) : m_files.find(name);
    if (path.isEmpty()) {
        m_messages.show(owner, MessageStyle::Stop, kHelpTitle,
                        QStringLiteral("The help file \"%1\" was not found in the folder\n%2")
                            .arg(asked.fileName(), QDir(asked.path()).absolutePath()));
        return false;
    }
    const QFileInfo found(path);
    const QString absolute = found.absoluteFilePath();
    if (m_window && absolute == m_loadedPath && found.lastModified() == m_loadedTime &&
        found.size() == m_loadedSize)
        return true;

    HelpFile file;
    const FileResult read = ReadHelpFile(path, file);
    if (!read.ok()) {
        ShowFileError(m_messages, owner, read);
        return false;
    }
    if (file.isEmpty()) {
        m_messages.show(owner, MessageStyle::Stop, kHelpTitle,
                        QStringLiteral("The file \"%1\" holds no help topics.").arg(absolute));
        return false;
    }
    openWindow().setHelpFile(std::move(file));
    m_loadedPath = absolute;
    m_loadedTime = found.lastModified();
    m_loadedSize = found.size();
    return true;
}

HelpWindow& HelpWindowEngine::openWindow()
{
    if (!m_window) {
        m_window = std::make_unique<HelpWindow>();
        // Not from within the window's own close handling.
        connect(m_window.get(), &HelpWindow::closed, this, &HelpWindowEngine::discardClosedWindow,
                Qt::QueuedConnection);
        m_loadedPath.clear();
    }
    return *m_window;
}

// A help request between the close and now has shown the window again: it stays.
void HelpWindowEngine::discardClosedWindow()
{
    if (m_window && !m_window->isVisible())
        m_window.reset();
}

void HelpWindowEngine::present(QWidget* owner)
{
    followModalDialog(owner);
    ShowOrRaise(m_window.get());
}

// A modal dialog blocks every window that is not its own. Help asked for from one (F1 in
// the prefix dialog) belongs to that dialog until it closes, so it can be read and used.
void HelpWindowEngine::followModalDialog(QWidget* owner)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_window.get() || (owner && owner->window() != modal))
        modal = nullptr;
    if (modal == m_modalOwner)
        return;
    leaveModalDialog();
    if (!modal)
        return;
    const QRect where = m_window->geometry();
    m_window->setParent(modal, Qt::Window);
    m_window->setGeometry(where);
    m_modalOwner = modal;
    modal->installEventFilter(this);
}

void HelpWindowEngine::leaveModalDialog()
{
    if (!m_modalOwner)
        return;
    m_modalOwner->removeEventFilter(this);
    m_modalOwner = nullptr;
    if (!m_window)
        return;
    const bool wasVisible = m_window->isVisible();
    const QRect where = m_window->geometry();
    m_window->setParent(nullptr, Qt::Window);
    m_window->setGeometry(where);
    if (wasVisible)
        m_window->show();
}

bool HelpWindowEngine::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog is going: the help window stays, on its own again.
    if (watched == m_modalOwner &&
        (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        leaveModalDialog();
    return QObject::eventFilter(watched, event);
}

void HelpWindowEngine::quit()
{
    leaveModalDialog();
    if (m_window)
        m_window->close();
    m_loadedPath.clear();
}

} // namespace vox
