#include "install/installerwindow.h"

#include "common/border3d.h"
#include "common/controls.h"
#include "common/copyprogress.h"
#include "common/filecopy.h"
#include "common/messages.h"
#include "common/programend.h"
#include "common/twips.h"
#include "install/installlook.h"
#include "install/installsession.h"
#include "install/programmanager.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <optional>

namespace vox::install {
namespace {

#ifdef Q_OS_WIN
constexpr QChar kSeparator = u'\\';
#else
constexpr QChar kSeparator = u'/';
#endif

// The made directory as the system found it. After a link, ".." is the parent of the
// directory the link points to, where Qt's absolute paths take it lexically to the folder
// the link stands in: the files would go to one directory and the program's path name
// another. The part up to the last ".." is the system's resolution; links after it stay.
QString systemsPath(const QString& dir)
{
    // Qt's absolute paths are already clean, so the working directory is put in front here.
    const QString absolute =
        QDir::isAbsolutePath(dir) ? dir : QDir::currentPath() + kSeparator + dir;
    const QStringList parts = QDir::fromNativeSeparators(absolute).split(u'/');
    const qsizetype lastUp = parts.lastIndexOf(QStringLiteral(".."));
    if (lastUp < 0)
        return dir;
    const QString resolved = QFileInfo(parts.first(lastUp + 1).join(u'/')).canonicalFilePath();
    if (resolved.isEmpty())
        return dir;
    return QDir::toNativeSeparators((QStringList{resolved} + parts.sliced(lastUp + 1)).join(u'/'));
}

} // namespace

InstallerWindow::InstallerWindow(InstallSession& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("InstallerWindow"));
    SetUpInstallWindow(this, m_session.values());
    buildControls();
    setFixedSize(WindowClientSize(*this, 6885, 3600));
    m_programCopier = new FileCopier(m_progress, m_session.messages(), m_session.end(), this);
    connect(m_programCopier, &FileCopier::finished, this, &InstallerWindow::programCopied);
}

QString InstallerWindow::defaultInstallDir(const QString& baseFileName)
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\") + baseFileName;
#else
    return QDir::homePath() + kSeparator + baseFileName;
#endif
}

QString InstallerWindow::withTrailingSeparator(const QString& dir)
{
    return dir.endsWith(kSeparator) ? dir : dir + kSeparator;
}

// The default shows the home directory spelt out, but users type "~/..." as a shell lets
// them; "~name" is left alone, as nobody's home is looked up.
QString InstallerWindow::typedInstallDir(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    if (typed == u'~')
        return QDir::homePath();
    if (typed.size() > 1 && typed.at(0) == u'~' && typed.at(1) == kSeparator)
        return QDir::homePath() + typed.mid(1);
    return typed;
}

void InstallerWindow::buildControls()
{
    const InstallValues& values = m_session.values();

    m_prompt = AddLabel(this, QStringLiteral("Label1"),
                        QStringLiteral("If you want to install ") + values.ProductName +
                            QStringLiteral(" in a different directory, type the name of the "
                                           "directory."),
                        1320, 480, 4500, 495);
    m_prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_prompt->setWordWrap(true);
    SetTextColour(m_prompt, kCaptionBlue);

    m_directoryLabel = AddLabel(this, QStringLiteral("Label2"), QStringLiteral("Install to:"), 720,
                                1200, 1215, 300);
    m_directoryLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    SetTextColour(m_directoryLabel, kCaptionBlue);

    m_directoryBox = new QLineEdit(defaultInstallDir(values.BaseFileName), this);
    m_directoryBox->setObjectName(QStringLiteral("Text1"));
    m_directoryBox->setAccessibleName(QStringLiteral("Installation directory"));
    m_directoryBox->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; color: black; border: 1px solid black; "
                       "padding: 0 2px; }"));
    PlaceTwips(m_directoryBox, 2160, 1200, 2715, 300);
    m_directoryLabel->setBuddy(m_directoryBox);

    m_progress = AddLabel(this, QStringLiteral("LblProg"), QString(), 2160, 1680, 2775, 375);
    m_progress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(m_progress, kProgressWhite);

    m_continueButton =
        AddButton(this, "CmndContinue", QStringLiteral("&Continue"), 2040, 2400, 1215, 495);

    m_exitButton = AddButton(this, "CmndExit", QStringLiteral("E&xit"), 3600, 2400, 1215, 500);

    setTabOrder(m_directoryBox, m_continueButton);
    setTabOrder(m_continueButton, m_exitButton);
    m_directoryBox->setFocus();

    connect(m_continueButton, &QPushButton::clicked, this, &InstallerWindow::startInstallation);
    connect(m_exitButton, &QPushButton::clicked, this, &InstallerWindow::exitWithoutInstalling);
}

void InstallerWindow::exitWithoutInstalling()
{
    const InstallValues& values = m_session.values();
    m_session.messages().show(this, MessageStyle::Information, values.ProductName,
                              QStringLiteral("Program not installed."));
    close();
}

