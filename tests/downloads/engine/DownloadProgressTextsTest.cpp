#include "downloads/engine/DownloadItem.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using download::ScaledFigure;
using download::TaskProgress;

TEST(DownloadProgressTexts, FirstReportWithoutSizes)
{
    const DownloadProgressTexts texts = downloadProgressTexts(TaskProgress{});
    EXPECT_FALSE(texts.totalSize);
    EXPECT_FALSE(texts.downloadedOfTotal);
    EXPECT_FALSE(texts.speed);
    EXPECT_EQ(texts.percentage, QStringLiteral("0"));
    ASSERT_EQ(texts.summary.size(), 3u);
    EXPECT_EQ(texts.summary[0].text, QString());
    EXPECT_EQ(texts.summary[1].text, QStringLiteral(" | Calculating..."));
    EXPECT_TRUE(texts.summary[1].foreground.has_value());
    EXPECT_EQ(texts.summary[2].text, QStringLiteral("\nTime left "));
}

TEST(DownloadProgressTexts, SizesSpeedAndPercentage)
{
    TaskProgress progress;
    progress.totalSize = ScaledFigure{1.25f, "GB"};
    progress.downloadedSize = ScaledFigure{300, "MB"};
    progress.speed = ScaledFigure{1.5f, "MB"};
    progress.progress = 0.2449f;
    const DownloadProgressTexts texts = downloadProgressTexts(progress);
    EXPECT_EQ(texts.totalSize, QStringLiteral("1.25 GB"));
    EXPECT_EQ(texts.speed, QStringLiteral("1.50 MB/sec"));
    EXPECT_EQ(texts.downloadedOfTotal, QStringLiteral("300.00 MB / 1.25 GB"));
    EXPECT_EQ(texts.percentage, QStringLiteral("24"));
    EXPECT_EQ(plainText(texts.summary), QStringLiteral("1.25 GB | 300.00 MB\nTime left "));

    progress.totalSize.reset();
    EXPECT_EQ(downloadProgressTexts(progress).downloadedOfTotal, QStringLiteral("300.00 MB / "));
}

TEST(DownloadProgressTexts, RemainingTimePieces)
{
    struct Case {
        int h, m, s;
        const char *text;
    };
    for (const Case &c : {Case{1, 0, 0, "1 Hours "}, Case{1, 5, 0, "1 Hours 5 Min "}, Case{0, 0, 42, "42 sec"},
                          Case{0, 0, 59, "59 sec"}, Case{2, 3, 4, "2 Hours 3 Min 4 sec"}, Case{0, 0, 0, ""}}) {
        TaskProgress progress;
        progress.remainingTime = TaskProgress::Remaining{c.h, c.m, c.s};
        const DownloadProgressTexts texts = downloadProgressTexts(progress);
        EXPECT_EQ(texts.remainingTime, QString::fromUtf8(c.text));
        EXPECT_EQ(texts.summary.back().text, QStringLiteral("\nTime left ") + QString::fromUtf8(c.text));
    }
}

TEST(DownloadProgressTexts, FullStopWhateverTheLanguage)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Iraq));
    TaskProgress progress;
    progress.totalSize = ScaledFigure{1234.5f, "MB"};
    progress.progress = 0.5f;
    const DownloadProgressTexts texts = downloadProgressTexts(progress);
    QLocale::setDefault(before);
    EXPECT_EQ(texts.totalSize, QStringLiteral("1234.50 MB"));
    EXPECT_EQ(texts.percentage, QStringLiteral("50"));
}

TEST(DownloadProgressTexts, ItemCallsOnlyTheCallbacksThatAreSet)
{
    DownloadItem item(0, false, 1, {}, {}, {}, {}, "Film", std::nullopt, std::nullopt);
    QStringList heard;
    item.completionPercentage = [&](const QString &text) { heard << "percent " + text; };
    item.completionDownloadedFileSize = [&](const QString &text) { heard << "size " + text; };
    TaskProgress progress;
    progress.progress = 0.5f;
    item.reportProgress(progress);
    EXPECT_EQ(heard, QStringList{"percent 50"});
    progress.downloadedSize = ScaledFigure{2, "MB"};
    progress.totalSize = ScaledFigure{4, "MB"};
    item.reportProgress(progress);
    EXPECT_EQ(heard, (QStringList{"percent 50", "size 2.00 MB / 4.00 MB", "percent 50"}));
    EXPECT_FLOAT_EQ(item.lastProgress(), 0.5f);
}

TEST(DownloadProgressTexts, ScaledUnits)
{
    EXPECT_EQ(download::scaledBytes(512).unit, QStringLiteral("KB"));
    EXPECT_EQ(download::scaledBytes(3.0 * 1024 * 1024).unit, QStringLiteral("MB"));
    EXPECT_FLOAT_EQ(download::scaledBytes(1.5 * 1024 * 1024 * 1024).value, 1.5f);
    EXPECT_EQ(download::scaledBytes(1.5 * 1024 * 1024 * 1024).unit, QStringLiteral("GB"));
}

} // namespace
} // namespace lumo
