#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vox {

class DialerWindowLink;
class Session;

inline const QString kComPortCue =
    QStringLiteral("Select COM port and click SELECT, click DONE when finished.");
inline const QString kPortOkLine = QString(42, u' ') + QStringLiteral("PORT OK");

// The COM port dialog: four option buttons choose the modem's port, Select opens it at
// once and Done saves the settings. Modal, without a system menu: Done is the only way out.
//
// Its state (the option selected, the lines written on its surface) exists from its first
// need to Done, and the first need may be the opening of the port at start-up, before it
// is ever shown: ComPortSetup keeps it.
class ComPortDialog final : public QDialog
{
    Q_OBJECT

public:
    ComPortDialog(Session& session, DialerWindowLink& dialer, QWidget* parent);

    // Opens the port of the first selected option button (COM1 to COM4), which becomes
    // `CommPort`; with none selected `CommPort` stays. Re-opening the open port does
    // nothing; a failure shows "INCORRECT PORT" and leaves no port open; a success writes
    // a "PORT OK" line on the dialog.
    void OpenCommPort();

    // The lines written on the surface so far, top to bottom. They stay for the life of
    // the state and are painted whenever the dialog is.
    const QStringList& surfaceLines() const { return m_surfaceLines; }

    // Escape and the window manager's close do nothing.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void selectConfiguredPort();
    void choosePort(int port, bool checked);
    void saveAndClose();
    void writeLine(const QString& text);

    Session& m_session;
    DialerWindowLink& m_dialer;
    QGroupBox* m_deviceFrame = nullptr;
    std::array<QRadioButton*, 4> m_portOptions{};
    QPushButton* m_selectButton = nullptr;
    QPushButton* m_doneButton = nullptr;
    QStringList m_surfaceLines;
};

} // namespace vox
