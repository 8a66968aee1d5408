#include "ui/session/session.h"

#include "common/busycursor.h"
#include "common/messages.h"

namespace vox {

Session::Session(Services services) : m_services(services)
{
    Q_ASSERT(m_services.messages && m_services.clock);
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
