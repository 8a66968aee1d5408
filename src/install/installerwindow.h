#pragma once

#include "common/busycursor.h"
#include "common/fileresult.h"
#include "common/messages.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vox {
class FileCopier;
} // namespace vox

namespace vox::install {

class InstallSession;

// The install window: the target directory, then Continue copies the program files there
// and adds the program item to the chosen group; Exit installs nothing. A directory that
// cannot be one (nothing typed, or one that cannot be made) is refused and the window stays
// open; every other way out ends the installer, with status 1 when the installation failed.
// The program file is copied while the window's events go on; the window shows the copy's
// progress and cannot be closed until the installation has ended.
class InstallerWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit InstallerWindow(InstallSession& session, QWidget* parent = nullptr);

    // The default target: the home directory + "/VOXTAL" ("C:\VOXTAL" on Windows).
    static QString defaultInstallDir(const QString& baseFileName);
    // The directory with one separator at its end.
    static QString withTrailingSeparator(const QString& dir);
    // The directory as typed, a leading "~" or "~/" standing for the home directory; empty
    // when nothing but blanks was typed.
    static QString typedInstallDir(const QString& typed);

    // True from Continue until the installation has ended.
    bool isInstalling() const { return m_installing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Outcome
    {
        Installed,
        Failed,     // a file could not be copied
        NoMenuItem, // the files are in place, the menu item is missing
        Ending      // the program copy failed, reported and ending the installer
    };

    void buildControls();
    void startInstallation();
    void exitWithoutInstalling();
    bool makeInstallDir();
    void refuseInstallDir(MessageStyle style, const QString& text);
    FileResult copyWholeFiles();
    void programCopied(bool copied);
    FileResult addProgramItem();
    QString installedProgram() const;
    void finishInstallation(Outcome outcome, const FileResult& failure = {});
    void reportOutcome(Outcome outcome, const FileResult& failure);
    void endInstaller(int exitCode);
    void setInstalling(bool installing);

    InstallSession& m_session;
    QLabel* m_prompt = nullptr;
    QLabel* m_directoryLabel = nullptr;
    QLineEdit* m_directoryBox = nullptr;
    QLabel* m_progress = nullptr;
    QPushButton* m_continueButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    FileCopier* m_programCopier = nullptr;
    bool m_installing = false;
    std::optional<BusyCursor> m_busy; // while installing
};

} // namespace vox::install
