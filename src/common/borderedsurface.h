#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace vox {

// A window surface that draws sunken bevelled frames around some of its child controls at
// every paint, since lines drawn on a surface are not kept by it. Windows with more on their
// surface (hand-drawn lines) add a paint step.
class BorderedSurface : public QWidget
{
    Q_OBJECT

public:
    explicit BorderedSurface(const QColor& background, QWidget* parent = nullptr);

    void addSunkenBorder(QWidget* control, int width);
    void setExtraPainting(std::function<void(QPainter&)> paint) { m_extra = std::move(paint); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Border
    {
        QPointer<QWidget> control;
        int width;
    };
    QList<Border> m_borders;
    std::function<void(QPainter&)> m_extra;
};

} // namespace vox
