#pragma once

#include <QString>

namespace vox {
class MessageBoxes;
class ProgramEnd;
} // namespace vox

namespace vox::install {

class DesktopShell;

// The values of one installer run.
struct InstallValues
{
    QString ProductName = QStringLiteral("Voxtally"); // titles and messages
    QString BaseFileName = QStringLiteral("VOXTAL");  // the installed files and the directory
    QString GroupName;                                // the shell group chosen for the program item
    QString InstallDir; // the target directory, ending with a separator once installing
};

// The seams of a run; they belong to whoever builds the session and outlive it.
struct InstallServices
{
    MessageBoxes* messages = nullptr;
    DesktopShell* shell = nullptr;
    ProgramEnd* end = nullptr;
};

// What both installer windows share: the run's values and seams. No globals.
class InstallSession
{
public:
    explicit InstallSession(InstallServices services) : m_services(services) {}

    InstallValues& values() { return m_values; }
    const InstallValues& values() const { return m_values; }

    MessageBoxes& messages() const { return *m_services.messages; }
    DesktopShell& shell() const { return *m_services.shell; }
    ProgramEnd& end() const { return *m_services.end; }

private:
    InstallServices m_services;
    InstallValues m_values;
};

} // namespace vox::install
