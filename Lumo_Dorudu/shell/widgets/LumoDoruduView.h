#pragma once

#include "platform/ui/image/ImageView.h"
#include "shell/theme/AppColor.h"

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace lumo {

/// The image view of cells and headers: a background colour and rounded, clipped corners.
class LumoDoruduImageView : public ui::ImageView {
    Q_OBJECT

public:
    LumoDoruduImageView(AppColor color, const QImage &image, const QRect &frame, double cornerRadius,
                        QWidget *parent = nullptr);

    double cornerRadius() const { return m_radius; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double m_radius;
};

/// The plain container used as card and background: rounded, clipped, with a translucent colour.
class LumoDoruduView : public QWidget {
    Q_OBJECT

public:
    LumoDoruduView(AppColor color, bool isHidden, const QRect &frame, double cornerRadius, double alpha,
                   QWidget *parent = nullptr);

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    double cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_background;
    double m_radius;
};

} // namespace lumo
