#pragma once

#include <QString>

namespace vox {

// Which device the program opens for serial port n (COM1 to COM4, though any number
// builds a name). Production reads the system's names and the user's overrides; tests map
// ports to pseudo-terminals.
class SerialDeviceMap
{
public:
    virtual ~SerialDeviceMap() = default;
    virtual QString deviceName(int port) const = 0;
};

} // namespace vox
