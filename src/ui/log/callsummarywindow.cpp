#include "ui/log/callsummarywindow.h"
#include "ui/help/helpcontexts.h"

#include "common/busycursor.h"
#include "common/colours.h"
#include "common/controlprops.h"
#include "common/messages.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/calllog.h"
#include "print/systemprintertarget.h"
#include "ui/log/callsummarymodel.h"
#include "ui/log/logwindowparts.h"
#include "ui/log/monthchart.h"
#include "ui/session/exportfile.h"
#include "ui/session/session.h"

#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vox {
namespace {

constexpr int kWindowWidth = 12600; // twips
constexpr int kWindowHeight = 7200;

// A result box of the log viewer's kind: white, a single border, the figure centred.
QLabel* resultBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QLabel(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(LogHeadingFont());
    box->setAlignment(Qt::AlignCenter);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setMinimumWidth(TwipsToPixelsX(1400));
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(colours);
    box->setAutoFillBackground(true);
    // Read as "Calls: 12", not as a bare figure.
    box->setAccessibleDescription(caption);
    return box;
}

QLabel* heading(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setFont(LogHeadingFont());
    label->setBuddy(buddy);
    return label;
}

void styleTable(QTableView* table, bool smallLogFont)
{
    table->setFont(LogLineFont(smallLogFont));
    QPalette palette = table->palette();
    palette.setColor(QPalette::Base, kFormGrey);
    palette.setColor(QPalette::Text, Qt::black);
    table->setPalette(palette);
    table->setFrameStyle(QFrame::Box | QFrame::Plain);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setFont(LogHeadingFont());
    table->horizontalHeader()->setStretchLastSection(true);
    const int character = table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    table->setColumnWidth(CallSummaryModel::KeyColumn, character * (kCallNameWidth + 2));
    table->setColumnWidth(CallSummaryModel::CallsColumn, character * 9);
}

} // namespace

CallSummaryWindow::CallSummaryWindow(Session& session, FileChooser& files, CallSummary summary,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_files(files), m_summary(std::move(summary))
{
    setObjectName(QStringLiteral("CallSummary"));
    SetWindowAccessibleRole(this);
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpLogWindow(this, kSummaryTitle);
    resize(TwipsSize(kWindowWidth, kWindowHeight));
    SetHelpContextId(this, kHelpCallSummary);
    buildControls();
}

CallSummaryWindow::~CallSummaryWindow() = default;

void CallSummaryWindow::buildControls()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_tabs->setFont(LogHeadingFont());
    m_tabs->addTab(addTable(SummaryGrouping::ByName, m_summary.byName, m_summary.byNameKeys),
                   QStringLiteral("By &Name"));
    m_tabs->addTab(addTable(SummaryGrouping::ByMonth, m_summary.byMonth, {}),
                   QStringLiteral("By &Month"));
    m_chart = MakeMonthChart(m_summary.byMonth, this);

    auto* tablesAndChart = new QHBoxLayout;
    tablesAndChart->addWidget(m_tabs, 5);
    tablesAndChart->addWidget(m_chart, 6);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildTotals());
    bottom->addStretch(1);
    bottom->addWidget(buildButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tablesAndChart, 1);
    layout->addLayout(bottom);
}

QTableView* CallSummaryWindow::addTable(SummaryGrouping grouping,
                                        const QList<CallGroupTotal>& groups,
                                        const QList<QString>& nameKeys)
{
    auto* model = new CallSummaryModel(grouping, groups, nameKeys, this);
    m_models.append(model);

    const bool byName = grouping == SummaryGrouping::ByName;
    auto* table = new QTableView(m_tabs);
    table->setObjectName(byName ? QStringLiteral("NameTable") : QStringLiteral("MonthTable"));
    table->setAccessibleName(byName ? QStringLiteral("Calls by name")
                                    : QStringLiteral("Calls by month"));
    table->setModel(model);
    styleTable(table, m_session.run().SmallLogFont);
    // In the order the summary gives, which is by name, or by month oldest first. The header
    // is set to it first: turning sorting on sorts by the header's own choice, by the first
    // column downwards, which on a large summary took longer than the rest of the window.
    table->horizontalHeader()->setSortIndicator(CallSummaryModel::KeyColumn, Qt::AscendingOrder);
    table->setSortingEnabled(true);
    return table;
}

QWidget* CallSummaryWindow::buildTotals()
{
    auto* totals = new QWidget(this);
    m_calls = resultBox(totals, "LblCalls", QStringLiteral("Calls"));
    m_calls->setText(QString::number(m_summary.calls));
    m_totalTime = resultBox(totals, "LblTotalTime", QStringLiteral("Total time"));
    m_totalTime->setText(CallSecondsText(m_summary.seconds));
    auto* layout = new QHBoxLayout(totals);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(totals, QStringLiteral("CALLS"), m_calls));
    layout->addWidget(m_calls);
    layout->addSpacing(TwipsToPixelsX(300));
    layout->addWidget(heading(totals, QStringLiteral("TOTAL TIME"), m_totalTime));
    layout->addWidget(m_totalTime);
    return totals;
}

QWidget* CallSummaryWindow::buildButtons()
{
    auto* buttons = new QWidget(this);
    m_print = AddLogButton(buttons, "CmndPrint", QStringLiteral("&Print"), 0, 0, 800, 500);
    m_export = AddLogButton(buttons, "CmndExport", QStringLiteral("E&xport"), 0, 0, 800, 500);
    m_done = AddLogButton(buttons, "CmndClose", QStringLiteral("&Done"), 0, 0, 800, 500);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {m_print, m_export, m_done}) {
        button->setFixedSize(TwipsSize(800, 500));
        SetHelpContextId(button, kHelpCallSummary);
        layout->addWidget(button);
    }
    connect(m_print, &QPushButton::clicked, this, &CallSummaryWindow::printTable);
    connect(m_export, &QPushButton::clicked, this, &CallSummaryWindow::exportTable);
    connect(m_done, &QPushButton::clicked, this, &QWidget::close);
    return buttons;
}

SummaryGrouping CallSummaryWindow::shownGrouping() const
{
    return m_tabs->currentIndex() == 0 ? SummaryGrouping::ByName : SummaryGrouping::ByMonth;
}

QList<CallGroupTotal> CallSummaryWindow::shownRows() const
{
    const CallSummaryModel* model = m_models[m_tabs->currentIndex()];
    QList<CallGroupTotal> rows;
    rows.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->group(row));
    return rows;
}

PrinterTarget& CallSummaryWindow::printer()
{
    if (PrinterTarget* shared = m_session.services().printer)
        return *shared;
    if (!m_ownPrinter)
        m_ownPrinter = std::make_unique<SystemPrinterTarget>();
    return *m_ownPrinter;
}

void CallSummaryWindow::printTable()
{
    PrintCallSummary(printer(), m_session.messages(), m_session.clock(), shownRows(),
                     shownGrouping(), m_summary, this);
}

void CallSummaryWindow::exportTable()
{
    const SummaryGrouping grouping = shownGrouping();
    const QString heading = SummaryKeyHeading(grouping);
    const QString path =
        ChooseExportFile(m_files, m_session.messages(), this,
                         {QStringLiteral("Export Call Summary"),
                          QStringLiteral("Calls by %1.csv").arg(heading.toLower()),
                          QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    FileResult written;
    {
        BusyCursor busy;
        written = ExportCallSummary(path, shownRows(), heading);
    }
    ShowFileError(m_session.messages(), this, written);
}

} // namespace vox
