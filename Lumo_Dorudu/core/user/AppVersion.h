#pragma once

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The application's short version text, or nothing when the build carries none.
std::optional<QString> appVersion();
/// The same text, empty when there is none.
QString currentAppVersion();

} // namespace lumo
