#pragma once

#include <QtCore/QString>

namespace lumo {

/// One post of the social wall.
struct SocialWallViewModel {
    qint64 socialId = 0;
    QString body;
};

} // namespace lumo
