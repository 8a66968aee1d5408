#include "install/installlook.h"

#include "common/controls.h"
#include "common/programicon.h"
#include "common/twips.h"
#include "common/windowrole.h"
#include "install/installsession.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace vox::install {

namespace {

// left = (screen width - window width) \ 2, top likewise.
void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QSize screenSize = screen->geometry().size();
    const QSize windowSize = window->frameGeometry().size();
    window->move(screen->geometry().left() + (screenSize.width() - windowSize.width()) / 2,
                 screen->geometry().top() + (screenSize.height() - windowSize.height()) / 2);
}

// Centres its window when the window first shows, then goes.
class FirstShowCentring final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            CentreOnScreen(static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

QString InstallTitle(const InstallValues& values)
{
    return values.ProductName.toUpper() + QStringLiteral(" INSTALLATION");
}

QFont InstallFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    return font;
}

void SetUpInstallWindow(QWidget* window, const InstallValues& values)
{
    // Before anything that a screen reader could hear of, which would ask for the window's
    // interface and keep it.
    SetWindowAccessibleRole(window);
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(InstallTitle(values));
    window->setWindowIcon(ProgramIcon());
    window->setFont(InstallFont(kInstallFontPoints));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Button, kFormGrey);
    window->setPalette(palette);
    SetBackground(window, kFormGrey);
    window->installEventFilter(new FirstShowCentring(window));
}

QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& text, int left, int top,
                 int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(false);
    PlaceTwips(label, left, top, width, height);
    return label;
}

} // namespace vox::install
