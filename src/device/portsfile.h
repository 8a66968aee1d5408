#pragma once

#include "device/serialdevicemap.h"

#include <QByteArrayView>
#include <QString>

// The device names of the serial ports. On Windows port n is "COM" + n. On Linux it is
// /dev/ttyS<n-1> (COM1 = /dev/ttyS0), and an optional file "voxtal.ports" in the working
// directory points single ports elsewhere, one line each:
//
//     COM2=/dev/ttyACM0
//     COM3=ttyUSB0            (a name without a leading "/" is a name under /dev)
//
// Letter case of "COM" does not count, spaces around the name and the path are ignored, a
// later line for the same port wins, and every other line (comments, blank lines, a port
// without a number, an empty path) is ignored. The file is read at each lookup, so an
// edit takes effect at the next opening of a port.
namespace vox {

inline const QString kPortsFile = QStringLiteral("voxtal.ports");

// The name the system gives port n, without overrides: "COM7", "/dev/ttyS6".
QString SystemPortName(int port);

// The device the ports file's bytes give port n; empty when they name none.
QString PortsFileDevice(QByteArrayView bytes, int port);

class PortsFileDeviceMap final : public SerialDeviceMap
{
public:
    QString deviceName(int port) const override;
};

} // namespace vox
