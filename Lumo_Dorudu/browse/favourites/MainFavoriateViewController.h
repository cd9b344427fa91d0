#pragma once

#include "browse/favourites/FavoriateViewController.h"

namespace lumo {

/// The viewer's favourites: a films page and a series page under a bar of two buttons.
class MainFavoriateViewController final : public PersonalPager {
    Q_OBJECT

public:
    explicit MainFavoriateViewController(QObject *parent = nullptr) : PersonalPager("Favoriate", parent)
    {
        setObjectName(QStringLiteral("MainFavoriateViewController"));
    }

    /// The opener; handed to both pages by setupViewControllers().
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> receivedEventFromParentViewController;
    QList<FavoriateViewController *> viewControlers;

    /// Makes the films page and the series page, each reporting to the opener.
    void setupViewControllers()
    {
        QList<PersonalPage *> pages;
        for (MediaType type : {MediaType::movies, MediaType::series}) {
            auto *page = new FavoriateViewController(std::make_unique<FavoriateListViewModel>(type));
            viewControlers.append(page);
            pages << page;
        }
        setPagesFor(pages, receivedEventFromParentViewController);
    }
};

} // namespace lumo
