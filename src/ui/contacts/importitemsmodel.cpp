#include "ui/contacts/importitemsmodel.h"

#include <QStringList>

namespace vox {
namespace {

constexpr int AddedName = 0;
constexpr int AddedNumber = 1;
constexpr int AddedCardNumber = 2;
constexpr int AddedNote = 3;
constexpr int AddedColumns = 4;

constexpr int SkippedName = 0;
constexpr int SkippedNumber = 1;
constexpr int SkippedReason = 2;
constexpr int SkippedColumns = 3;

} // namespace

QString ImportSkipText(const ImportItem& item)
{
    switch (item.Skip) {
    case ImportSkip::None:
        break;
    case ImportSkip::NoNumber:
        return QStringLiteral("No telephone number");
    case ImportSkip::Fax:
        return QStringLiteral("Fax number");
    case ImportSkip::NoName:
        return item.CardName.trimmed().isEmpty()
                   ? QStringLiteral("No name")
                   : QStringLiteral("No letters of the name fit the phone list");
    case ImportSkip::NotDialable:
        return QStringLiteral("Nothing a modem can dial");
    case ImportSkip::Repeated:
        return QStringLiteral("Duplicate: given before in this file");
    case ImportSkip::InList:
        return QStringLiteral("Already in the phone list");
    }
    return {};
}

QString ImportNotesText(ImportNotes notes)
{
    QStringList texts;
    if (notes.testFlag(ImportNote::NameCut))
        texts << QStringLiteral("Name too long and cut");
    if (notes.testFlag(ImportNote::NumberCut))
        texts << QStringLiteral("Number too long and cut: check it");
    if (notes.testFlag(ImportNote::CardCut))
        texts << QStringLiteral("The card is cut off: check the number");
    return texts.join(QStringLiteral("; "));
}

ImportItemsModel::ImportItemsModel(Kind kind, QList<ImportItem> items, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_items(std::move(items))
{
}

int ImportItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int ImportItemsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_kind == Kind::Added ? AddedColumns : SkippedColumns;
}

QVariant ImportItemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const ImportItem& item = m_items[index.row()];
    return m_kind == Kind::Added ? addedText(item, index.column())
                                 : skippedText(item, index.column());
}

QString ImportItemsModel::addedText(const ImportItem& item, int column) const
{
    switch (column) {
    case AddedName:
        return item.Entry.Name;
    case AddedNumber:
        return item.Entry.Number;
    case AddedCardNumber:
        return item.CardNumber;
    case AddedNote:
        return ImportNotesText(item.Notes);
    }
    return {};
}

QString ImportItemsModel::skippedText(const ImportItem& item, int column) const
{
    switch (column) {
    case SkippedName:
        return item.CardName;
    case SkippedNumber:
        return item.CardNumber;
    case SkippedReason:
        return ImportSkipText(item);
    }
    return {};
}

QVariant ImportItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const QStringList added{QStringLiteral("Name"), QStringLiteral("Number"),
                                   QStringLiteral("Number on the card"), QStringLiteral("Note")};
    static const QStringList skipped{QStringLiteral("Name on the card"),
                                     QStringLiteral("Number on the card"),
                                     QStringLiteral("Reason")};
    const QStringList& headings = m_kind == Kind::Added ? added : skipped;
    return section >= 0 && section < headings.size() ? headings[section] : QVariant();
}

} // namespace vox
