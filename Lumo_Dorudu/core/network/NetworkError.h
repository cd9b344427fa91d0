#pragma once

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// Why a request failed; each case's text is the message shown to the viewer as is.
enum class NetworkError {
    faieldDecode,          ///< "Error with fetching data"
    unknownError,          ///< "Something wen't wrong, try again please."
    password,              ///< "Password must be at least 6 char"
    validation,            ///< "All fields are required"
    phoneNumberError,      ///< "The phone has already been taken."
    nicknameFormatInvalid, ///< "The nicename format is invalid."
    nicknameAtLeast4Char,  ///< "The nicename must be at least 4 characters."
    emailInvalid,          ///< "The email must be a valid email address."
    emailAlreadyTaken,     ///< "The email has already been taken."
    phoneLengthValidation, ///< "The phone must be 11 digits."
};

/// The case's text.
QString rawValue(NetworkError error);
/// The case whose text equals `text` exactly (case-sensitive, untrimmed), else nothing.
std::optional<NetworkError> networkErrorFromRawValue(const QString &text);

} // namespace lumo
