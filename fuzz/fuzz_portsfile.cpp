// The "voxtal.ports" reader on arbitrary bytes, for ports 1 to 16. It never crashes, and
// for every port: the device it gives is an absolute path or none; a later line for the
// port wins over everything before it and an earlier one over nothing after it; lines for
// other ports and CR LF line ends change nothing; and the device map reading the file
// itself gives that device, or the system's name for the port when there is none.
#include "device/portsfile.h"
#include "scratchdir.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace vox;

constexpr int kLastPort = 16;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

QByteArray portLine(int port, QByteArrayView device)
{
    return "COM" + QByteArray::number(port) + '=' + device.toByteArray() + '\n';
}

void writePortsFile(QByteArrayView bytes)
{
    QFile file(kPortsFile);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
          file.write(bytes.data(), bytes.size()) == bytes.size());
}

void checkPort(const QByteArray& bytes, const QByteArray& crlf, int port)
{
    const QString device = PortsFileDevice(bytes, port);
    check(device.isEmpty() || device.startsWith(u'/'));

    const QByteArray ended = bytes + '\n';
    check(PortsFileDevice(ended + portLine(port, "/dev/last"), port) == u"/dev/last");
    const QString first = PortsFileDevice(portLine(port, "/dev/first") + bytes, port);
    check(first == (device.isEmpty() ? QStringLiteral("/dev/first") : device));
    const int other = port % kLastPort + 1;
    check(PortsFileDevice(ended + portLine(other, "/dev/other"), port) == device);
    check(PortsFileDevice(crlf, port) == device);

    check(PortsFileDeviceMap().deviceName(port) ==
          (device.isEmpty() ? SystemPortName(port) : device));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterScratchDirectory();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    writePortsFile(bytes);
    QByteArray crlf = bytes;
    crlf.replace("\n", "\r\n");
    for (int port = 1; port <= kLastPort; ++port)
        checkPort(bytes, crlf, port);
    return 0;
}
