#include "shell/push/NotificationCenter.h"

namespace lumo {

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo) { emit posted(name, userInfo); }

} // namespace lumo
