#pragma once

#include "data/calltotals.h"

#include <QWidget>

#include <memory>

class QPushButton;

namespace vox {

class CallLogModel;
class LogTextView;
class PrinterTarget;
class ResultLabel;
class Session;

// The call log viewer: every call of "PHONE.LOG" as a line, and below them the count of the
// unmarked calls and their total time. It is a snapshot: the file is read once, when the
// window is made, and never written. Print prints the report with the total it shows and
// closes the viewer; Edit asks for the editor and closes the viewer; Summary asks for the
// call summary beside it.
class CallLogViewer final : public QWidget
{
    Q_OBJECT

public:
    explicit CallLogViewer(Session& session, QWidget* parent = nullptr);
    ~CallLogViewer() override;

signals:
    // Edit was pressed; the viewer closes after it.
    void editorRequested();
    // Summary was pressed; the viewer stays open.
    void summaryRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void load();
    void editLog();
    void printLog();
    PrinterTarget& printer();

    Session& m_session;
    CallTotals m_totals; // of the log as read, as the result labels show them
    std::unique_ptr<PrinterTarget> m_ownPrinter; // when the session brings none
    CallLogModel* m_model = nullptr;
    LogTextView* m_logLines = nullptr;
    ResultLabel* m_callCount = nullptr; // the count of counted calls
    ResultLabel* m_totalTime = nullptr; // their total time
    QPushButton* m_summaryButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_doneButton = nullptr;
};

} // namespace vox
