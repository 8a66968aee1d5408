#include "ui/session/session.h"

#include "common/busycursor.h"
#include "common/filechooser.h"
#include "common/messages.h"
#include "device/modemport.h"

namespace vox {

Session::Session(Services services)
    : m_services(services), m_port(std::make_unique<ModemPort>(services.ports))
{
    Q_ASSERT(m_services.messages && m_services.clock);
}

Session::~Session() = default; // closes the port, writing what is still pending

FileChooser& Session::fileChooser()
{
    if (m_services.fileChooser)
        return *m_services.fileChooser;
    if (!m_ownFileChooser)
        m_ownFileChooser = std::make_unique<StandardFileChooser>();
    return *m_ownFileChooser;
}

bool Session::saveSettings(QWidget* parent)
{
    FileResult saved = FileResult::success();
    {
        BusyCursor busy;
        saved = SaveSettings(m_settings, m_lastSavedStamp);
    }
    ShowFileError(messages(), parent, saved);
    return saved.ok();
}

} // namespace vox
