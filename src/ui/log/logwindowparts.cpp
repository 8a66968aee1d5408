#include "ui/log/logwindowparts.h"

#include "common/colours.h"
#include "common/controls.h"
#include "common/programicon.h"
#include "common/twips.h"

#include <QLabel>
#include <QListView>
#include <QPalette>
#include <QPushButton>

namespace vox {
namespace {

} // namespace

void SetUpLogWindow(QWidget* window, const QString& title)
{
    window->setWindowTitle(title);
    window->setWindowIcon(ProgramIcon());
    SetBackground(window, kLogTeal);
}

QFont LogHeadingFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    return font;
}

QFont LogLineFont(bool smallLogFont)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(smallLogFont ? kSmallFontPoints : 9.75);
    return font;
}

QLabel* AddLogHeading(QWidget* window, const char* name, const QString& text, int left, int top,
                      int width, int height)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(QLatin1String(name));
    label->setFont(LogHeadingFont());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceTwips(label, left, top, width, height);
    return label;
}

QPushButton* AddLogButton(QWidget* window, const char* name, const QString& text, int left, int top,
                          int width, int height)
{
    QPushButton* button = AddButton(window, name, text, left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

void StyleLogLines(QListView* view, bool smallLogFont, const QString& accessibleName)
{
    view->setFont(LogLineFont(smallLogFont));
    view->setFrameStyle(QFrame::Box | QFrame::Plain);
    view->setLineWidth(1);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, kFormGrey);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    view->setAccessibleName(accessibleName);
}

} // namespace vox
