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

int PhoneListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PhoneListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_lines[index.row()].text;
    if (role == Qt::AccessibleTextRole)
        return m_lines[index.row()].text.simplified();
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
    if (m_lines.isEmpty())
        return;
    beginResetModel();
    m_lines.clear();
    endResetModel();
}

void PhoneListModel::addLines(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    if (lines.size() <= 8) {
        for (const QString& text : lines) {
            Line added = makeLine(text);
            const auto at = std::upper_bound(m_lines.begin(), m_lines.end(), added, lessThan);
            const int row = int(at - m_lines.begin());
            beginInsertRows({}, row, row);
            m_lines.insert(row, std::move(added));
            endInsertRows();
        }
        return;
    }
    beginResetModel();
    const qsizetype oldCount = m_lines.size();
    m_lines.reserve(oldCount + lines.size());
    for (const QString& text : lines)
        m_lines.append(makeLine(text));
    std::stable_sort(m_lines.begin() + oldCount, m_lines.end(), lessThan);
    std::inplace_merge(m_lines.begin(), m_lines.begin() + oldCount, m_lines.end(), lessThan);
    endResetModel();
}

} // namespace vox
