#pragma once

#include "common/programfiles.h"
#include "data/dialingrules.h"
#include "data/settings.h"

#include <QString>

#include <memory>

class QWidget;

namespace vox {

class Clock;
class FileChooser;
class HelpEngine;
class MessageBoxes;
class ModemPort;
class PrinterTarget;
class SerialDeviceMap;
class SystemQueries;

// The seams of a run. Production passes the real ones; tests pass fakes that record what the
// program asked for. The objects belong to whoever builds the Session and outlive it.
struct Services
{
    MessageBoxes* messages = nullptr;
    Clock* clock = nullptr;
    HelpEngine* help = nullptr;       // the help window (ui/help)
    PrinterTarget* printer = nullptr; // where print jobs go (print)
    SerialDeviceMap* ports = nullptr; // which device a port number opens (device)
    SystemQueries* system = nullptr;  // operating mode, free memory, co-processor (common)
    // The file dialogs of the imports and exports (common).
    FileChooser* fileChooser = nullptr;

    // Where the help and read-me are found (a value, not an object someone else owns).
    ProgramFiles files{};
};

// Values of one run that are not saved.
struct RunValues
{
    bool SortByNumber = false; // the list is shown number first
    bool SmallLogFont = false; // the log windows use 8.25-point type
    QString CardfileStamp;     // modification stamp of the Cardfile at start-up
    bool ImportOk = true;      // the last Cardfile import accepted its file
};

// The shared values of a run: the settings, the run values and the seams. The dialer's
// start-up owns it for the whole run, the main window included, and every window that reads
// or changes them is given it; there are no globals.
class Session
{
public:
    explicit Session(Services services);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    RunValues& run() { return m_run; }
    const RunValues& run() const { return m_run; }
    // How numbers are dialed from the modem's line: read at start-up, replaced by what the
    // dialing rules dialog saves.
    DialingRules& dialingRules() { return m_dialingRules; }
    const DialingRules& dialingRules() const { return m_dialingRules; }

    MessageBoxes& messages() const { return *m_services.messages; }
    Clock& clock() const { return *m_services.clock; }
    // The services' file chooser, or the system's file dialogs when they bring none.
    FileChooser& fileChooser();
    const Services& services() const { return m_services; }

    // The modem's serial port, on the devices `Services::ports` names (without a map no
    // port opens). Open from a successful opening to the end of the run.
    ModemPort& port() { return *m_port; }
    const ModemPort& port() const { return *m_port; }

    // SaveSettings with the hourglass; a failure is shown in a stop-icon box over `parent`.
    // Returns whether the file was written.
    bool saveSettings(QWidget* parent);

private:
    Services m_services;
    Settings m_settings;
    RunValues m_run;
    DialingRules m_dialingRules;
    std::unique_ptr<ModemPort> m_port;
    QString m_lastSavedStamp; // the stamp the previous save of this run took
    // The system's file dialogs, made when the services bring no file chooser.
    std::unique_ptr<FileChooser> m_ownFileChooser;
};

} // namespace vox
