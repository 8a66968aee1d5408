#pragma once

#include "data/phonelistindex.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <vector>

namespace vox {

// The lines of the main window's phone list, kept in ascending order of their whole text
// compared without regard to letter case, as a sorted list box keeps them. Lines of equal
// text stay in the order they came: the file's in file order, then added ones in the order
// they were added.
//
// The file's lines stand as its bytes and their order (PhoneListIndex): a line is made only
// when it is asked for, and a list of a million entries goes as two blocks of memory. Lines
// added as text (a Cardfile's, on import) are held as text and merged into that order.
class PhoneListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    int count() const { return int(m_file.count()) + int(m_added.size()); }
    QString line(int row) const;

    void clear();
    // Every line replaced by the lines of the file's list.
    void setFileLines(PhoneListIndex list);
    // Each line takes its sorted place; many lines at once are sorted in one go.
    void addLines(const QStringList& lines);

    // The drag data of a phone list line.
    static const QString kMimeType;

private:
    struct Line
    {
        // The first 16 case-folded characters a byte each, for a quick first compare.
        quint64 head;
        quint64 tail;
        QString text;
        // How many of the file's lines come before this one.
        qsizetype fileLinesBefore = 0;
    };
    static Line makeLine(const QString& text);
    static bool lessThan(const Line& a, const Line& b);
    qsizetype fileLinesBefore(const Line& line) const;
    // The added line at `row`, or -1 when the row holds the file's line `fileRow`.
    qsizetype addedAt(int row, qsizetype& fileRow) const;

    PhoneListIndex m_file;
    std::vector<Line> m_added; // in list order
};

} // namespace vox
