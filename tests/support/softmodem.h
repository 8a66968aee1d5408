#pragma once

#include "device/modemreply.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace vox::test {

// A call the soft modem placed, as the peer on its line recorded it.
struct PlacedCall
{
    QString called;        // the number as the modem sent it on (it drops dashes and spaces itself)
    QString callId;        // what links the call to its acceptance and hang-up
    bool accepted = false; // the modem has the peer's acceptance: a hang-up now reaches it
    bool hungUp = false;
};

// A real Hayes modem for the tests: tests/tools/modempeer runs Debian's iaxmodem, whose
// command interpreter nobody here wrote, on a pseudo-terminal, and a peer on its line that
// records every call the modem places and every hang-up. The modem needs root and the
// iaxmodem package; where either is missing it does not start and skipReason() says why.
// Its settings (ATE0, ATV0) last across openings of the port, until ATZ.
class SoftModem
{
public:
    // Starts the modem and its peer in a temporary directory of their own.
    SoftModem();
    ~SoftModem();
    SoftModem(const SoftModem&) = delete;
    SoftModem& operator=(const SoftModem&) = delete;

    bool isRunning() const { return m_running; }
    // Why this machine cannot run the modem; empty when it can (then failure() tells why
    // it did not start, if it did not).
    const QString& skipReason() const { return m_skipReason; }
    const QString& failure() const { return m_failure; }

    // The modem's end of the pseudo-terminal, for "voxtal.ports".
    QString devicePath() const;

    // Every call placed since the start, in order.
    QList<PlacedCall> calls() const;
    // The calls to `number` among those from the `first`-th on. A test looks for its own
    // calls so: the peer's port may also get a stray call from another soft modem on the
    // machine, one left running by a test that was killed and that still calls the port
    // its peer had.
    QList<PlacedCall> callsTo(const QString& number, qsizetype first = 0) const;

    // Sends `line` (a command and its carriage return) on a connection of its own, with
    // no port of the program's open, and returns the final result code the modem answered;
    // nothing when none came within a few seconds.
    std::optional<ModemResult> command(const QByteArray& line);

private:
    bool start();
    void stop();
    QString path(const QString& name) const;

    QTemporaryDir m_dir;
    bool m_running = false;
    QString m_skipReason;
    QString m_failure;
};

} // namespace vox::test

// At the start of a test function (or initTestCase): skips where the machine cannot run the
// soft modem, fails where it should have started and did not.
#define VOX_REQUIRE_SOFT_MODEM(modem)                                                              \
    do {                                                                                           \
        if (!(modem).skipReason().isEmpty())                                                       \
            QSKIP(qPrintable((modem).skipReason()));                                               \
        QVERIFY2((modem).isRunning(), qPrintable((modem).failure()));                              \
    } while (false)
