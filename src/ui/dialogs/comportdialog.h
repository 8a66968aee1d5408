#pragma once

#include "ui/dialogs/comportstate.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vox {

class DialerWindowLink;
class Session;

inline const QString kComPortCue =
    QStringLiteral("Select COM port and click SELECT, click DONE when finished.");

// The COM port dialog, a view of the port's state: four option buttons choose the modem's
// port, Select opens it at once (writing a line on the surface when it opened) and Done
// saves the settings. Modal, without a system menu: Done is the only way out.
class ComPortDialog final : public QDialog
{
    Q_OBJECT

public:
    ComPortDialog(ComPortState& state, Session& session, DialerWindowLink& dialer, QWidget* parent);

    // Escape and the window manager's close do nothing.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void choosePort(int port, bool checked);
    void openSelectedPort();
    void saveAndClose();

    ComPortState& m_state;
    Session& m_session;
    DialerWindowLink& m_dialer;
    QGroupBox* m_deviceFrame = nullptr;
    std::array<QRadioButton*, ComPortState::kPortCount> m_portOptions{};
    QPushButton* m_selectButton = nullptr;
    QPushButton* m_doneButton = nullptr;
};

// Setup > Com Port: the dialog over `parent` until Done, after which what it showed is
// discarded.
void ShowComPortDialog(ComPortState& state, Session& session, DialerWindowLink& dialer,
                       QWidget* parent);

} // namespace vox
