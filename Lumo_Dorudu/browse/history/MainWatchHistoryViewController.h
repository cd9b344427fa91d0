#pragma once

#include "browse/history/WatchHistoryViewController.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QList>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The viewer's watch history: a films page and a series page.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class MainWatchHistoryViewController : public ParentViewController {
public:
    explicit MainWatchHistoryViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("MainWatchHistoryViewController"));
    }

    /// The opener; handed to both pages by setupViewControllers().
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> receivedEvenetFromParentViewController;
    QList<WatchHistoryViewController *> viewControllers;

    /// Makes the films page and the series page, each reporting to the opener.
    void setupViewControllers()
    {
        for (MediaType type : {MediaType::movies, MediaType::series}) {
            WatchHistoryListViewModel vm;
            vm.mediaType = type;
            auto *page = new WatchHistoryViewController(std::move(vm), this);
            page->delegate = receivedEvenetFromParentViewController;
            viewControllers.append(page);
        }
    }
};

} // namespace lumo
