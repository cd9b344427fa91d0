// The one reading of the service's times, shared by requests, the wall, notifications, messages
// and title comments.
#include "core/json/ServerDate.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ServerDate, ReadsTheServicesFormatInLocalTimeAndFallsBackToNow)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QDateTime written(QDate(2024, 1, 31), QTime(23, 59, 58), Qt::LocalTime);
    const struct {
        std::optional<QString> text;
        QDateTime expected;
    } cases[] = {
        {QStringLiteral("2024-01-31 23:59:58"), written},
        {std::nullopt, now},
        {QString(), now},
        {QStringLiteral("2024-01-31"), now},
        {QStringLiteral("2024-01-31T23:59:58"), now},
        {QStringLiteral("2024-13-01 10:00:00"), now},
        {QStringLiteral("yesterday"), now},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("(absent)")).toStdString());
        const QDateTime read = serverDate(c.text, now);
        EXPECT_EQ(read, c.expected);
        EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
    }
    // A null `now` tells an unreadable time apart.
    EXPECT_FALSE(serverDate(QStringLiteral("soon"), QDateTime()).isValid());
    EXPECT_EQ(serverDate(QStringLiteral("2024-01-31 23:59:58"), QDateTime()), written);
}

} // namespace
} // namespace lumo
