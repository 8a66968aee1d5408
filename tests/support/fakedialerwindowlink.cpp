#include "fakedialerwindowlink.h"

#include "data/phonelist.h"
#include "ui/session/session.h"

#include <algorithm>

namespace vox::test {

void FakeDialerWindowLink::clearPhoneList()
{
    lines.clear();
    selected = -1;
}

void FakeDialerWindowLink::addPhoneListLines(const QStringList& added)
{
    for (const QString& line : added) {
        const auto at = std::upper_bound(lines.begin(), lines.end(), line,
                                         [](const QString& a, const QString& b) {
                                             return a.compare(b, Qt::CaseInsensitive) < 0;
                                         });
        const qsizetype index = at - lines.begin();
        lines.insert(index, line);
        if (selected >= 0 && index <= selected)
            ++selected; // the selected line moves down with it
    }
}

void FakeDialerWindowLink::selectPhoneListLine(int index)
{
    if (index < 0 || index >= lines.size())
        return;
    selected = index;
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

} // namespace vox::test
