// Start-up and close of the real dialer under an X server (bench/startup runs it under
// Xvfb): the whole process from exec until the server maps its window, with an empty phone
// list and with 100k and 1M entries, against the same for a Qt program that shows an empty
// main window and one that shows a small window with a label and menus (and, at 1M, against
// `LC_ALL=C sort -f` of the list's lines); then from the window's close (WM_DELETE_WINDOW,
// as a window manager sends it) to the process's exit. The three programs start in turn.
//   bench_startup VOXTAL EMPTYWINDOW SMALLWINDOW [sizes...]
#include "benchsupport.h"
#include "data/phonelist.h"
#include "data/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace vox;
using namespace vox::bench;

namespace {

class Display
{
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            qFatal("no X server (run under bench/startup or xvfb-run)");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // Every window mapped on the screen is reported.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
        m_protocols = atom("WM_PROTOCOLS");
        m_deleteWindow = atom("WM_DELETE_WINDOW");
        m_pid = atom("_NET_WM_PID");
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Waits until a top-level window of process `pid` is mapped: the moment, and the window.
    std::pair<double, xcb_window_t> waitForMap(pid_t pid)
    {
        const double deadline = NowMs() + 60000;
        while (NowMs() < deadline) {
            xcb_generic_event_t* event = nextEvent(deadline);
            if (!event)
                break;
            const double at = NowMs();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const xcb_window_t window = map->window;
                const bool ours = !map->override_redirect && ownerOf(window) == pid;
                std::free(event);
                if (ours)
                    return {at, window};

                continue;
            }
            std::free(event);
        }
        qFatal("no window was mapped");
    }

    // What a window manager sends when the user closes the window.
    void close(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

    void discardEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    }

    pid_t ownerOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, window, m_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    xcb_generic_event_t* nextEvent(double deadline)
    {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
                return event;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            const int left = int(deadline - NowMs());
            if (left <= 0 || poll(&fd, 1, left) <= 0)
                return nullptr;
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_deleteWindow = 0;
    xcb_atom_t m_pid = 0;
};

struct Timing
{
    double start = 0; // exec to window mapped
    double close = 0; // close to exit
};

// One run of `program` in `directory`: started, its window mapped, left to settle, closed.
Timing runOnce(Display& display, const QString& program, const QString& directory)
{
    const QByteArray path = QFile::encodeName(program);
    const QByteArray dir = QFile::encodeName(directory);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
    display.discardEvents();
    pid_t pid = -1;
    const double start = NowMs();
    if (const int failed = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ))
        qFatal("cannot start %s: %s", path.constData(), std::strerror(failed));
    posix_spawn_file_actions_destroy(&actions);
    const auto [mapped, window] = display.waitForMap(pid);

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double closing = NowMs();
    display.close(window);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const double ended = NowMs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("%s did not end cleanly", path.constData());
    return {mapped - start, ended - closing};
}

// The medians of `programs`, started in turn, one start of each a round: the load of a shared
// machine moves from minute to minute, and so weighs on all of them alike.
std::vector<Timing> medians(Display& display, const QStringList& programs, const QString& directory)
{
    const size_t count = size_t(programs.size());
    for (const QString& program : programs)
        runOnce(display, program, directory); // files and libraries into the cache
    std::vector<std::vector<double>> starts(count);
    std::vector<std::vector<double>> closes(count);
    for (int i = 0; i < Runs(); ++i) {
        for (size_t p = 0; p < count; ++p) {
            const Timing run = runOnce(display, programs[qsizetype(p)], directory);
            starts[p].push_back(run.start);
            closes[p].push_back(run.close);
        }
    }
    std::vector<Timing> result;
    for (size_t p = 0; p < count; ++p)
        result.push_back({Median(starts[p]), Median(closes[p])});
    return result;
}

// A serial port for the dialer's modem: a pseudo-terminal whose other end this process
// holds open while it lives.
class ModemPort
{
public:
    ModemPort()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            qFatal("no pseudo-terminal");
        m_device = QFile::decodeName(ptsname(m_master));
    }
    ~ModemPort() { ::close(m_master); }
    ModemPort(const ModemPort&) = delete;
    ModemPort& operator=(const ModemPort&) = delete;

    const QString& device() const { return m_device; }

private:
    int m_master = -1;
    QString m_device;
};

// A working directory the dialer starts in as on any day after its first: its settings,
// its modem's port and a phone list of `entries`.
void prepareDirectory(const QString& directory, const ModemPort& modem, qint64 entries)
{
    QDir::setCurrent(directory);
    const Settings settings;
    WriteFile(kSettingsFile, SettingsFileBytes(settings, kDefaultCardfileStamp));
    WriteFile(QStringLiteral("voxtal.ports"),
              QStringLiteral("COM%1=%2\n").arg(settings.CommPort).arg(modem.device()).toUtf8());
    WriteFile(kPhoneListFile, GeneratedPhoneList(entries));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = TableArguments();
    if (arguments.size() < 3)
        qFatal("usage: bench_startup VOXTAL EMPTYWINDOW SMALLWINDOW [sizes...]");
    const QString voxtal = QFileInfo(arguments.takeFirst()).absoluteFilePath();
    const QString emptyWindow = QFileInfo(arguments.takeFirst()).absoluteFilePath();
    const QString smallWindow = QFileInfo(arguments.takeFirst()).absoluteFilePath();
    // The dialer's one-instance lock and Qt's runtime files, apart from the desktop's.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    Display display;
    const ModemPort modem;
    const QString referenceName = QStringLiteral("empty QMainWindow, exec to mapped");
    const QString smallName = QStringLiteral("QMainWindow, label and 4 menus, exec to mapped");
    for (const qint64 size : Sizes(arguments, {0, 100000, 1000000})) {
        QTemporaryDir dir;
        prepareDirectory(dir.path(), modem, size);
        const std::vector<Timing> timings =
            medians(display, {voxtal, emptyWindow, smallWindow}, dir.path());
        const Timing& program = timings[0];
        const Timing& reference = timings[1];
        const Timing& small = timings[2];
        const QString entries =
            size == 0 ? QStringLiteral("empty list") : SizeText(size, "entries");
        PrintRow({QStringLiteral("voxtal start, exec to window mapped"), entries, program.start,
                  referenceName, reference.start, double(size)});
        PrintRow({QStringLiteral("voxtal start, exec to window mapped"), entries, program.start,
                  smallName, small.start, double(size)});
        if (size >= 1000000) {
            WriteFile(QStringLiteral("lines.txt"),
                      PhoneListLinesText(GeneratedPhoneList(size), false));
            const Command sort{
                {QStringLiteral("sort"), QStringLiteral("-f"), QStringLiteral("lines.txt")},
                {},
                QStringLiteral("/dev/null"),
                {QStringLiteral("LC_ALL=C")}};
            PrintRow({QStringLiteral("voxtal start, exec to window mapped"), entries, program.start,
                      Shown(sort), MedianProcessMs(Runs(), sort), double(size)});
        }
        PrintRow({QStringLiteral("voxtal close, window closed to exit"), entries, program.close,
                  QStringLiteral("empty QMainWindow, closed to exit"), reference.close,
                  double(size)});
        QDir::setCurrent(QDir::tempPath());
    }
    return 0;
}
