#pragma once

#include "social/follow/MyFollowingsFollowers.h"

#include <vector>
#include "shell/base/ParentViewController.h"

#include <QtCore/QString>

namespace lumo {

/// The followers or followings of a profile.
/// Least form: the screen exists with what its openers hand it; its content comes later.
class FollowingFollwersViewController : public ParentViewController {
public:
    explicit FollowingFollwersViewController(QObject *parent = nullptr)
        : ParentViewController(parent)
    {
        setObjectName(QStringLiteral("FollowingFollwersViewController"));
    }

    FollowingFollwersType type = FollowingFollwersType::following;
    std::vector<MyFollowingsFollowers::MyFollowingData> data;
};

} // namespace lumo
