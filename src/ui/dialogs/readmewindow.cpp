#include "ui/dialogs/readmewindow.h"

#include "common/colours.h"
#include "common/controlprops.h"
#include "common/controls.h"
#include "common/messages.h"
#include "common/showorraise.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "data/readme.h"
#include "ui/help/helpcontexts.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vox {

ReadMeWindow::ReadMeWindow(PrintReadMeFunction printReadMe, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint), m_printReadMe(std::move(printReadMe))
{
    setObjectName(QStringLiteral("ReadMeWindow"));
    SetWindowAccessibleRole(this);
    // No title text on the frame; assistive tools still get a name for the window.
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Read Me"));
    SetHelpContextId(this, kHelpReadMe);
    SetBackground(this, kFormGrey);

    buildControls();
    PlaceFixedWindowTwips(this, 0, 0, 9600, 6915);
}

void ReadMeWindow::buildControls()
{
    m_textBox = new QPlainTextEdit(this);
    m_textBox->setObjectName(QStringLiteral("Text1"));
    m_textBox->setAccessibleName(QStringLiteral("Read-me text"));
    m_textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textBox->setTabChangesFocus(true);
    m_textBox->viewport()->setCursor(Qt::ArrowCursor);
    m_textBox->viewport()->installEventFilter(this);
    PlaceTwips(m_textBox, 600, 360, 8400, 5520);

    m_printButton = AddButton(this, "CmndPrint", QStringLiteral("&Print"), 7200, 6240, 720, 408);
    m_printButton->setEnabled(bool(m_printReadMe));
    connect(m_printButton, &QPushButton::clicked, this, &ReadMeWindow::print);

    m_doneButton = AddButton(this, "CmndDone", QStringLiteral("&Done"), 8160, 6240, 615, 375);
    connect(m_doneButton, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(m_doneButton, m_printButton);
    setTabOrder(m_printButton, m_textBox);
    m_doneButton->setFocus();
}

void ReadMeWindow::setReadMeText(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_textBox->setPlainText(lines);
}

QString ReadMeWindow::readMeText() const
{
    return m_textBox->toPlainText();
}

void ReadMeWindow::print()
{
    // After a failed job the window stays, so the user can try again.
    if (m_printReadMe(this))
        close();
}

bool ReadMeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The click is complete at the release: the text box has had the press and keeps its
    // scroll position, and the focus goes to Done.
    if (watched == m_textBox->viewport() && event->type() == QEvent::MouseButtonRelease)
        m_doneButton->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(watched, event);
}

void LoadReadMe(ReadMeWindow& window, MessageBoxes& messages, const ProgramFiles& files)
{
    ShowOrRaise(&window);

    const ReadMeText readMe = ReadReadMe(files);
    switch (readMe.status) {
    case ReadMeText::Status::Loaded:
        window.setReadMeText(readMe.text);
        break;
    case ReadMeText::Status::NotFound:
        messages.show(&window, MessageStyle::Exclamation, kReadMeNotFoundTitle,
                      kReadMeNotFoundText);
        break;
    case ReadMeText::Status::TooLarge:
        break;
    }
}

} // namespace vox
