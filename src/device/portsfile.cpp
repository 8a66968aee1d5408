#include "device/portsfile.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace vox {
namespace {

// "COM2" -> 2; anything else -> no port.
std::optional<int> portNumberOf(QByteArrayView key)
{
    if (key.size() < 4 || key.first(3).compare("COM", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // A port is plain digits (toInt alone would take a sign or inner spaces too).
    const QByteArrayView digits = key.sliced(3);
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const int number = digits.toByteArray().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The key before "=", without the UTF-8 byte-order mark an editor may put at the start of
// the file: the mark is no part of a port's name. It is dropped from any line's start, so a
// line reads the same wherever it stands.
QByteArray keyOf(const QByteArray& line, qsizetype equals)
{
    QByteArray key = line.first(equals);
    if (key.startsWith("\xEF\xBB\xBF"))
        key.remove(0, 3);
    return key.trimmed();
}

QString devicePath(QByteArrayView value)
{
    const QString path = QFile::decodeName(value.toByteArray());
#ifdef Q_OS_WIN
    return path;
#else
    return path.startsWith(u'/') ? path : QStringLiteral("/dev/") + path;
#endif
}

} // namespace

QString SystemPortName(int port)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString PortsFileDevice(QByteArrayView bytes, int port)
{
    QString device;
    for (const QByteArray& rawLine : bytes.toByteArray().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = keyOf(line, equals);
        const QByteArray value = line.sliced(equals + 1).trimmed();
        if (value.isEmpty() || portNumberOf(key) != port)
            continue;
        device = devicePath(value);
    }
    return device;
}

QString PortsFileDeviceMap::deviceName(int port) const
{
    // Only an ordinary file is read: opening a pipe of that name would wait for a writer.
    QFile file(kPortsFile);
    if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) {
        const QString device = PortsFileDevice(file.readAll(), port);
        if (!device.isEmpty())
            return device;
    }
    return SystemPortName(port);
}

} // namespace vox
