#pragma once

#include <QObject>

class QSocketNotifier;

namespace vox {

// SIGTERM as a Qt signal. The system's request to end (a logout, a shutdown, `kill`) is
// given to the event loop as received(), so the program can end as its Exit ends it,
// closing the modem's port, instead of being cut off where it stands.
//
// A signal handler may do next to nothing: it writes a byte to a socket pair whose other
// end the event loop watches. One at a time; while it lives, SIGTERM no longer ends the
// process by itself, and its destructor gives the signal its default action back.
class TerminationSignal final : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

signals:
    void received();

private:
    void takeSignal();

    int m_sockets[2] = {-1, -1}; // the handler writes to the first, the loop reads the second
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace vox
