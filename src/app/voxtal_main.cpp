#include "common/clock.h"
#include "common/messages.h"
#include "ui/main/frmmain.h"
#include "ui/session/session.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    vox::StandardMessageBoxes messages;
    vox::SystemClock clock;
    vox::Session session({&messages, &clock});
    vox::FrmMain window(session);
    window.show();
    return app.exec();
}
