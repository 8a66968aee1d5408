#include "softmodem.h"

#include "testsupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStandardPaths>

#include <unistd.h>

namespace vox::test {
namespace {

constexpr int kProcessWaitMs = 30000;
// A test that dies before it stops the modem leaves it running at most this long.
constexpr int kLongestRunSeconds = 900;

QString modemPeerProgram()
{
    return sourceDir() + QStringLiteral("/tests/tools/modempeer/modempeer");
}

// Runs modempeer to its end; empty on success, else what it said.
QString runModemPeer(const QStringList& arguments)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::MergedChannels);
    peer.start(modemPeerProgram(), arguments);
    if (!peer.waitForFinished(kProcessWaitMs)) {
        peer.kill();
        peer.waitForFinished();
        return QStringLiteral("modempeer %1 did not finish: %2")
            .arg(arguments.value(0), peer.errorString());
    }
    if (peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0)
        return QStringLiteral("modempeer %1 failed: %2")
            .arg(arguments.value(0), QString::fromLocal8Bit(peer.readAll()));
    return {};
}

QString missingPrerequisite()
{
    if (::geteuid() != 0)
        return QStringLiteral("the soft modem (iaxmodem) runs only as root");
    if (QStandardPaths::findExecutable(QStringLiteral("iaxmodem")).isEmpty())
        return QStringLiteral("iaxmodem is not installed (scripts/setup installs it)");
    return {};
}

// "... NEW called=4075550199 calling=5550000 call=8638", "... ACCEPTED call=8638" or
// "... HANGUP call=8638 cause=...".
void addEvent(QList<PlacedCall>& calls, const QString& line)
{
    static const QRegularExpression placed(QStringLiteral(R"( NEW called=(\S*) .* call=(\d+))"));
    static const QRegularExpression event(QStringLiteral(R"( (ACCEPTED|HANGUP) call=(\d+))"));
    if (const auto match = placed.match(line); match.hasMatch()) {
        calls.append({match.captured(1), match.captured(2), false, false});
        return;
    }
    const auto match = event.match(line);
    if (!match.hasMatch())
        return;
    for (PlacedCall& call : calls) {
        if (call.callId != match.captured(2))
            continue;
        if (match.captured(1) == u"ACCEPTED")
            call.accepted = true;
        else
            call.hungUp = true;
    }
}

} // namespace

SoftModem::SoftModem() : m_dir(QStringLiteral("/tmp/vox-modem-XXXXXX"))
{
    m_skipReason = missingPrerequisite();
    if (m_skipReason.isEmpty())
        m_running = start();
}

SoftModem::~SoftModem()
{
    stop();
}

QString SoftModem::path(const QString& name) const
{
    return m_dir.filePath(name);
}

QString SoftModem::devicePath() const
{
    return path(QStringLiteral("tty"));
}

bool SoftModem::start()
{
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("no temporary directory for the soft modem");
        return false;
    }
    m_failure = runModemPeer({QStringLiteral("start"), QStringLiteral("--tty"), devicePath(),
                              QStringLiteral("--out"), path(QStringLiteral("calls.log")),
                              QStringLiteral("--dir"), path(QStringLiteral("run")),
                              QStringLiteral("--seconds"), QString::number(kLongestRunSeconds)});
    return m_failure.isEmpty();
}

void SoftModem::stop()
{
    if (!m_running)
        return;
    m_running = false;
    const QString failure = runModemPeer(
        {QStringLiteral("stop"), QStringLiteral("--dir"), path(QStringLiteral("run"))});
    if (!failure.isEmpty())
        qWarning("%s", qPrintable(failure));
}

QList<PlacedCall> SoftModem::calls() const
{
    QList<PlacedCall> calls;
    const QByteArray log = readFile(path(QStringLiteral("calls.log")));
    for (const QByteArray& line : log.split('\n'))
        addEvent(calls, QString::fromLatin1(line));
    return calls;
}

QList<PlacedCall> SoftModem::callsTo(const QString& number, qsizetype first) const
{
    QList<PlacedCall> found;
    for (const PlacedCall& call : calls().mid(first)) {
        if (call.called == number)
            found.append(call);
    }
    return found;
}

std::optional<ModemResult> SoftModem::command(const QByteArray& line)
{
    QSerialPort port(devicePath());
    port.setBaudRate(2400);
    port.setFlowControl(QSerialPort::SoftwareControl);
    if (!port.open(QIODevice::ReadWrite) || port.write(line) != line.size())
        return std::nullopt;
    ModemReplyReader reader;
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        // Also the write's progress: waiting to read writes what is pending.
        if (port.bytesAvailable() == 0 && !port.waitForReadyRead(int(deadline.remainingTime())))
            break;
        for (const ModemResult result : reader.feed(port.readAll()))
            if (IsFinalResult(result))
                return result;
    }
    return std::nullopt;
}

} // namespace vox::test
