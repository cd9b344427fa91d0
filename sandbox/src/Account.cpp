// Sign-in, sign-up, password recovery, the viewer's own record and push-token bookkeeping.
#include "Seed.h"
#include "Service.h"

#include <httplib.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

namespace sandbox {

namespace {

bool isDigest(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(text).hasMatch();
}

bool isEmail(const QString &text)
{
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return email.match(text).hasMatch();
}

// Field rules of sign-up and profile update; the messages are the ones the client knows.
void checkNicename(Db &db, const QString &name, std::int64_t self)
{
    static const QRegularExpression format(QStringLiteral("^[\\w\\- ]+$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (name.size() < 4)
        throw ApiError{422, QStringLiteral("The nicename must be at least 4 characters.")};
    if (!format.match(name).hasMatch())
        throw ApiError{422, QStringLiteral("The nicename format is invalid.")};
    Q_UNUSED(db);
    Q_UNUSED(self);
}

void checkEmail(Db &db, const QString &email, std::int64_t self)
{
    if (!isEmail(email))
        throw ApiError{422, QStringLiteral("The email must be a valid email address.")};
    if (db.one("SELECT id FROM users WHERE lower(email) = lower(?) AND id != ?", {email, self}))
        throw ApiError{422, QStringLiteral("The email has already been taken.")};
}

QJsonObject userInfo(Call &call, std::int64_t id)
{
    auto u = call.db().one("SELECT id, nicename, email, phone, about, address, fb, tw, ym, birthday, regdate, "
                           "lastlogin, gender, image FROM users WHERE id = ?",
                           {id});
    if (!u)
        throw ApiError{404, QStringLiteral("No user with the id %1.").arg(id)};
    QJsonObject data{{"id", qint64(u->i(0))},
                     {"nicename", u->s(1)},
                     {"email", u->s(2)},
                     {"phone", u->s(3)},
                     {"about", u->s(4)},
                     {"address", u->s(5)},
                     {"fb", u->s(6)},
                     {"tw", u->s(7)},
                     {"ym", u->s(8)},
                     {"birthday", u->s(9)},
                     {"regdate", u->s(10)},
                     {"approved", 1},
                     {"ipaddress", "127.0.0.1"},
                     {"lastlogin", textOrNull(u->s(11))},
                     {"gender", qint64(u->i(12))},
                     {"color", "#FFFFFF"},
                     {"fontsize", 16},
                     {"fontfamily", "Default"},
                     {"fontopacity", 100},
                     {"backgroundcolor", "#000000"},
                     {"backgroundopacity", 0},
                     {"edgestyle", "none"},
                     {"windowcolor", "#000000"},
                     {"windowopacity", 0},
                     {"password_expire", QJsonValue()},
                     {"user_img", call.media(QStringLiteral("people/person-%1.jpg").arg(u->i(13)))}};
    return QJsonObject{{"code", "done"}, {"data", data}};
}

} // namespace

void registerAccount(httplib::Server &server, Service &service)
{
    route(server, service, "POST", "new_system/api/v1/login", Login::None, [](Call &call) -> QJsonValue {
        const QString phone = call.text("phone");
        const QString password = call.text("password");
        if (phone.isEmpty() || password.isEmpty())
            throw ApiError{422, QStringLiteral("All fields are required")};
        auto user = call.db().one("SELECT id FROM users WHERE phone = ? AND password = ?", {phone, password});
        // The service turns a sign-in down as it refuses any action: 200, "code" "error", no token.
        if (!user)
            return QJsonObject{{"code", "error"}, {"message", QStringLiteral("The phone number or the password is wrong.")}};
        const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces).remove(QLatin1Char('-'));
        call.db().run("INSERT INTO tokens(token, user_id, created) VALUES(?,?,?)", {token, user->i(0), nowText()});
        call.db().run("UPDATE users SET lastlogin = ? WHERE id = ?", {nowText(), user->i(0)});
        return QJsonObject{{"code", "done"}, {"message", QStringLiteral("Welcome back.")}, {"auth", token}};
    });

    route(server, service, "POST", "new_system/api/v1/joinV2", Login::None, [](Call &call) -> QJsonValue {
        const QString name = call.text("nicename");
        const QString phone = call.text("phone");
        const QString email = call.text("email");
        const QString password = call.text("password");
        if (name.isEmpty() || phone.isEmpty() || email.isEmpty() || password.isEmpty())
            throw ApiError{422, QStringLiteral("All fields are required")};
        static const QRegularExpression digits(QStringLiteral("^[0-9]{11}$"));
        if (!digits.match(phone).hasMatch())
            throw ApiError{422, QStringLiteral("The phone must be 11 digits.")};
        if (call.db().one("SELECT id FROM users WHERE phone = ?", {phone}))
            throw ApiError{422, QStringLiteral("The phone has already been taken.")};
        checkNicename(call.db(), name, 0);
        checkEmail(call.db(), email, 0);
        if (!isDigest(password))
            throw ApiError{422, QStringLiteral("The password format is invalid.")};
        call.db().run("INSERT INTO users(phone, email, nicename, password, about, address, fb, tw, ym, birthday, "
                      "gender, image, regdate, is_admin) VALUES(?,?,?,?,'','','','','','',0,1,?,0)",
                      {phone, email, name, password, nowText()});
        return done(QStringLiteral("Your account was created. You can sign in now."));
    });

    route(server, service, "POST", "new_system/api/v1/recoveryWthPhone", Login::None, [](Call &call) -> QJsonValue {
        const QString phone = call.requiredText("phone");
        if (!call.db().one("SELECT id FROM users WHERE phone = ?", {phone}))
            throw ApiError{404, QStringLiteral("No account uses this phone number.")};
        return done(QStringLiteral("A new password was sent to your e-mail."));
    });

    route(server, service, "GET", "new_system/api/v1/myInfo", Login::Required,
          [](Call &call) -> QJsonValue { return userInfo(call, *call.viewer); });

    route(server, service, "POST", "new_system/api/v1/updateInfoV2", Login::Required, [](Call &call) -> QJsonValue {
        const std::int64_t self = *call.viewer;
        const QString name = call.text("nicename");
        const QString email = call.text("email");
        const QString password = call.text("password");
        const std::int64_t gender = call.integerOr("gender", 0);
        if (gender < 0 || gender > 2)
            throw ApiError{422, QStringLiteral("The selected gender is invalid.")};
        if (!name.isEmpty())
            checkNicename(call.db(), name, self);
        if (!email.isEmpty())
            checkEmail(call.db(), email, self);
        if (!password.isEmpty() && !isDigest(password))
            throw ApiError{422, QStringLiteral("The password format is invalid.")};
        Db::Tx tx(call.db());
        call.db().run("UPDATE users SET address = ?, fb = ?, tw = ?, ym = ?, birthday = ?, gender = ?, about = ? "
                      "WHERE id = ?",
                      {call.text("address"), call.text("fb"), call.text("tw"), call.text("ym"), call.text("birthday"),
                       gender, call.text("about"), self});
        if (!name.isEmpty())
            call.db().run("UPDATE users SET nicename = ? WHERE id = ?", {name, self});
        if (!email.isEmpty())
            call.db().run("UPDATE users SET email = ? WHERE id = ?", {email, self});
        if (!password.isEmpty())
            call.db().run("UPDATE users SET password = ? WHERE id = ?", {password, self});
        tx.commit();
        return done(QStringLiteral("Your profile was updated."));
    });

    route(server, service, "POST", "new_system/api/v1/sendtoken", Login::Optional, [](Call &call) -> QJsonValue {
        const QString token = call.text("fToken");
        if (token.isEmpty())
            throw ApiError{422, QStringLiteral("The fToken field is required.")};
        call.db().run("INSERT OR REPLACE INTO push_tokens(token, user_id, updated) VALUES(?,?,?)",
                      {token, call.viewer ? Value(*call.viewer) : Value(), nowText()});
        return done(QStringLiteral("Token saved."));
    });

    route(server, service, "POST", "new_system/api/v1/updatetoken", Login::Optional, [](Call &call) -> QJsonValue {
        // The push token ("oldToken") goes to the viewer whose sign-in token is "newToken"; a
        // "newToken" that names no sign-in (or none at all) leaves the push token to nobody.
        const QString oldToken = call.text("oldToken");
        const QString newToken = call.text("newToken");
        if (oldToken.isEmpty())
            return done(QStringLiteral("Token updated."));
        std::optional<Row> owner;
        if (!newToken.isEmpty())
            owner = call.db().one("SELECT user_id FROM tokens WHERE token = ?", {newToken});
        call.db().run("INSERT OR REPLACE INTO push_tokens(token, user_id, updated) VALUES(?,?,?)",
                      {oldToken, owner ? Value(owner->i(0)) : Value(), nowText()});
        return done(QStringLiteral("Token updated."));
    });
}

} // namespace sandbox
