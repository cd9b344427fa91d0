#include "shell/theme/HexColor.h"

#include <QtGui/QRgba64>

#include <optional>

namespace lumo {
namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Scans like a hexadecimal number scanner: leading white space skipped, an optional "0x",
// then as many digits as there are. Nothing when no digit could be read.
std::optional<quint64> scanHex(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i + 1 < text.size() && text.at(i) == QLatin1Char('0')
        && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))
        && i + 2 < text.size() && hexDigit(text.at(i + 2)) >= 0)
        i += 2;
    quint64 value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const int d = hexDigit(text.at(i));
        if (d < 0)
            break;
        // Saturates rather than wraps; only 6- and 8-character texts are used, so this is moot.
        value = value > (~quint64(0) >> 4) ? ~quint64(0) : (value << 4) | quint64(d);
        any = true;
    }
    if (!any)
        return std::nullopt;
    return value;
}

int component(quint64 value, int shift)
{
    return static_cast<int>((value >> shift) & 0xff);
}

} // namespace

QColor colorFromHexString(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    const auto value = scanHex(digits);
    if (!value)
        return QColor(0, 0, 0, 255);
    const quint64 v = *value;
    if (digits.size() == 8)
        return QColor(component(v, 24), component(v, 16), component(v, 8), component(v, 0));
    if (digits.size() == 6)
        return QColor(component(v, 16), component(v, 8), component(v, 0), 255);
    return QColor(0, 0, 0, 255);
}

QString hexString(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("#000000");
    // From the 16-bit components in integers, so 8-bit colours come back exactly and a half
    // (0.5 x 255 = 127.5) truncates to 127.
    const QRgba64 rgb = color.toRgb().rgba64();
    const auto scaled = [](quint16 c) { return static_cast<int>(quint32(c) * 255u / 65535u); };
    const int value = scaled(rgb.red()) << 16 | scaled(rgb.green()) << 8 | scaled(rgb.blue());
    return QStringLiteral("#%1").arg(value, 6, 16, QLatin1Char('0'));
}

} // namespace lumo
