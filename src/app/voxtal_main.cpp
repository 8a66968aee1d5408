#include "common/clock.h"
#include "common/messages.h"
#include "device/portsfile.h"
#include "ui/main/frmmain.h"
#include "ui/session/session.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    vox::StandardMessageBoxes messages;
    vox::SystemClock clock;
    vox::PortsFileDeviceMap ports;
    vox::Session session({.messages = &messages, .clock = &clock, .ports = &ports});
    vox::FrmMain window(session);
    window.show();
    return app.exec();
}
