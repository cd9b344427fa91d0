#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace lumo {

/// The in-process announcements ("FCMToken", "ENABLE_VIEW_TO_INTERACTION", ...): a name and a
/// dictionary of user information, delivered at once on the posting thread to every observer.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    static NotificationCenter &defaultCenter();

    void post(const QString &name, const QVariantMap &userInfo = {});

signals:
    void posted(const QString &name, const QVariantMap &userInfo);

private:
    NotificationCenter() = default;
};

} // namespace lumo
