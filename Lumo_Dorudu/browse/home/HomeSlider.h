#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "browse/home/HomeViewModels.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace lumo {

namespace ui {
class CarouselView;
class PageIndicator;
} // namespace ui

class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduView;

inline constexpr const char *kHomeSliderPagerCellId = "HOME_SLIDER_PAGER_CELL_ID";

/// One page of the home carousel: the poster and a round play button that opens the title.
class HomeSliderCell : public QWidget {
    Q_OBJECT

public:
    explicit HomeSliderCell(QWidget *parent = nullptr);

    void setDidReceivedSliderViewModel(std::optional<SliderViewModel> viewModel);
    const std::optional<SliderViewModel> &didReceivedSliderViewModel() const { return m_viewModel; }
    WeakMovieDetails movieDetailsDelegate;

    LumoDoruduButtonWithIcon *playButton() const { return m_playButton; }
    LumoDoruduImageView *posterImageView() const { return m_posterImageView; }

public slots:
    void handleTapPlayButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::optional<SliderViewModel> m_viewModel;
    LumoDoruduImageView *m_posterImageView;
    LumoDoruduView *m_containerPlayButton;
    LumoDoruduButtonWithIcon *m_playButton;
};

/// The table's header: the carousel with its page indicator, hidden until the home is filled.
class HomeTableViewHeader : public QWidget {
    Q_OBJECT

public:
    /// Sized from the home screen's view at the moment it is made.
    explicit HomeTableViewHeader(const QSize &homeViewSize, QWidget *parent = nullptr);

    ui::CarouselView *homePagerView() const { return m_pager; }
    ui::PageIndicator *homePageControl() const { return m_pageControl; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ui::CarouselView *m_pager;
    ui::PageIndicator *m_pageControl;
};

/// Feeds the carousel its pages and moves the indicator where a drag will settle.
class HomeFSPagerViewDataSource : public QObject {
    Q_OBJECT

public:
    HomeFSPagerViewDataSource() = default;

    std::optional<SliderListViewModel> didReceivedSliderListViewModel;
    QPointer<ui::PageIndicator> didReceivedPageControl;
    WeakMovieDetails homeViewController;

    /// Makes this the carousel's source of pages.
    void attach(ui::CarouselView *carousel);
    int numberOfItems() const;
};

} // namespace lumo
