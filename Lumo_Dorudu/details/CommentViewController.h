#pragma once

#include "details/comments/CommentListViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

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
