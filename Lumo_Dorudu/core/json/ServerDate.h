#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace lumo {

/// A time as the service writes it, "yyyy-MM-dd HH:mm:ss", read in the device's time zone;
/// `now` when it is absent or cannot be read (pass a null `now` to tell such a text apart).
QDateTime serverDate(const std::optional<QString> &text, const QDateTime &now);

} // namespace lumo
