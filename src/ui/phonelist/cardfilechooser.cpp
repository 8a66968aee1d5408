#include "ui/phonelist/cardfilechooser.h"

#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fileutil.h"
#include "common/messages.h"
#include "common/programicon.h"
#include "common/twips.h"
#include "data/cardfile.h"
#include "ui/help/helpcontexts.h"
#include "ui/phonelist/listsource.h"
#include "ui/session/dialerwindowlink.h"
#include "ui/session/session.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace vox {
namespace {

const QColor kNoPathColour(255, 255, 255);
const QColor kPathColour(255, 255, 128);

QLabel* makeCaption(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// The drive list's entries, sorted, each once: the root paths of the mounted volumes, of
// the volume the chooser opens on, and always the file system's root, which a chroot or a
// container may leave out of its mount table.
QStringList driveRoots(QStringList mountedRoots, const QString& currentRoot)
{
    mountedRoots.append(QDir::rootPath());
    mountedRoots.append(currentRoot);
    mountedRoots.sort();
    mountedRoots.removeDuplicates();
    return mountedRoots;
}

} // namespace

CardfileChooser::CardfileChooser(Session& session, DialerWindowLink& dialer, QWidget* parent,
                                 const QString& startDirectory)
    : QDialog(parent), m_session(session), m_dialer(dialer),
      m_listSourceAsOpened(session.settings())
{
    setObjectName(QStringLiteral("CardfileChooser"));
    setWindowTitle(QStringLiteral("Select Cardfile"));
    SetHelpContextId(this, kHelpCardfile);
    setWindowIcon(ProgramIcon());
    setModal(true);
    SetBackground(this, kFormGrey);

    buildControls();
    PlaceFixedWindowTwips(this, 1140, 1485, 7320, 4020);

    const QString start = startDirectory.isEmpty() ? WindowsDirectory() : startDirectory;
    fillDrives(start);
    setDirectoryPath(start);
    m_cancelButton->setFocus();
}

void CardfileChooser::buildControls()
{
    PlaceTwips(makeCaption(this, "Label2", QStringLiteral("Selected Cardfile ")), 480, 360, 2175,
               195);

    m_pathLabel = new QLabel(this);
    m_pathLabel->setObjectName(QStringLiteral("Label1"));
    m_pathLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pathLabel->setLineWidth(1);
    QFont pathFont = m_pathLabel->font();
    pathFont.setPointSizeF(9.75);
    m_pathLabel->setFont(pathFont);
    SetBackground(m_pathLabel, kNoPathColour);
    PlaceTwips(m_pathLabel, 240, 720, 2655, 270);

    auto* filesCaption = makeCaption(this, "Label5", QStringLiteral("Cardfile Files"));
    PlaceTwips(filesCaption, 600, 1080, 2055, 195);
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files | QDir::NoDotAndDotDot); // letter case ignored
    m_files->setNameFilters({QStringLiteral("*.crd")});
    m_files->setNameFilterDisables(false);
    m_fileList = new QListView(this);
    m_fileList->setObjectName(QStringLiteral("FileSel"));
    m_fileList->setAccessibleName(QStringLiteral("Cardfile files"));
    m_fileList->setModel(m_files);
    m_fileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlaceTwips(m_fileList, 240, 1440, 2655, 1395);
    filesCaption->setBuddy(m_fileList);

    auto* directoriesCaption = makeCaption(this, "Label3", QStringLiteral("Directories"));
    PlaceTwips(directoriesCaption, 3240, 1080, 2415, 195);
    m_directories = new QFileSystemModel(this);
    m_directories->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_directories->setRootPath(QDir::rootPath());
    m_directoryList = new QTreeView(this);
    m_directoryList->setObjectName(QStringLiteral("DirSeL"));
    m_directoryList->setAccessibleName(QStringLiteral("Directories"));
    m_directoryList->setModel(m_directories);
    for (int column = 1; column < m_directories->columnCount(); ++column)
        m_directoryList->hideColumn(column);
    m_directoryList->setHeaderHidden(true);
    m_directoryList->setIndentation(TwipsToPixelsX(150));
    m_directoryList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_directoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // long names are elided
    PlaceTwips(m_directoryList, 3120, 1440, 2800, 1380);
    directoriesCaption->setBuddy(m_directoryList);

    auto* drivesCaption = makeCaption(this, "Label4", QStringLiteral("Drives"));
    PlaceTwips(drivesCaption, 3240, 2880, 2535, 195);
    m_driveList = new QComboBox(this);
    m_driveList->setObjectName(QStringLiteral("DriveSel"));
    m_driveList->setAccessibleName(QStringLiteral("Drives"));
    PlaceTwips(m_driveList, 3120, 3240, 2800, 315);
    drivesCaption->setBuddy(m_driveList);

    m_okButton = AddButton(this, "CmndOK", QStringLiteral("OK"), 6120, 360, 900, 495);
    m_okButton->setEnabled(false);
    m_cancelButton = AddButton(this, "CmndCancel", QStringLiteral("Cancel"), 6120, 960, 900, 495);

