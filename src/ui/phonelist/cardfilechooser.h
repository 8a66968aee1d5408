#pragma once

#include "data/settings.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

namespace vox {

class DialerWindowLink;
class Session;

// The Cardfile chooser: a drive list, a directory list and a list of the directory's
// "*.crd" files (any letter case). A click on a file makes it the settings' Cardfile and
// enables OK; OK imports it into the phone list, saves the settings, switches the main
// window to the Cardfile source and closes. A refused file leaves the chooser open and the
// list source, in memory and on disk, as it was when the chooser opened. Modal.
class CardfileChooser final : public QDialog
{
    Q_OBJECT

public:
    // Opens in `startDirectory`, or in the Windows directory when it is empty.
    CardfileChooser(Session& session, DialerWindowLink& dialer, QWidget* parent = nullptr,
                    const QString& startDirectory = QString());

    // The directory the directory list stands on, which the file list shows.
    QString directoryPath() const { return m_directoryPath; }
    void setDirectoryPath(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillDrives(const QString& currentDirectory);
    void openDrive(int index);
    void openDirectory(const QModelIndex& index);
    void showCurrentDirectory();
    void chooseFile(const QString& fileName);
    void showSelectedPath(const QString& path);
    void importChosenCardfile();
    void keepListSourceAsOpened();

    Session& m_session;
    DialerWindowLink& m_dialer;
    QString m_directoryPath;
    QString m_chosenPath;
    QString m_chosenName;
    const Settings m_listSourceAsOpened; // ListSource, CardfilePath, CardfileName
    QFileSystemModel* m_directories = nullptr;
    QFileSystemModel* m_files = nullptr;
    QLabel* m_pathLabel = nullptr;
    QListView* m_fileList = nullptr;
    QTreeView* m_directoryList = nullptr;
    QComboBox* m_driveList = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace vox
