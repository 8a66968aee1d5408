#pragma once

#include "data/callsummary.h"
#include "print/callsummaryprint.h"

#include <QList>
#include <QWidget>

#include <memory>

class QChartView;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vox {

class CallSummaryModel;
class FileChooser;
class PrinterTarget;
class Session;

// View > Call Summary and the viewer's Summary button: the calls the viewer counts, totalled
// by name and by month in two sortable tables, a bar chart of the months, and the count and
// total time of the whole log, which are the viewer's. Print prints the table shown and
// Export writes it as CSV, each in the order shown. Like the viewer it is a snapshot: the log
// is read once, for the window to be made.
class CallSummaryWindow final : public QWidget
{
    Q_OBJECT

public:
    // The window of a summary of the log (see CallSummaryOpener, which reads it).
    CallSummaryWindow(Session& session, FileChooser& files, CallSummary summary,
                      QWidget* parent = nullptr);
    ~CallSummaryWindow() override;

    const CallSummary& summary() const { return m_summary; }
    // The table shown, its rows in the order shown.
    SummaryGrouping shownGrouping() const;
    QList<CallGroupTotal> shownRows() const;

    void printTable();
    void exportTable();

private:
    void buildControls();
    QTableView* addTable(SummaryGrouping grouping, const QList<CallGroupTotal>& groups,
                         const QList<QString>& nameKeys);
    QWidget* buildTotals();
    QWidget* buildButtons();
    PrinterTarget& printer();

    Session& m_session;
    FileChooser& m_files;
    std::unique_ptr<PrinterTarget> m_ownPrinter; // when the session brings none
    CallSummary m_summary;
    QTabWidget* m_tabs = nullptr;
    QList<CallSummaryModel*> m_models; // by name, by month
    QChartView* m_chart = nullptr;
    QLabel* m_calls = nullptr;
    QLabel* m_totalTime = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_done = nullptr;
};

inline const QString kSummaryTitle = QStringLiteral("CALL SUMMARY");

} // namespace vox
