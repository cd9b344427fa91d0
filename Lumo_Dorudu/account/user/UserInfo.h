#pragma once

#include "core/json/JsonDecode.h"

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The viewer's own account record, the reply of `myInfo`. Only selected fields are kept, as
/// copies in the defaults store (see storeUserInfo()); the subtitle-style and bookkeeping fields
/// are decoded for their types only.
struct UserInfo {
    struct UserInfoData {
        std::optional<qint64> id;
        std::optional<QString> nicename;
        std::optional<QString> email;
        std::optional<QString> phone;
        std::optional<QString> about;
        std::optional<QString> address;
        std::optional<QString> fb;
        std::optional<QString> tw;
        std::optional<QString> ym;
        std::optional<QString> birthday;
        std::optional<QString> regdate;
        std::optional<qint64> approved;
        std::optional<QString> ipaddress;
        std::optional<QString> lastlogin;
        std::optional<qint64> gender; ///< 1 male, 2 female; 0 or absent: not set
        std::optional<QString> color;
        std::optional<qint64> fontsize;
        std::optional<QString> fontfamily;
        std::optional<qint64> fontopacity;
        std::optional<QString> backgroundcolor;
        std::optional<qint64> backgroundopacity;
        std::optional<QString> edgestyle;
        std::optional<QString> windowcolor;
        std::optional<qint64> windowopacity;
        std::optional<QString> password_expire;
        std::optional<QString> user_img;

        static UserInfoData decode(json::Reader &r);
    };

    std::optional<QString> code;
    std::optional<UserInfoData> data;

    static UserInfo decode(json::Reader &r);

    /// Whether the reply can be stored: it carries "data" and its "code" does not report an error.
    /// A refused reply must leave the stored profile as it was.
    bool isStorable() const;
    /// The record on one line for the console (no secrets: the record holds none).
    QString describe() const;
};

/// Which keys a store of the record writes: the login writes all twelve, the profile update
/// leaves "id" and "userPhoneNumber" as the login stored them; the refresh after a social profile
/// page writes eleven, leaves "about" alone and never removes "id".
enum class UserInfoStore { login, profileUpdate, socialProfile };

/// Copies the record into the defaults store: an absent or empty text and an absent or 0 number
/// remove their key; "about" is always written (empty when absent).
void storeUserInfo(const UserInfo &info, UserInfoStore variant);

/// Whether a reply's "code" reports an error: it contains "error" (case-sensitive) anywhere.
bool codeReportsError(const std::optional<QString> &code);

} // namespace lumo
