#include "ui/main/frmmain.h"

#include "ui/session/session.h"

namespace vox {

FrmMain::FrmMain(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("FrmMain"));
}

} // namespace vox
