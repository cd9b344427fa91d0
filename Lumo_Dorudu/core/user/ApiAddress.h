#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace lumo {

/// The API address in the defaults store ("host"), with word to whoever waits for it: at a first
/// start there is none until the remote configuration or the server check has answered.
class ApiAddress : public QObject {
    Q_OBJECT

public:
    static ApiAddress &shared();

    /// Whether `host` can address a request: not empty and a well-formed URL.
    static bool isUsable(const QString &host);
    /// Whether the stored address is usable.
    static bool isStored();
    /// Stores `host` as the API address; tells the waiters on the next turn when it is usable.
    void store(const QString &host);

signals:
    /// A usable address was stored.
    void stored();
};

} // namespace lumo
