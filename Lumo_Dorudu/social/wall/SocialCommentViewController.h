#pragma once

#include "social/wall/SocialWallViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The comments on one post.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class SocialCommentViewController : public ParentViewController {
public:
    explicit SocialCommentViewController(SocialWallViewModelPtr viewModel, QObject *parent = nullptr)
        : ParentViewController(parent), viewModel(std::move(viewModel))
    {
        setObjectName(QStringLiteral("SocialCommentViewController"));
    }

    SocialWallViewModelPtr viewModel;
};

} // namespace lumo
