#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vox {

class CallLogModel;
class CueTracker;
class LogLinesView;
class Session;

// The call log editor: every call of "PHONE.LOG" as a line of a list with extended
// selection. Mark toggles the X of each selected line and Delete removes the selected
// lines; each rewrites the file at once, keeping calls saved since the list was loaded
// after its lines. Nothing happens while no line is selected.
class CallLogEditor final : public QWidget
{
    Q_OBJECT

public:
    explicit CallLogEditor(Session& session, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void load();
    void markSelectedLines();
    void deleteSelectedLines();
    bool hasChosenLines() const;

    Session& m_session;
    CallLogModel* m_model = nullptr;
    CueTracker* m_cues = nullptr;
    LogLinesView* m_logLines = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_markButton = nullptr;
    QPushButton* m_doneButton = nullptr;
    QLabel* m_cueLine = nullptr;
};

} // namespace vox
