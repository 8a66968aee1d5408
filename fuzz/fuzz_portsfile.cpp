// The "voxtal.ports" reader on arbitrary bytes, for ports 1 and 2 and for up to four ports
// the bytes name ("COM" and digits, any letter case). It never crashes, and for every such
// port: the device it gives is an absolute path or none; a later line for the port wins
// over everything before it and an earlier one over nothing after it; lines for other
// ports and CR LF line ends change nothing; and the device map reading the file itself
// gives that device, or the system's name for the port when there is none.
#include "device/portsfile.h"
#include "scratchdir.h"

#include <QFile>
#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace vox;

constexpr int kNamedPortsChecked = 4;
constexpr int kLargestPort = 99999;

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
    const int other = port == 1 ? 2 : 1;
    check(PortsFileDevice(ended + portLine(other, "/dev/other"), port) == device);
    check(PortsFileDevice(crlf, port) == device);

    check(PortsFileDeviceMap().deviceName(port) ==
          (device.isEmpty() ? SystemPortName(port) : device));
}

// Port numbers written after "COM" in the bytes, found without the reader's own rules.
QList<int> namedPorts(const QByteArray& bytes)
{
    QList<int> ports;
    for (qsizetype at = bytes.indexOf("COM"); at >= 0 && ports.size() < kNamedPortsChecked;
         at = bytes.indexOf("COM", at + 1)) {
        qsizetype end = at + 3;
        while (end < bytes.size() && end - at < 8 && bytes[end] >= '0' && bytes[end] <= '9')
            ++end;
        bool digits = false;
        const int port = bytes.sliced(at + 3, end - at - 3).toInt(&digits);
        if (digits && port != 1 && port != 2 && port <= kLargestPort && !ports.contains(port))
            ports.append(port);
    }
    return ports;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterScratchDirectory();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    writePortsFile(bytes);
    QByteArray crlf = bytes;
    crlf.replace("\n", "\r\n");
    checkPort(bytes, crlf, 1);
    checkPort(bytes, crlf, 2);
    for (const int port : namedPorts(bytes.toUpper()))
        checkPort(bytes, crlf, port);
    return 0;
}
