#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vox::install {

class InstallerWindow;
class InstallSession;

// The group chooser: the shell's groups, the one chosen, Continue to the install window and
// Exit. Closing it ends the installer.
class GroupChooser final : public QWidget
{
    Q_OBJECT

public:
    explicit GroupChooser(InstallSession& session, QWidget* parent = nullptr);
    ~GroupChooser() override;

    // The install window once Continue has opened it, or null.
    InstallerWindow* installWindow() const { return m_installWindow.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void fillGroupList();
    void showChosenGroup();
    void openInstallWindow();

    InstallSession& m_session;
    QLabel* m_heading = nullptr;
    QListWidget* m_groupList = nullptr;
    QLabel* m_chosenGroupHeading = nullptr;
    QLabel* m_chosenGroup = nullptr;
    QLineEdit* m_groupListReply = nullptr;
    QPushButton* m_continueButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    std::unique_ptr<InstallerWindow> m_installWindow;
};

} // namespace vox::install
