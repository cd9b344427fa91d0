#pragma once

#include "catalogue/Movie.h"

#include <optional>
#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The comments of one title, page by page.
struct CommentListViewModel {
    qint64 pageNumber = 1;
    std::vector<Movie::MovieComment> comments;
    qint64 movieId = 0;
    bool scrollDownForFirstTime = true;
    std::optional<QString> isNextPageUrlNil;
};

/// The comments on a title, with the input bar.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class CommentViewController : public ParentViewController {
public:
    explicit CommentViewController(CommentListViewModel commentListViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), commentListViewModel(std::move(commentListViewModel))
    {
        setObjectName(QStringLiteral("CommentViewController"));
    }

    CommentListViewModel commentListViewModel;
};

} // namespace lumo
