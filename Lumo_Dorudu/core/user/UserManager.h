#pragma once

#include <QtCore/QString>

namespace lumo {

class DefaultsStore;

/// Typed reader of the viewer's login token, profile, push token, API address,
/// basic-authentication pair and feature flags in the defaults store.
///
/// Every read goes to the store; a missing value or one of another type reads
/// as the fallback: empty text, 0, or true for the two flags. Writers store
/// through userDefaults() under the same keys.
class UserManager {
public:
    static UserManager &shared();

    /// The store the values live in (the standard defaults store).
    DefaultsStore &userDefaults() const;

    QString auth() const;               ///< "auth": login token; not empty means logged in
    QString host() const;               ///< "host": API base address
    bool beta() const;                  ///< "beta": this version is not a released one
    bool isShowTV() const;              ///< "isShowTV": live TV and downloads offered
    QString basicAuthUser() const;      ///< "basicAuthUser"
    QString basicAuthPassword() const;  ///< "basicAuthPassword"
    qint64 id() const;                  ///< "id": the viewer's user id
    QString userNicName() const;        ///< "userNicName"
    QString userEmail() const;          ///< "userEmail"
    QString about() const;              ///< "about"
    QString userPhoneNumber() const;    ///< "userPhoneNumber"
    QString userImageProfile() const;   ///< "userImageProfile"
    QString fb() const;                 ///< "fb"
    QString insta() const;              ///< "insta"
    QString twitter() const;            ///< "twitter"
    QString birthday() const;           ///< "birthday"
    QString userAddress() const;        ///< "userAddress"
    qint64 gender() const;              ///< "gender"
    QString fcmToken() const;           ///< "fcmToken": push registration token

    bool isLoggedIn() const { return !auth().isEmpty(); }

private:
    UserManager() = default;
    QString text(const char *key) const;
};

} // namespace lumo
