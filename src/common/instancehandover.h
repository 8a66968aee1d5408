#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <chrono>

class QLocalSocket;

// A second start of the dialer with an argument (a tel: link a browser passes on) hands the
// argument to the dialer already running on the desktop, over a local socket beside the
// single-instance lock. Only the user who runs the dialer can reach the socket: the file
// is the owner's alone, and each end checks that the other runs as the same user.
//
// On the socket a client sends the text's length (4 bytes, most significant first) and
// the text in UTF-8; the dialer answers one byte (kHandOverTaken) once it has it all.
namespace vox {

// Far more than any telephone number or tel: link needs.
inline constexpr qsizetype kMaxHandOverBytes = 1024;
inline constexpr char kHandOverTaken = 0x06; // ACK
// How long a client may take to send its text, and the second start to have it taken.
inline constexpr std::chrono::milliseconds kHandOverTime{3000};

enum class HandOver
{
    Delivered, // the running dialer has the text
    NoDialer,  // nobody took it: no dialer listens, or it did not answer in time
    TooLong,   // more than kMaxHandOverBytes: not sent
};

// The running dialer's end. Each client that connects may send one text, within
// kMaxHandOverBytes and a few seconds; one that sends more, sends nothing, runs as another
// user or is one too many is dropped, and never holds the dialer up. The text is passed on
// as it came: whoever takes it checks it.
class HandOverServer final : public QObject
{
    Q_OBJECT

public:
    explicit HandOverServer(QObject* parent = nullptr);
    ~HandOverServer() override;

    // Listens at `socketPath`. The caller holds the single-instance lock, so a socket
    // file already there was left by a dialer that no longer runs: it is removed first.
    bool listen(const QString& socketPath);
    QString errorString() const { return m_server.errorString(); }

    // How long a client may take (kHandOverTime unless a test sets another).
    void setClientTime(std::chrono::milliseconds time) { m_clientTime = time; }

signals:
    void received(const QString& text);

private:
    void acceptClients();
    void readClient(QLocalSocket* client);

    QLocalServer m_server;
    std::chrono::milliseconds m_clientTime = kHandOverTime;
    int m_clients = 0;
};

// The second start's end: hands `text` to the dialer listening at `socketPath` and waits,
// at most `wait`, until it confirms having it. Blocks: meant for before any window exists.
HandOver HandOverToRunningInstance(const QString& socketPath, const QString& text,
                                   std::chrono::milliseconds wait = kHandOverTime);

} // namespace vox
