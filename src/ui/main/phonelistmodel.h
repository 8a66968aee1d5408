#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

namespace vox {

// The lines of the main window's phone list, kept in ascending order of their whole text
// compared without regard to letter case, as a sorted list box keeps them. Lines of equal
// text stay in the order they were added. Each line carries its first 16 case-folded
// characters packed into two numbers, so that sorting a list of 100,000 entries mostly
// compares numbers and seldom reaches into the text.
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

    int count() const { return int(m_lines.size()); }
    const QString& line(int row) const { return m_lines[row].text; }

    void clear();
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
    };
    static Line makeLine(const QString& text);
    static bool lessThan(const Line& a, const Line& b);

    QList<Line> m_lines;
};

} // namespace vox
