// The installer: run from the distribution folder, it copies the dialer's files into a
// directory the user picks and adds Voxtally to the desktop menu.
#include "common/messages.h"
#include "common/programend.h"
#include "install/desktopmenu.h"
#include "install/groupchooser.h"
#include "install/installsession.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Voxtally installer"));
    vox::StandardMessageBoxes messages;
    vox::install::DesktopMenuBackend shell(vox::install::DesktopMenuBackend::userApplicationsDir());
    vox::ApplicationEnd end;
    vox::install::InstallSession session({&messages, &shell, &end});
    vox::install::GroupChooser window(session);
    window.show();
    return app.exec();
}
