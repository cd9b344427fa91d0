#pragma once

#include "details/MovieViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The seasons pager of a series.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class SeriesPagingViewController : public ParentViewController {
public:
    explicit SeriesPagingViewController(MovieViewModel movieViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), movieViewModel(std::move(movieViewModel))
    {
        setObjectName(QStringLiteral("SeriesPagingViewController"));
    }

    MovieViewModel movieViewModel;
};

} // namespace lumo
