#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace vox {

class CallLogModel;
class LogTextView;
class PrinterTarget;
class ResultLabel;
class Session;
struct CallTotals;

// The call log viewer: every call of "PHONE.LOG" as a line, and below them the count of the
// unmarked calls and their total time. It is a snapshot: the file is read once, when the
// window is made, and never written. Print prints the report and closes the viewer; Edit
// opens the editor (through `showEditor`) and closes it.
class CallLogViewer final : public QWidget
{
    Q_OBJECT

public:
    CallLogViewer(Session& session, std::function<void()> showEditor, QWidget* parent = nullptr);
    ~CallLogViewer() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void load();
    void showTotals(const CallTotals& totals);
    void editLog();
    void printLog();
    PrinterTarget& printer();

    Session& m_session;
    std::function<void()> m_showEditor;
    std::unique_ptr<PrinterTarget> m_ownPrinter; // when the session brings none
    CallLogModel* m_model = nullptr;
    LogTextView* m_logLines = nullptr;
    ResultLabel* m_callCount = nullptr; // the count of counted calls
    ResultLabel* m_totalTime = nullptr; // their total time
    QPushButton* m_editButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_doneButton = nullptr;
};

} // namespace vox
