#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace lumo {

/// The relative age of `date` seen from `now`, as list rows show it ("just now", "5 seconds ago",
/// "yesterday", "2 weeks ago", ...). Whole seconds, truncated; a month is 30 days, a year 365.
/// A date in the future reads "just now". The texts are English on purpose.
QString timeAgoDisplay(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTimeUtc());

/// The same for an age already in whole seconds.
QString timeAgoText(qint64 seconds);

} // namespace lumo
