#pragma once

#include "requests/RequestViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The reply thread of one title request.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class RequestReplayViewController : public ParentViewController {
public:
    explicit RequestReplayViewController(RequestViewModel requestViewModel, QObject *parent = nullptr)
        : ParentViewController(parent), requestViewModel(std::move(requestViewModel))
    {
        setObjectName(QStringLiteral("RequestReplayViewController"));
    }

    RequestViewModel requestViewModel;
};

} // namespace lumo
