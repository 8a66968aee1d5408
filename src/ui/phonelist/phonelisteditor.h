#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vox {

class DialerWindowLink;
class NumberBox;
class Session;

// The phone list editor: a name box, a number box and Save, Add, Delete, Clear and Done. It
// works on the main window's phone list: Delete and Save act on the line selected there,
// Add appends a new entry, and every change goes to "ADDRESS.lst" at once and to the list
// with it. Modeless; the dialer window's ChildWindows keeps one and shows it again when asked.
class PhoneListEditor final : public QWidget
{
    Q_OBJECT

public:
    PhoneListEditor(Session& session, DialerWindowLink& dialer, QWidget* parent = nullptr);

    // The part of the main window's entry-selected handling that concerns the editor, with
    // the selected line's name and number parts: Delete is enabled and, while the editor is
    // visible, the boxes take the entry without its trailing spaces and the editor comes to
    // the front; it takes the keyboard too unless `activate` is false (a pick made with the
    // keyboard in the list, which goes on there).
    void takeSelectedEntry(const QString& name, const QString& number, bool activate = true);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void addEntry();
    void deleteEntry();
    void saveEntry();
    void clearBoxes();

    Session& m_session;
    DialerWindowLink& m_dialer;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLabel* m_numberLabel = nullptr;
    NumberBox* m_numberBox = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_doneButton = nullptr;
};

} // namespace vox
