#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace vox {

// A window surface that draws sunken bevelled frames around some of its child controls at
// every paint, since lines drawn on a surface are not kept by it.
class BorderedSurface : public QWidget
{
    Q_OBJECT

public:
    explicit BorderedSurface(const QColor& background, QWidget* parent = nullptr);

    void addSunkenBorder(QWidget* control, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Border
    {
        QPointer<QWidget> control;
        int width;
    };
    QList<Border> m_borders;
};

} // namespace vox
