#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vox {

class ModemPort;
class SystemQueries;

// The About window: the program's icon, name and version, what the modem answered to the
// last "AT" check of its port, and the operating mode, free memory and co-processor of the
// machine, taken anew every time the window is activated. Modeless; the opener keeps one and
// brings it to the front when it is open.
class AboutWindow final : public QDialog
{
    Q_OBJECT

public:
    AboutWindow(const SystemQueries& system, const ModemPort& port, QWidget* parent = nullptr);

    // LblModem: ModemStatusText of the port's last check. LblMem: mode, "Memory:", "Math
    // Co-Processor:"; LblFree beside it: an empty line, the kilobytes free, "Present" or
    // "None".
    void showSystemInfo();

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();

    const SystemQueries& m_system;
    const ModemPort& m_port;
    QLabel* m_icon = nullptr;
    QLabel* m_programName = nullptr;
    QPushButton* m_okButton = nullptr;
    QLabel* m_modemStatus = nullptr;
    QLabel* m_systemLabels = nullptr;
    QLabel* m_systemValues = nullptr;
};

} // namespace vox
