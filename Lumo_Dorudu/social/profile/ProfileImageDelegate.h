#pragma once

#include <QtCore/QtGlobal>

namespace lumo {

/// Told when a viewer taps someone's profile picture (in a post, a comment, a request or a reply);
/// the adopter opens that user's social profile.
class ProfileImageDelegate {
public:
    virtual ~ProfileImageDelegate() = default;
    virtual void didTapProfileImage(qint64 userId) = 0;
};

} // namespace lumo
