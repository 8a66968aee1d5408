#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>

#include <atomic>

#include <termios.h>

namespace vox::test {

// A pseudo-terminal pair: the program opens the terminal side as its serial port, the test
// reads what arrives on the controlling side.
//
// A serial port is locked by a file named after its device in the system's lock directory
// ("LCK..pts_3"). That directory can be shared by programs that do not share the
// pseudo-terminals: containers and sandboxes each number their own /dev/pts from 0 and may
// all lock in the same /run/lock, so another one's pts/3 locks this one's. By default the
// program is therefore given the terminal side through a link of the test's own, as a
// soft modem names its device, and its lock file has a name nobody else uses.
class PseudoTerminal
{
public:
    enum class DeviceName
    {
        OwnLink, // a link in a temporary directory of its own
        System,  // the terminal side's own name, /dev/pts/<n>, for tests of those names
    };

    explicit PseudoTerminal(DeviceName name = DeviceName::OwnLink);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The terminal side, as a device path for "voxtal.ports".
    const QString& devicePath() const { return m_path; }

    // The next `count` bytes that arrive. The kernel hands bytes from one side to the
    // other a moment after the program's write returns, so this waits for them, at most a
    // few seconds; fewer bytes come back when no more arrive.
    QByteArray read(qsizetype count);
    // Takes the "AT" + CR a port opening sends to check for a modem, which this terminal
    // leaves unanswered; ends the test program when it does not come.
    void takeModemCheck();

    // The modem's side speaks: `bytes` arrive at the program's port.
    void write(QByteArrayView bytes);

    // write() from the thread of the program's event loop, for a line that may be full (a
    // flood the program has not read yet): while there is no room it runs the event loop,
    // so that the program reads and makes some, at most a few seconds. Returns whether all
    // the bytes went.
    bool writeServingEvents(QByteArrayView bytes);

    // A device gone wild: writes `pattern` again and again until `stop` is set, waiting
    // whenever the program does not keep up, and counts the bytes in `written` as they go.
    // Meant for a thread of its own while the program's event loop runs.
    void flood(QByteArrayView pattern, const std::atomic<bool>& stop, std::atomic<qint64>& written);

    // Whether the program holds the terminal side open (the controlling side hangs up
    // when nobody does).
    bool heldOpen() const;

    // The line settings the program gave the terminal side.
    termios settings() const;

    // The far end goes away, as an unplugged modem does.
    void hangUp();

private:
    int m_master = -1;
    QTemporaryDir m_linkDir;
    QString m_path;
};

// The lock file a serial program holds on `device` where one is there now (in the first of
// the usual lock directories that has it, named after the device a link leads to, as serial
// programs name it); empty when none.
QString LockFileOf(const QString& device);

// Writes "voxtal.ports" in the working directory: one COMn=path line a port.
void writePortsFile(const QList<QPair<int, QString>>& ports);

} // namespace vox::test
