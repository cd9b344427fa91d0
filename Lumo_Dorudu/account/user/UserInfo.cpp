#include "account/user/UserInfo.h"

#include "core/user/UserManager.h"
#include "platform/store/DefaultsStore.h"

#include <QtCore/QStringList>

namespace lumo {

UserInfo::UserInfoData UserInfo::UserInfoData::decode(json::Reader &r)
{
    UserInfoData d;
    r.read(d.id, "id");
    r.read(d.nicename, "nicename");
    r.read(d.email, "email");
    r.read(d.phone, "phone");
    r.read(d.about, "about");
    r.read(d.address, "address");
    r.read(d.fb, "fb");
    r.read(d.tw, "tw");
    r.read(d.ym, "ym");
    r.read(d.birthday, "birthday");
    r.read(d.regdate, "regdate");
    r.read(d.approved, "approved");
    r.read(d.ipaddress, "ipaddress");
    r.read(d.lastlogin, "lastlogin");
    r.read(d.gender, "gender");
    r.read(d.color, "color");
    r.read(d.fontsize, "fontsize");
    r.read(d.fontfamily, "fontfamily");
    r.read(d.fontopacity, "fontopacity");
    r.read(d.backgroundcolor, "backgroundcolor");
    r.read(d.backgroundopacity, "backgroundopacity");
    r.read(d.edgestyle, "edgestyle");
    r.read(d.windowcolor, "windowcolor");
    r.read(d.windowopacity, "windowopacity");
    r.read(d.password_expire, "password_expire");
    r.read(d.user_img, "user_img");
    return d;
}

UserInfo UserInfo::decode(json::Reader &r)
{
    UserInfo info;
    r.read(info.code, "code");
    r.read(info.data, "data");
    return info;
}

bool codeReportsError(const std::optional<QString> &code)
{
    return code.value_or(QString()).contains(QStringLiteral("error"), Qt::CaseSensitive);
}

bool UserInfo::isStorable() const { return data.has_value() && !codeReportsError(code); }

QString UserInfo::describe() const
{
    QStringList parts{QStringLiteral("code: %1").arg(code.value_or(QString()))};
    if (data) {
        parts << QStringLiteral("id: %1").arg(data->id.value_or(0))
              << QStringLiteral("nicename: %1").arg(data->nicename.value_or(QString()))
              << QStringLiteral("gender: %1").arg(data->gender.value_or(0));
    }
    return QStringLiteral("UserInfo(%1)").arg(parts.join(QStringLiteral(", ")));
}

namespace {

void storeText(DefaultsStore &store, const char *key, const std::optional<QString> &value)
{
    if (value && !value->isEmpty())
        store.setValue(QString::fromLatin1(key), *value);
    else
        store.remove(QString::fromLatin1(key));
}

void storeNumber(DefaultsStore &store, const char *key, const std::optional<qint64> &value)
{
    if (value && *value != 0)
        store.setValue(QString::fromLatin1(key), *value);
    else
        store.remove(QString::fromLatin1(key));
}

} // namespace

void storeUserInfo(const UserInfo &info, UserInfoStore variant)
{
    DefaultsStore &store = UserManager::shared().userDefaults();
    const UserInfo::UserInfoData d = info.data.value_or(UserInfo::UserInfoData{});
    const bool login = variant == UserInfoStore::login;
    const bool socialProfile = variant == UserInfoStore::socialProfile;
    if (login)
        storeNumber(store, "id", d.id);
    else if (socialProfile && d.id.value_or(0) != 0) // a record without its id keeps the stored one
        store.setValue(QStringLiteral("id"), *d.id);
    storeText(store, "userEmail", d.email);
    storeText(store, "userImageProfile", d.user_img);
    if (login || socialProfile)
        storeText(store, "userPhoneNumber", d.phone);
    storeText(store, "userNicName", d.nicename);
    storeText(store, "birthday", d.birthday);
    storeText(store, "fb", d.fb);
    storeText(store, "insta", d.ym);
    storeText(store, "twitter", d.tw);
    storeNumber(store, "gender", d.gender);
    storeText(store, "userAddress", d.address);
    if (!socialProfile)
        store.setValue(QStringLiteral("about"), d.about.value_or(QString()));
}

} // namespace lumo
