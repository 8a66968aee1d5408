#include "common/clock.h"
#include "common/messages.h"
#include "common/programicon.h"
#include "common/singleinstance.h"
#include "common/systemqueries.h"
#include "device/portsfile.h"
#include "print/systemprintertarget.h"
#include "ui/help/helpwindowengine.h"
#include "ui/main/dialerwindow.h"
#include "ui/main/firstinstance.h"
#include "ui/session/session.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VOXTAL"));
    QApplication::setWindowIcon(vox::ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false); // the main window's exit ends the program

    vox::StandardMessageBoxes messages;
    vox::SingleInstance instance;
    // A tel: link the desktop passes on, for the dialer already running.
    const QString handOverText = QCoreApplication::arguments().value(1);
    if (!vox::StartAsFirstInstance(instance, messages, handOverText))
        return 0;

    vox::SystemClock clock;
    vox::LinuxSystemQueries system;
    vox::HelpWindowEngine help(messages);
    vox::SystemPrinterTarget printer;
    vox::PortsFileDeviceMap ports;
    vox::Services services;
    services.messages = &messages;
    services.clock = &clock;
    services.help = &help;
    services.system = &system;
    services.printer = &printer;
    services.ports = &ports;
    vox::Session session(services);
    vox::DialerWindow window(session);
    window.start();
    window.show();
    return app.exec();
}
