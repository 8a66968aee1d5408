#pragma once

#include "data/contactimport.h"

#include <QDialog>

class QAbstractItemModel;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vox {

// The preview of a contact import, before anything is written: what will be added to the
// phone list and what is skipped and why, and what the reader had to pass over. Add accepts
// the dialog, Cancel rejects it; the dialog itself writes nothing.
class ContactImportDialog final : public QDialog
{
    Q_OBJECT

public:
    // `fileName` is the vCard file's name as the user knows it.
    ContactImportDialog(ContactImportPlan plan, const QString& fileName, QWidget* parent = nullptr);

    const ContactImportPlan& plan() const { return m_plan; }

private:
    QTableView* addTable(const char* name, const QString& accessibleName,
                         QAbstractItemModel* model);

    ContactImportPlan m_plan;
    QLabel* m_summary = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_add = nullptr;
};

// The preview's first lines: how many numbers are added and skipped, then what the reader
// passed over, a sentence each.
QString ImportSummaryText(const ContactImportPlan& plan, const QString& fileName);

} // namespace vox
