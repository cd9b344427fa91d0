#pragma once

#include "browse/favourites/FavoriateViewController.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QList>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The viewer's favourites: a films page and a series page.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class MainFavoriateViewController : public ParentViewController {
public:
    explicit MainFavoriateViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("MainFavoriateViewController"));
    }

    /// The opener; handed to both pages by setupViewControllers().
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> receivedEventFromParentViewController;
    QList<FavoriateViewController *> viewControlers;

    /// Makes the films page and the series page, each reporting to the opener.
    void setupViewControllers()
    {
        for (MediaType type : {MediaType::movies, MediaType::series}) {
            FavoriateListViewModel vm;
            vm.mediaType = type;
            auto *page = new FavoriateViewController(std::move(vm), this);
            page->delegate = receivedEventFromParentViewController;
            viewControlers.append(page);
        }
    }
};

} // namespace lumo
