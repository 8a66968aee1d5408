#include "fakedialerwindowlink.h"

#include "data/phonelist.h"
#include "ui/session/session.h"

namespace vox::test {

void FakeDialerWindowLink::clearPhoneList()
{
    m_model.clear();
}

void FakeDialerWindowLink::addPhoneListLines(const QStringList& added)
{
    m_model.addLines(added);
    m_selection.clear();
}

QString FakeDialerWindowLink::phoneListLine(int index) const
{
    return index >= 0 && index < m_model.count() ? m_model.line(index) : QString();
}

int FakeDialerWindowLink::selectedPhoneListIndex() const
{
    const QModelIndex current = m_selection.currentIndex();
    return current.isValid() && m_selection.isSelected(current) ? current.row() : -1;
}

void FakeDialerWindowLink::selectPhoneListLine(int index)
{
    if (index < 0 || index >= m_model.count())
        return;
    m_selection.setCurrentIndex(m_model.index(index), QItemSelectionModel::ClearAndSelect);
    dialBoxIdle = false;
    if (onEntrySelected)
        onEntrySelected(index);
}

void FakeDialerWindowLink::refillPhoneList()
{
    ++refills;
    clearPhoneList();
    QStringList filled;
    FillPhoneList(m_session.run().SortByNumber, filled);
    addPhoneListLines(filled);
}

void FakeDialerWindowLink::showListSource()
{
    ++listSourceShown;
    if (onShowListSource)
        onShowListSource();
}

QStringList FakeDialerWindowLink::lines() const
{
    QStringList all;
    for (int row = 0; row < m_model.count(); ++row)
        all.append(m_model.line(row));
    return all;
}

} // namespace vox::test
