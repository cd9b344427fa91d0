#include "shell/helpers/TimeAgo.h"

namespace lumo {
namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 3600;
constexpr qint64 kDay = 86400;
constexpr qint64 kWeek = 604800;
constexpr qint64 kMonth = 2592000; // 30 days
constexpr qint64 kYear = 31536000; // 365 days

QString counted(qint64 value, const char *suffix)
{
    return QString::number(value) + QLatin1String(suffix);
}

} // namespace

QString timeAgoText(qint64 s)
{
    if (s <= 4)
        return QStringLiteral("just now");
    if (s < kMinute)
        return counted(s, " seconds ago");
    if (s < 2 * kMinute)
        return QStringLiteral("a minute ago");
    if (s < kHour)
        return counted(s / kMinute, " minutes ago");
    if (s < 2 * kHour)
        return QStringLiteral("an hour ago");
    if (s < kDay)
        return counted(s / kHour, " hours ago");
    if (s < 2 * kDay)
        return QStringLiteral("yesterday");
    if (s < kWeek)
        return counted(s / kDay, " days ago");
    if (s < 2 * kWeek)
        return QStringLiteral("last week");
    if (s < kMonth)
        return counted(s / kWeek, " weeks ago");
    if (s < 2 * kMonth)
        return QStringLiteral("last month");
    if (s < kYear)
        return counted(s / kMonth, " months ago");
    if (s < 2 * kYear)
        return QStringLiteral("last year");
    return counted(s / kYear, " years ago");
}

QString timeAgoDisplay(const QDateTime &date, const QDateTime &now)
{
    // msecsTo / 1000 truncates toward zero, so 1.9 s in the future is still 1 s.
    return timeAgoText(date.msecsTo(now) / 1000);
}

} // namespace lumo
