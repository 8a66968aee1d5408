#pragma once

#include "data/phonelistindex.h"
#include "data/phonelistsearch.h"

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
//
// A search (the find box's) narrows the list to the lines it finds: rows, count and lines
// are then those shown, each shown row standing for a row of the whole list.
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

    // The lines shown: the whole list, or those a search found.
    int count() const { return m_search.isEmpty() ? wholeCount() : int(m_found.size()); }
    QString line(int row) const;

    void clear();
    // Every line replaced by the lines of the file's list.
    void setFileLines(PhoneListIndex list);
    // Each line takes its sorted place; many lines at once are sorted in one go.
    void addLines(const QStringList& lines);

    // Shows only the lines that `search` finds, in their order; an empty search shows the
    // whole list again. The list stays narrowed by it while lines come and go.
    void setSearch(const PhoneListSearch& search);
    bool isNarrowed() const { return !m_search.isEmpty(); }
    // The row of the whole list that a shown row holds, and the shown row of a row of the
    // whole list (-1 when the search leaves it out).
    int wholeRow(int row) const;
    int shownRow(int wholeRow) const;
    // The whole list, whatever a search shows of it.
    int wholeCount() const { return int(m_file.count()) + int(m_added.size()); }
    QString wholeLine(int row) const;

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
    // The rows of the whole list (of `among` only, when given) that m_search finds.
    std::vector<quint32> rowsFound(const std::vector<quint32>* among) const;

    PhoneListIndex m_file;
    std::vector<Line> m_added; // in list order
    PhoneListSearch m_search;
    std::vector<quint32> m_found; // rows of the whole list, ascending, while narrowed
};

} // namespace vox
