#include "downloads/engine/DownloadProgressTexts.h"

#include <cmath>

namespace lumo {
namespace {

// The platform's system pink, the colour of the downloaded part of the summary.
const QColor kSystemPink(0xFF, 0x2D, 0x55);

QString twoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

QString figureText(const download::ScaledFigure &figure)
{
    return twoDecimals(figure.value) + QLatin1Char(' ') + figure.unit;
}

} // namespace

QString plainText(const StyledText &text)
{
    QString out;
    for (const StyledRun &run : text)
        out += run.text;
    return out;
}

QString styledHtml(const StyledText &text)
{
    QString out;
    for (const StyledRun &run : text) {
        QString escaped = run.text.toHtmlEscaped();
        escaped.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        if (run.foreground)
            out += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(run.foreground->name(), escaped);
        else
            out += escaped;
    }
    return out;
}

DownloadProgressTexts downloadProgressTexts(const download::TaskProgress &progress)
{
    DownloadProgressTexts texts;
    const QString total = progress.totalSize ? figureText(*progress.totalSize) : QString();
    if (progress.totalSize)
        texts.totalSize = total;
    if (progress.speed)
        texts.speed = figureText(*progress.speed) + QStringLiteral("/sec");
    QString downloaded = QStringLiteral("Calculating...");
    if (progress.downloadedSize) {
        downloaded = figureText(*progress.downloadedSize);
        texts.downloadedOfTotal = downloaded + QStringLiteral(" / ") + total;
    }
    // "%.0f": halves round to even, as printf does.
    texts.percentage = QString::asprintf("%.0f", double(progress.progress) * 100.0);
    if (const auto &left = progress.remainingTime) {
        if (left->hours >= 1)
            texts.remainingTime += QString::number(left->hours) + QStringLiteral(" Hours ");
        if (left->minutes >= 1)
            texts.remainingTime += QString::number(left->minutes) + QStringLiteral(" Min ");
        if (left->seconds >= 1)
            texts.remainingTime += QString::number(left->seconds) + QStringLiteral(" sec");
    }
    texts.summary = {{total, std::nullopt},
                     {QStringLiteral(" | ") + downloaded, kSystemPink},
                     {QStringLiteral("\nTime left ") + texts.remainingTime, std::nullopt}};
    return texts;
}

} // namespace lumo
