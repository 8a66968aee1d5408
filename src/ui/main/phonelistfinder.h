#pragma once

#include <QObject>
#include <QString>

namespace vox {

class PhoneListModel;
class PhoneListView;

// Narrows the phone list to the lines holding a text as it is typed, and keeps its
// selection: the entry selected last stays selected while the narrowed list shows it, and
// is selected and scrolled to again when the whole list comes back. Nothing is picked by
// it: the dial box keeps what it holds.
class PhoneListFinder final : public QObject
{
    Q_OBJECT

public:
    PhoneListFinder(PhoneListModel& model, PhoneListView& view, QObject* parent = nullptr);

    // The lines holding `text`, or the whole list when it is empty.
    void find(const QString& text);

signals:
    // The lines shown have changed.
    void narrowed();

private:
    PhoneListModel& m_model;
    PhoneListView& m_view;
    int m_kept = -1; // the row of the whole list of the entry to keep selected
    bool m_finding = false;
};

} // namespace vox
