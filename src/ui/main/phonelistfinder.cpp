#include "ui/main/phonelistfinder.h"

#include "data/phonelistsearch.h"
#include "ui/main/phonelistmodel.h"
#include "ui/main/phonelistview.h"

namespace vox {

PhoneListFinder::PhoneListFinder(PhoneListModel& model, PhoneListView& view, QObject* parent)
    : QObject(parent), m_model(model), m_view(view)
{
    // A list filled anew, or grown, has no selection to keep, and its rows are others.
    const auto forget = [this] {
        if (!m_finding)
            m_kept = -1;
    };
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, forget);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, forget);
}

void PhoneListFinder::find(const QString& text)
{
    if (const int row = m_view.currentRow(); row >= 0)
        m_kept = m_model.wholeRow(row);
    m_finding = true;
    m_model.setSearch(PhoneListSearch(text));
    m_finding = false;
    if (const int shown = m_model.shownRow(m_kept); shown >= 0)
        m_view.selectRow(shown);
    emit narrowed();
}

} // namespace vox