    setTabOrder(m_cancelButton, m_fileList);
    setTabOrder(m_fileList, m_okButton);
    setTabOrder(m_okButton, m_directoryList);
    setTabOrder(m_directoryList, m_driveList);

    // A click or the arrow keys select a file; moving the focus into the list does not.
    m_fileList->installEventFilter(this);
    connect(m_fileList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = m_fileList->selectionModel()->selectedIndexes();
        if (!selected.isEmpty())
            chooseFile(m_files->fileName(selected.first()));
    });
    connect(m_directoryList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { openDirectory(current); });
    connect(m_directories, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (m_directoryPath.startsWith(path))
            showCurrentDirectory();
    });
    connect(m_okButton, &QPushButton::clicked, this, &CardfileChooser::importChosenCardfile);
    connect(m_cancelButton, &QPushButton::clicked, this, &CardfileChooser::reject);
}

// The first arrow key in the file list reached with Tab selects the file it shows as
// current, which is then the one clicked.
bool CardfileChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_fileList && event->type() == QEvent::KeyPress &&
        SelectCurrentOnArrow(m_fileList, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

// The drives are the mounted volumes, shown by their root paths.
void CardfileChooser::fillDrives(const QString& currentDirectory)
{
    QStringList mounted;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir())
            mounted.append(volume.rootPath());
    }
    // Every folder lies on "/" at least, where the mount table knows of no volume for it.
    QString current = QStorageInfo(currentDirectory).rootPath();
    if (current.isEmpty())
        current = QDir::rootPath();
    const QStringList roots = driveRoots(mounted, current);

    m_driveList->addItems(roots);
    m_driveList->setCurrentIndex(int(roots.indexOf(current)));
    connect(m_driveList, &QComboBox::currentIndexChanged, this, &CardfileChooser::openDrive);
}

void CardfileChooser::openDrive(int index)
{
    if (index >= 0)
        setDirectoryPath(m_driveList->itemText(index));
}

void CardfileChooser::openDirectory(const QModelIndex& index)
{
    if (index.isValid())
        setDirectoryPath(m_directories->filePath(index));
}

// The directory list stands on `path` and the file list follows it.
void CardfileChooser::setDirectoryPath(const QString& path)
{
    const QString directory = QDir::cleanPath(QDir(path).absolutePath());
    if (directory == m_directoryPath)
        return;
    m_directoryPath = directory;

    const QModelIndex shown = m_directories->index(directory);
    if (m_directoryList->currentIndex() != shown)
        m_directoryList->setCurrentIndex(shown);
    m_directoryList->expand(shown);
    showCurrentDirectory();

    m_fileList->setRootIndex(m_files->setRootPath(directory));
}

// The directory model reads folders in the background: the current directory comes into
// view once the folders above it are read.
void CardfileChooser::showCurrentDirectory()
{
    m_directoryList->scrollTo(m_directoryList->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void CardfileChooser::chooseFile(const QString& fileName)
{
    QString directory = m_directoryPath;
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    m_chosenName = fileName;
    m_chosenPath = directory + fileName;
    // The settings follow every click, and Cancel leaves them so: the next settings save
    // remembers the file last clicked.
    Settings& settings = m_session.settings();
    settings.CardfileName = m_chosenName;
    settings.CardfilePath = m_chosenPath;
    showSelectedPath(m_chosenPath);
}

void CardfileChooser::showSelectedPath(const QString& path)
{
    m_pathLabel->setText(QDir::toNativeSeparators(path));
    m_pathLabel->setToolTip(m_pathLabel->text());
    // A path too long for the box shows its end, where the file's name is.
    const bool fits = m_pathLabel->fontMetrics().horizontalAdvance(m_pathLabel->text()) <=
                      m_pathLabel->contentsRect().width();
    m_pathLabel->setAlignment((fits ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    SetBackground(m_pathLabel, kPathColour);
    m_okButton->setEnabled(true);
}

void CardfileChooser::importChosenCardfile()
{
    const CardfileImportResult imported =
        ImportCardfileIntoList(m_session, m_dialer, m_chosenPath, this);
    if (!imported.importOk || !imported.fileResult) {
        keepListSourceAsOpened();
        // After a failed write the old list is shown again; the user may choose anew.
        if (imported.importOk)
            m_dialer.showEntryCount();
        return;
    }

    Settings& settings = m_session.settings();
    settings.ListSource = kListSourceCardfile;
    settings.CardfilePath = m_chosenPath;
    settings.CardfileName = m_chosenName;
    m_session.saveSettings(this);
    m_dialer.showListSource();
    m_dialer.showEntryCount();
    accept();
}

// A file that was not imported must not reach the settings: a later save (of the dial
// prefix, say) would switch the next start to a Cardfile the phone list never came from.
void CardfileChooser::keepListSourceAsOpened()
{
    Settings& settings = m_session.settings();
    settings.ListSource = m_listSourceAsOpened.ListSource;
    settings.CardfilePath = m_listSourceAsOpened.CardfilePath;
    settings.CardfileName = m_listSourceAsOpened.CardfileName;
}

} // namespace vox
