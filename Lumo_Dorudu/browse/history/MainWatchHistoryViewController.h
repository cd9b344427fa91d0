#pragma once

#include "browse/history/WatchHistoryViewController.h"

namespace lumo {

/// The viewer's watch history: a films page and a series page under a bar of two buttons.
class MainWatchHistoryViewController final : public PersonalPager {
    Q_OBJECT

public:
    explicit MainWatchHistoryViewController(QObject *parent = nullptr) : PersonalPager("History", parent)
    {
        setObjectName(QStringLiteral("MainWatchHistoryViewController"));
    }

    /// The opener; handed to both pages by setupViewControllers().
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> receivedEvenetFromParentViewController;
    QList<WatchHistoryViewController *> viewControllers;

    /// Makes the films page and the series page, each reporting to the opener.
    void setupViewControllers()
    {
        QList<PersonalPage *> pages;
        for (MediaType type : {MediaType::movies, MediaType::series}) {
            auto *page = new WatchHistoryViewController(std::make_unique<WatchHistoryListViewModel>(type));
            viewControllers.append(page);
            pages << page;
        }
        setPagesFor(pages, receivedEvenetFromParentViewController);
    }
};

} // namespace lumo
