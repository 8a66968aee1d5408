#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vox {

class SystemQueries;

// The About window: the program's icon, name and version, and the operating mode, free
// memory and co-processor of the machine, taken anew every time the window is activated.
// Modeless; the opener keeps one and brings it to the front when it is open.
class AboutWindow final : public QDialog
{
    Q_OBJECT

public:
    explicit AboutWindow(const SystemQueries& system, QWidget* parent = nullptr);

    // LblMem: mode, "Memory:", "Math Co-Processor:"; LblFree beside it: an empty line, the
    // kilobytes free, "Present" or "None".
    void showSystemInfo();

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();

    const SystemQueries& m_system;
    QLabel* m_icon = nullptr;
    QLabel* m_programName = nullptr;
    QPushButton* m_okButton = nullptr;
    QLabel* m_systemLabels = nullptr;
    QLabel* m_systemValues = nullptr;
};

} // namespace vox
