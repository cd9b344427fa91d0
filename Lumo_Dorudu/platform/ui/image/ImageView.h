#pragma once

#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace lumo::ui {

/// A widget that shows one image scaled by a content mode (posters, avatars, banners).
class ImageView : public QWidget {
    Q_OBJECT

public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill };

    explicit ImageView(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    /// Shows `image`; a null image leaves the view empty.
    void setImage(const QImage &image);

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    /// Fills the view behind the image (and where there is none).
    void setBackgroundColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    ContentMode m_mode = ContentMode::AspectFill;
    QColor m_background = Qt::transparent;
};

} // namespace lumo::ui
