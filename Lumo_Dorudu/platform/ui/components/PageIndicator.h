#pragma once

#include "platform/ui/components/Animator.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace lumo::ui {

/// A row of dots, one per page, whose current dot glides to a new page when animated.
class PageIndicator : public QWidget {
    Q_OBJECT

public:
    explicit PageIndicator(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page, bool animated = false);

    void setDotColor(const QColor &color);
    void setCurrentDotColor(const QColor &color);
    QColor dotColor() const { return m_dotColor; }
    QColor currentDotColor() const { return m_currentColor; }
    void setDotRadius(qreal radius);
    void setSpacing(qreal spacing);
    void setHidesForSinglePage(bool hides);

    /// Where the current dot is drawn, in pages (fractional while gliding).
    qreal displayedPosition() const { return m_position; }
    /// Centre of dot `page` in widget coordinates (mirrored in right-to-left layouts).
    QPointF dotCentre(qreal page) const;

    QSize sizeHint() const override;

    static constexpr double kAnimationDuration = 0.3;

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    qreal m_position = 0;
    qreal m_radius = 4;
    qreal m_spacing = 6;
    bool m_hidesForSinglePage = false;
    QColor m_dotColor = QColor(255, 255, 255, 120);
    QColor m_currentColor = Qt::white;
    Animator m_animator{this};
};

} // namespace lumo::ui
