#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace vox {

class MessageBoxes;
class ProgramFiles;

// Prints the read-me file; `parent` is the window any message box belongs to. It tells the
// user itself when the file is missing or the job failed, and returns whether it printed.
using PrintReadMeFunction = std::function<bool(QWidget* parent)>;

// The read-me window: the text of "voxtal.txt" in a scrolling box, Print and Done. It has
// no title bar text and no system menu and opens at the top-left corner of the screen. The
// text can be changed but is never saved, and the mouse only scrolls it: a click into it
// puts the focus back on Done.
class ReadMeWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit ReadMeWindow(PrintReadMeFunction printReadMe, QWidget* parent = nullptr);

    // `Text1`; the file's CR LF line ends become line breaks.
    void setReadMeText(const QString& text);
    QString readMeText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void print();

    PrintReadMeFunction m_printReadMe;
    QPlainTextEdit* m_textBox = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_doneButton = nullptr;
};

// Help > Read Me: shows `window` (brought to the front when it is open already) and fills it
// from "voxtal.txt" among `files`. A missing file is reported and leaves the window as it
// was; a file of 32000 bytes or more is not shown and nothing is said.
void LoadReadMe(ReadMeWindow& window, MessageBoxes& messages, const ProgramFiles& files);

} // namespace vox
