#include "ui/contacts/contactimportdialog.h"
#include "ui/help/helpcontexts.h"

#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/fonts.h"
#include "common/programicon.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "ui/contacts/importitemsmodel.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vox {
namespace {

constexpr int kDialogWidth = 11520; // twips
constexpr int kDialogHeight = 6600;

QString count(qsizetype n)
{
    return QLocale().toString(qlonglong(n));
}

// "1 number" / "3 numbers".
QString counted(qsizetype n, const QString& one, const QString& many)
{
    return count(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

QStringList passedOverTexts(const ContactImportPlan& plan)
{
    const VCardReadCounts& counts = plan.Counts;
    QStringList texts;
    if (!plan.fileResult.ok())
        texts << QStringLiteral("The file could not be read to its end (%1): this is what came "
                                "before.")
                     .arg(plan.fileResult.reason());
    if (counts.cutCards > 0)
        texts << QStringLiteral("%1 without an end: the file may be cut off.")
                     .arg(counted(counts.cutCards, QStringLiteral("card ends"),
                                  QStringLiteral("cards end")));
    if (counts.cardsOverLimit > 0)
        texts << QStringLiteral("Only the first %1 cards were read; %2 more were left out.")
                     .arg(count(kMaxContactsPerFile), count(counts.cardsOverLimit));
    if (counts.numbersOverLimit > 0)
        texts << QStringLiteral("%1 past the first %2 of a card were left out.")
                     .arg(counted(counts.numbersOverLimit, QStringLiteral("number"),
                                  QStringLiteral("numbers")),
                          count(kMaxPhonesPerCard));
    if (counts.overlongProperties > 0)
        texts << QStringLiteral("%1 longer than %2 KB could not be read.")
                     .arg(counted(counts.overlongProperties, QStringLiteral("name or number"),
                                  QStringLiteral("names or numbers")))
                     .arg(kMaxPropertyBytes / 1024);
    if (counts.otherAddresses > 0)
        texts << QStringLiteral("%1 for internet calls (such as sip:) cannot be dialed by a "
                                "modem and were left out.")
                     .arg(counted(counts.otherAddresses, QStringLiteral("address"),
                                  QStringLiteral("addresses")));
    if (counts.skippedLines > 0)
        texts << QStringLiteral("%1 of the cards could not be read and were passed over.")
                     .arg(counted(counts.skippedLines, QStringLiteral("line"),
                                  QStringLiteral("lines")));
    return texts;
}

} // namespace

QString ImportSummaryText(const ContactImportPlan& plan, const QString& fileName)
{
    QString text =
        QStringLiteral("%1 holds %2. %3 will be added to the phone list; %4 skipped.")
            .arg(fileName,
                 counted(plan.Counts.cards, QStringLiteral("card"), QStringLiteral("cards")),
                 counted(plan.Added.size(), QStringLiteral("entry"), QStringLiteral("entries")),
                 plan.Skipped.size() == 1 ? QStringLiteral("1 number is")
                                          : count(plan.Skipped.size()) + QStringLiteral(" are"));
    for (const QString& passedOver : passedOverTexts(plan))
        text += QLatin1Char('\n') + passedOver;
    return text;
}

ContactImportDialog::ContactImportDialog(ContactImportPlan plan, const QString& fileName,
                                         QWidget* parent)
    : QDialog(parent), m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("ContactImport"));
    setWindowTitle(QStringLiteral("IMPORT CONTACTS"));
    setWindowIcon(ProgramIcon());
    SetWindowAccessibleRole(this);
    SetBackground(this, kFormGrey);
    SetHelpContextId(this, kHelpContactImport);
    setFont(LayoutFont(QStringLiteral("MS Sans Serif"), 9.75));
    resize(TwipsSize(kDialogWidth, kDialogHeight));

    m_summary = new QLabel(ImportSummaryText(m_plan, fileName), this);
    m_summary->setObjectName(QStringLiteral("LblSummary"));
    m_summary->setWordWrap(true);
    m_summary->setTextFormat(Qt::PlainText);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    auto* added = new ImportItemsModel(ImportItemsModel::Kind::Added, m_plan.Added, this);
    auto* skipped = new ImportItemsModel(ImportItemsModel::Kind::Skipped, m_plan.Skipped, this);
    m_tabs->addTab(addTable("AddedList", QStringLiteral("Entries to add"), added),
                   QStringLiteral("&To add (%1)").arg(count(m_plan.Added.size())));
    m_tabs->addTab(addTable("SkippedList", QStringLiteral("Numbers skipped"), skipped),
                   QStringLiteral("&Skipped (%1)").arg(count(m_plan.Skipped.size())));
    if (m_plan.Added.isEmpty() && !m_plan.Skipped.isEmpty())
        m_tabs->setCurrentIndex(1);

    auto* buttons = new QDialogButtonBox(this);
    m_add = buttons->addButton(QStringLiteral("&Add to Phone List"), QDialogButtonBox::AcceptRole);
    m_add->setObjectName(QStringLiteral("CmndAdd"));
    m_add->setEnabled(!m_plan.Added.isEmpty());
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CmndCancel"));
    (m_add->isEnabled() ? m_add : cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
}

QTableView* ContactImportDialog::addTable(const char* name, const QString& accessibleName,
                                          QAbstractItemModel* model)
{
    auto* table = new QTableView(m_tabs);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(accessibleName);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    const int character = table->fontMetrics().averageCharWidth();
    table->setColumnWidth(0, character * (kNameWidth + 3));
    table->setColumnWidth(1, character * (kNumberWidth + 3));
    if (model->columnCount() > 3)
        table->setColumnWidth(2, character * (kNumberWidth + 5));
    return table;
}

} // namespace vox
