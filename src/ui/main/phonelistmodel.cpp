#include "ui/main/phonelistmodel.h"

#include <QMimeData>

#include <algorithm>

namespace vox {

const QString PhoneListModel::kMimeType = QStringLiteral("application/x-voxtal-phone-list-line");

namespace {

char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}

} // namespace

// A character past 0xFE saturates its byte and every byte after it, so that two lines whose
// packed bytes differ compare the same way as their texts.
PhoneListModel::Line PhoneListModel::makeLine(const QString& text)
{
    quint64 packed[2] = {0, 0};
    bool saturated = false;
    for (qsizetype i = 0; i < 16; ++i) {
        unsigned byte = 0;
        if (saturated) {
            byte = 0xFF;
        } else if (i < text.size()) {
            const char16_t c = folded(text[i]);
            saturated = c >= 0xFF;
            byte = saturated ? 0xFF : c;
        }
        packed[i / 8] = (packed[i / 8] << 8) | byte;
    }
    return {packed[0], packed[1], text};
}

bool PhoneListModel::lessThan(const Line& a, const Line& b)
{
    if (a.head != b.head)
        return a.head < b.head;
    if (a.tail != b.tail)
        return a.tail < b.tail;
    const qsizetype common = std::min(a.text.size(), b.text.size());
    const QChar* left = a.text.constData();
    const QChar* right = b.text.constData();
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t l = folded(left[i]);
        const char16_t r = folded(right[i]);
        if (l != r)
            return l < r;
    }
    return a.text.size() < b.text.size();
}

qsizetype PhoneListModel::fileLinesBefore(const Line& line) const
{
    qsizetype low = 0;
    qsizetype high = m_file.count();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (lessThan(line, makeLine(m_file.line(middle))))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Added line i stands at row fileLinesBefore + i, so the rows of the added lines rise with
// them: the first added line at or past `row` tells which line the row holds.
qsizetype PhoneListModel::addedAt(int row, qsizetype& fileRow) const
{
    size_t low = 0;
    size_t high = m_added.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (m_added[middle].fileLinesBefore + qsizetype(middle) < row)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < m_added.size() && m_added[low].fileLinesBefore + qsizetype(low) == row)
        return qsizetype(low);
    fileRow = row - qsizetype(low);
    return -1;
}

QString PhoneListModel::line(int row) const
{
    return wholeLine(wholeRow(row));
}

QString PhoneListModel::wholeLine(int row) const
{
    if (m_added.empty())
        return m_file.line(row);
    qsizetype fileRow = 0;
    const qsizetype added = addedAt(row, fileRow);
    return added < 0 ? m_file.line(fileRow) : m_added[size_t(added)].text;
}

int PhoneListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PhoneListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return line(index.row());
    if (role == Qt::AccessibleTextRole)
        return line(index.row()).simplified();
    return {};
}

Qt::ItemFlags PhoneListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList PhoneListModel::mimeTypes() const
{
    return {kMimeType};
}

QMimeData* PhoneListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto* mime = new QMimeData;
    const QString text = line(indexes.first().row());
    mime->setData(kMimeType, text.toUtf8());
    return mime;
}

void PhoneListModel::clear()
{
    if (wholeCount() == 0)
        return;
    beginResetModel();
    m_file = PhoneListIndex();
    m_added.clear();
    m_found.clear();
    endResetModel();
}

void PhoneListModel::setFileLines(PhoneListIndex list)
{
    beginResetModel();
    m_file = std::move(list);
    m_added.clear();
    if (isNarrowed())
        m_found = rowsFound(nullptr);
    endResetModel();
}

void PhoneListModel::addLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    if (lines.size() <= 8 && !isNarrowed()) {
        for (const QString& text : lines) {
            Line added = makeLine(text);
            added.fileLinesBefore = fileLinesBefore(added);
            const auto at = std::upper_bound(m_added.begin(), m_added.end(), added, lessThan);
            const int row = int(added.fileLinesBefore + (at - m_added.begin()));
            beginInsertRows({}, row, row);
            m_added.insert(at, std::move(added));
            endInsertRows();
        }
        return;
    }
    beginResetModel();
    const auto oldCount = std::ptrdiff_t(m_added.size());
    m_added.reserve(m_added.size() + size_t(lines.size()));
    for (const QString& text : lines) {
        Line added = makeLine(text);
        added.fileLinesBefore = fileLinesBefore(added);
        m_added.push_back(std::move(added));
    }
    std::stable_sort(m_added.begin() + oldCount, m_added.end(), lessThan);
    std::inplace_merge(m_added.begin(), m_added.begin() + oldCount, m_added.end(), lessThan);
    if (isNarrowed())
        m_found = rowsFound(nullptr);
    endResetModel();
}

void PhoneListModel::setSearch(const PhoneListSearch& search)
{
    // Typing on looks only among the lines found so far.
    const bool narrower = isNarrowed() && search.narrows(m_search);
    beginResetModel();
    m_search = search;
    if (!isNarrowed())
        m_found = {};
    else
        m_found = rowsFound(narrower ? &m_found : nullptr);
    endResetModel();
}

int PhoneListModel::wholeRow(int row) const
{
    return isNarrowed() ? int(m_found[size_t(row)]) : row;
}

int PhoneListModel::shownRow(int wholeRow) const
{
    if (wholeRow < 0 || wholeRow >= wholeCount())
        return -1;
    if (!isNarrowed())
        return wholeRow;
    const auto at = std::lower_bound(m_found.begin(), m_found.end(), quint32(wholeRow));
    return at != m_found.end() && *at == quint32(wholeRow) ? int(at - m_found.begin()) : -1;
}

std::vector<quint32> PhoneListModel::rowsFound(const std::vector<quint32>* among) const
{
    if (m_added.empty())
        return m_file.rowsFound(m_search, among);
    // Lines added as text among the file's: each row looked at on its own.
    std::vector<quint32> rows;
    const auto look = [&](quint32 row) {
        if (m_search.findsLine(wholeLine(int(row))))
            rows.push_back(row);
    };
    if (among) {
        std::for_each(among->begin(), among->end(), look);
    } else {
        for (int row = 0; row < wholeCount(); ++row)
            look(quint32(row));
    }
    return rows;
}

} // namespace vox
