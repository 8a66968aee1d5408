#pragma once

#include <QMainWindow>

namespace vox {

class Session;

class FrmMain final : public QMainWindow
{
    Q_OBJECT

public:
    explicit FrmMain(Session& session, QWidget* parent = nullptr);

private:
    Session& m_session;
};

} // namespace vox