// Copies the read-me text, the help file and the icon, then starts the program's copy. The
// program file comes last, so an installed program means the files beside it are in place
// too.
void InstallerWindow::startInstallation()
{
    if (m_installing || !makeInstallDir())
        return;
    setInstalling(true);
    if (const FileResult failure = copyWholeFiles(); !failure) {
        finishInstallation(Outcome::Failed, failure);
        return;
    }
    const QString program = m_session.values().BaseFileName + QStringLiteral(".ex_");
    m_programCopier->CopyFileWithProgress(program, installedProgram(), CopyMode::Executable);
}

// The typed directory, made with its missing parents, becomes the run's InstallDir. Without
// a blank check an empty name would install into the root directory.
bool InstallerWindow::makeInstallDir()
{
    const QString dir = typedInstallDir(m_directoryBox->text());
    if (dir.isEmpty()) {
        refuseInstallDir(MessageStyle::Exclamation,
                         QStringLiteral("Type the name of the directory to install %1 in.")
                             .arg(m_session.values().ProductName));
        return false;
    }
    if (const FileResult made = MakeDirectories(dir); !made) {
        refuseInstallDir(MessageStyle::Stop, InstallFailureText(made));
        return false;
    }
    m_session.values().InstallDir = withTrailingSeparator(systemsPath(dir));
    return true;
}

// Nothing has been installed yet, so the user may type another directory.
void InstallerWindow::refuseInstallDir(MessageStyle style, const QString& text)
{
    m_session.messages().show(this, style, m_session.values().ProductName, text);
    m_directoryBox->setFocus();
    m_directoryBox->selectAll();
}

FileResult InstallerWindow::copyWholeFiles()
{
    const InstallValues& values = m_session.values();
    const QString base = values.BaseFileName;
    for (const QString& name : {base + QStringLiteral(".txt"), base + QStringLiteral(".hlp"),
                                base + QStringLiteral(".png")}) {
        if (const FileResult copied = CopyFileInBlocks(name, values.InstallDir + name); !copied)
            return copied;
    }
    return FileResult::success();
}

void InstallerWindow::programCopied(bool copied)
{
    if (!copied) { // reported by the copy, and the installer is ending
        finishInstallation(Outcome::Ending);
        return;
    }
    const FileResult failure = addProgramItem();
    finishInstallation(failure ? Outcome::Installed : Outcome::NoMenuItem, failure);
}

// The menu item must name the program wherever the installer was started from.
QString InstallerWindow::installedProgram() const
{
    const InstallValues& values = m_session.values();
    return QFileInfo(values.InstallDir + values.BaseFileName + QStringLiteral(".exe"))
        .absoluteFilePath();
}

FileResult InstallerWindow::addProgramItem()
{
    InstallValues& values = m_session.values();
    ProgramManager shell(m_session.shell(), values);
    if (const FileResult created = shell.DdeCreateGroup(values.GroupName); !created)
        return created;
    const FileResult added = shell.DdeAddItem(installedProgram(), values.ProductName);
    shell.RestoreProgramManager();
    return added;
}

void InstallerWindow::finishInstallation(Outcome outcome, const FileResult& failure)
{
    setInstalling(false);
    reportOutcome(outcome, failure);
}

void InstallerWindow::reportOutcome(Outcome outcome, const FileResult& failure)
{
    MessageBoxes& messages = m_session.messages();
    const QString& product = m_session.values().ProductName;
    switch (outcome) {
    case Outcome::Installed:
        messages.show(this, MessageStyle::Information, product,
                      QStringLiteral(" Installation complete."));
        close();
        break;
    case Outcome::Failed:
        // Files copied before the failure stay in place.
        messages.show(this, MessageStyle::Stop, product, InstallFailureText(failure));
        endInstaller(1);
        break;
    case Outcome::NoMenuItem:
        messages.show(this, MessageStyle::Stop, product,
                      InstallFailureText(failure) +
                          QStringLiteral("\n\n%1 is installed as %2, but the menu has no item "
                                         "for it.")
                              .arg(product, QDir::toNativeSeparators(installedProgram())));
        endInstaller(1);
        break;
    case Outcome::Ending:
        // The copy reported its failure and the program is ending.
        break;
    }
}

void InstallerWindow::endInstaller(int exitCode)
{
    m_session.end().endProgram(exitCode);
    close();
}

// While the program file is copied the window handles events: a second start or an early
// end of the installer would leave a damaged program file, so both are shut off.
void InstallerWindow::setInstalling(bool installing)
{
    m_installing = installing;
    if (installing)
        m_busy.emplace();
    else
        m_busy.reset();
    m_continueButton->setEnabled(!installing);
    m_exitButton->setEnabled(!installing);
    m_directoryBox->setReadOnly(installing);
}

void InstallerWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    DrawBorder3D(painter, m_directoryBox, BorderStyle::Sunken, 1);
}

void InstallerWindow::closeEvent(QCloseEvent* event)
{
    if (m_installing) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace vox::install
