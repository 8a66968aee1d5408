#pragma once

#include "data/contactimport.h"

#include <QAbstractTableModel>
#include <QList>

namespace vox {

// The numbers of an import plan as a table: those to be added (the entry as the list will
// hold it, the number as the card wrote it and what was changed), or those skipped (the
// card's name and number and why).
class ImportItemsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind
    {
        Added,
        Skipped,
    };

    ImportItemsModel(Kind kind, QList<ImportItem> items, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString addedText(const ImportItem& item, int column) const;
    QString skippedText(const ImportItem& item, int column) const;

    Kind m_kind;
    QList<ImportItem> m_items;
};

// What the preview says of an item: why it is skipped, what was changed on the way in.
QString ImportSkipText(const ImportItem& item);
QString ImportNotesText(ImportNotes notes);

} // namespace vox
