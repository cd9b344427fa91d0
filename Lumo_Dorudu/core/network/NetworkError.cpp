#include "NetworkError.h"

#include <array>

namespace lumo {
namespace {

constexpr std::array<std::pair<NetworkError, const char *>, 10> kTexts{{
    {NetworkError::faieldDecode, "Error with fetching data"},
    {NetworkError::unknownError, "Something wen't wrong, try again please."},
    {NetworkError::password, "Password must be at least 6 char"},
    {NetworkError::validation, "All fields are required"},
    {NetworkError::phoneNumberError, "The phone has already been taken."},
    {NetworkError::nicknameFormatInvalid, "The nicename format is invalid."},
    {NetworkError::nicknameAtLeast4Char, "The nicename must be at least 4 characters."},
    {NetworkError::emailInvalid, "The email must be a valid email address."},
    {NetworkError::emailAlreadyTaken, "The email has already been taken."},
    {NetworkError::phoneLengthValidation, "The phone must be 11 digits."},
}};

} // namespace

QString rawValue(NetworkError error)
{
    for (const auto &[value, text] : kTexts) {
        if (value == error)
            return QString::fromUtf8(text);
    }
    return {};
}

std::optional<NetworkError> networkErrorFromRawValue(const QString &text)
{
    for (const auto &[value, raw] : kTexts) {
        if (text == QLatin1String(raw))
            return value;
    }
    return std::nullopt;
}

} // namespace lumo
