#include "app/rundialer.h"

#include "common/clock.h"
#include "common/filechooser.h"
#include "common/fileresult.h"
#include "common/messages.h"
#include "common/programfiles.h"
#include "common/programicon.h"
#include "common/programversion.h"
#include "common/singleinstance.h"
#include "common/systemqueries.h"
#include "common/terminationsignal.h"
#include "data/phonelistindex.h"
#include "device/portsfile.h"
#include "print/systemprintertarget.h"
#include "ui/help/helpwindowengine.h"
#include "ui/main/dialerwindow.h"
#include "ui/main/firstinstance.h"
#include "ui/session/session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <thread>

#include <fontconfig/fontconfig.h>

namespace vox {
namespace {

// Every box and dialog waiting for the user is answered as its Cancel (or a box's only
// button) answers it: the system's request to end does not wait for someone to click.
void AnswerWaitingDialogs()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->windowModality() != Qt::NonModal)
            dialog->reject();
    }
}

struct CommandLine
{
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption directory{{QStringLiteral("C"), QStringLiteral("directory")},
                                 QStringLiteral("Keep the phone list, call log and settings in "
                                                "<directory>, which must exist."),
                                 QStringLiteral("directory")};

    CommandLine()
    {
        // "-reverse" and Qt's other one-dash options are not read as a row of letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Voxtally dials the entries of a phone list on a Hayes modem and "
                           "keeps a log of the calls."));
        parser.addOption(directory);
        parser.addPositionalArgument(QStringLiteral("link"),
                                     QStringLiteral("A tel: link, as the desktop passes it on: "
                                                    "its number goes into the dial box."),
                                     QStringLiteral("[link]"));
    }
};

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

int commandLineError(const QString& text)
{
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
                 qPrintable(programName()), qPrintable(text), qPrintable(programName()));
    return 1;
}

// --help and --version are answered before any window system is reached, so that they also
// work on a plain terminal. Qt's own options (-platform ...) are unknown here; whatever
// else the line holds, asking for help or the version is answered.
bool answeredOnTheTerminal(int argc, char* argv[])
{
    CommandLine line;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    line.parser.parse(arguments);
    if (!line.parser.isSet(line.help) && !line.parser.isSet(line.version))
        return false;
    QCoreApplication core(argc, argv);
    if (line.parser.isSet(line.help))
        std::fputs(qPrintable(line.parser.helpText()), stdout);
    else
        std::printf("%s %s\n", qPrintable(programName()), qPrintable(kProgramVersion));
    return true;
}

// The packaged program keeps its user's files in the user's data directory; a private copy,
// installed beside its files, works in the directory it is started in, as it always has.
// --directory names another.
bool enterWorkingDirectory(const QString& asked, bool installed, MessageBoxes& messages)
{
    QString dir = asked;
    bool create = false;
    if (installed && dir.isEmpty()) {
        dir = UserWorkingDirectory();
        create = true;
    }
    if (dir.isEmpty())
        return true;
    const FileResult entered = EnterWorkingDirectory(dir, create);
    if (entered)
        return true;
    const QString text = QStringLiteral("The working directory \"%1\" cannot be used:\n%2")
                             .arg(entered.fileName(), entered.reason());
    std::fprintf(stderr, "%s: %s\n", qPrintable(programName()),
                 qPrintable(QString(text).replace(u'\n', u' ')));
    // A directory named on the command line is answered there, as the other options are;
    // the one of a start from the menu needs a box to be seen.
    if (asked.isEmpty())
        messages.show(nullptr, MessageStyle::Stop, QStringLiteral("VOXTAL"), text);
    return false;
}

} // namespace

int RunDialer(int argc, char* argv[], const DialerInstallation& installation)
{
    if (answeredOnTheTerminal(argc, argv))
        return 0;

    // Fontconfig reads its configuration and font caches while Qt reaches the window system,
    // instead of when the window's first text is measured; Qt's own FcInit() then finds
    // them loaded.
    std::thread fontSetup([] { FcInit(); });
    QApplication app(argc, argv);
    fontSetup.join();
    QApplication::setApplicationName(QStringLiteral("VOXTAL"));
    QApplication::setApplicationVersion(kProgramVersion);
    // Lets the desktop show the menu entry's name and icon for the windows.
    if (!installation.desktopId.isEmpty())
        QGuiApplication::setDesktopFileName(installation.desktopId);
    QApplication::setWindowIcon(ProgramIcon());
    QApplication::setQuitOnLastWindowClosed(false); // the main window's exit ends the program

    CommandLine line;
    // An unknown option ends the program here, and so does --help-all once the window
    // system's own options are known.
    line.parser.process(app);
    if (line.parser.positionalArguments().size() > 1)
        return commandLineError(QStringLiteral("Only one link can be dialed at a time."));

    StandardMessageBoxes messages;
    SingleInstance instance;
    // A tel: link the desktop passes on, for the dialer already running or for this one.
    const QString handOverText = line.parser.positionalArguments().value(0);
    if (!StartAsFirstInstance(instance, messages, handOverText))
        return 0;
    const bool installed = !installation.installedFiles.isEmpty();
    if (!enterWorkingDirectory(line.parser.value(line.directory), installed, messages))
        return 1;
    // Read while the window is built; a large list is then ready when the window wants it.
    PhoneListReadAhead phoneList;
    // The help and read-me where they were installed, else only in the working directory.
    const ProgramFiles files = installed ? ProgramFiles(QDir(QCoreApplication::applicationDirPath())
                                                            .filePath(installation.installedFiles))
                                         : ProgramFiles();

    SystemClock clock;
    LinuxSystemQueries system;
    HelpWindowEngine help(messages, files);
    SystemPrinterTarget printer;
    PortsFileDeviceMap ports;
    StandardFileChooser fileChooser;
    Services services;
    services.files = files;
    services.messages = &messages;
    services.clock = &clock;
    services.help = &help;
    services.system = &system;
    services.printer = &printer;
    services.ports = &ports;
    services.fileChooser = &fileChooser;
    Session session(services);
    DialerWindow window(session);
    // The system's request to end (a logout, `kill`) ends the run as Exit does. A box or
    // dialog open then would hold the window's close until answered, and the code after it
    // may show another: they are answered now and for as long as the run lasts.
    TerminationSignal termination;
    bool ending = false;
    QTimer answering;
    answering.setInterval(50);
    QObject::connect(&answering, &QTimer::timeout, &AnswerWaitingDialogs);
    QObject::connect(&termination, &TerminationSignal::received, &window, [&] {
        ending = true;
        answering.start();
        AnswerWaitingDialogs();
        window.close();
    });
    window.start(&phoneList);
    if (ending)
        return 0;
    window.show();
    // Without a listener the dialer still runs: a second start with a link finds no taker
    // and says the dialer is already running.
    if (!window.listenForTelLinks(instance.handOverSocketPath()))
        std::fprintf(stderr, "%s: cannot listen for the tel: links of other starts\n",
                     qPrintable(programName()));
    // The link this start was given, once the window is up.
    if (!handOverText.isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, handOverText] { window.takeTelLink(handOverText); },
            Qt::QueuedConnection);
    return app.exec();
}

} // namespace vox
