/*
 * Reads each stored setting of the viewer from the standard defaults store on every call, so a
 * value written through userDefaults() shows at the next read. Text keys go through one helper.
 * The two flags pass true as their fallback and the two integers pass 0.
 */
#include "UserManager.h"

#include "platform/store/DefaultsStore.h"

namespace lumo {

UserManager &UserManager::shared()
{
    static UserManager manager;
    return manager;
}

DefaultsStore &UserManager::userDefaults() const
{
    // Looked up on each use so that a store installed by a test is the one read.
    return DefaultsStore::standard();
}

// The key arrives as a Latin-1 literal and is converted on each call. What a missing or non-text
// value gives is up to the store's string().
QString UserManager::text(const char *key) const
{
    return userDefaults().string(QString::fromLatin1(key));
}

QString UserManager::auth() const { return text("auth"); }
QString UserManager::host() const { return text("host"); }
// With true as the fallback, a store with neither key reads as beta with TV shown until a writer
// stores false.
bool UserManager::beta() const { return userDefaults().flag(QStringLiteral("beta"), true); }
bool UserManager::isShowTV() const { return userDefaults().flag(QStringLiteral("isShowTV"), true); }
QString UserManager::basicAuthUser() const { return text("basicAuthUser"); }
QString UserManager::basicAuthPassword() const { return text("basicAuthPassword"); }
// An unset id reads as 0, and so does gender below.
qint64 UserManager::id() const { return userDefaults().integer(QStringLiteral("id"), 0); }
QString UserManager::userNicName() const { return text("userNicName"); }
QString UserManager::userEmail() const { return text("userEmail"); }
QString UserManager::about() const { return text("about"); }
QString UserManager::userPhoneNumber() const { return text("userPhoneNumber"); }
QString UserManager::userImageProfile() const { return text("userImageProfile"); }
QString UserManager::fb() const { return text("fb"); }
QString UserManager::insta() const { return text("insta"); }
QString UserManager::twitter() const { return text("twitter"); }
QString UserManager::birthday() const { return text("birthday"); }
QString UserManager::userAddress() const { return text("userAddress"); }
qint64 UserManager::gender() const { return userDefaults().integer(QStringLiteral("gender"), 0); }
QString UserManager::fcmToken() const { return text("fcmToken"); }

} // namespace lumo
