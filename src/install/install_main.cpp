// The installer: run from the distribution folder, it copies the dialer's files into a
// directory the user picks and adds Voxtally to the desktop menu.
#include "common/messages.h"
#include "common/programend.h"
#include "install/desktopmenu.h"
#include "install/groupchooser.h"
#include "install/installsession.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxtally installer"));
    // The files to install are taken from the directory it is started in; started from
    // elsewhere (the packaged /usr/lib/voxtally/install, say), from its own folder.
    if (!QFileInfo::exists(vox::install::InstallValues().BaseFileName + QStringLiteral(".ex_")))
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    vox::StandardMessageBoxes messages;
    vox::install::DesktopMenuBackend shell(vox::install::DesktopMenuBackend::userApplicationsDir());
    vox::ApplicationEnd end;
    vox::install::InstallSession session({&messages, &shell, &end});
    vox::install::GroupChooser window(session);
    window.show();
    return app.exec();
}
