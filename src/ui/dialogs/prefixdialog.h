#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vox {

class DialerWindowLink;
class Session;

inline const QString kPrefixCue =
    QStringLiteral("Enter dial prefix for special long distance access.");
inline constexpr int kDialPrefixLength = 6;

// The dial prefix dialog: up to six digits dialed, with a dash, in front of long numbers.
// Save stores the prefix and saves the settings; Done (or closing) leaves it as it was.
// Created at each opening, modal.
class PrefixDialog final : public QDialog
{
    Q_OBJECT

public:
    PrefixDialog(Session& session, DialerWindowLink& dialer, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void savePrefix();

    Session& m_session;
    DialerWindowLink& m_dialer;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_prefixBox = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_doneButton = nullptr;
};

} // namespace vox
