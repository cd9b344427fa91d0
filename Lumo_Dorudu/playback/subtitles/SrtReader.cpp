#include "playback/subtitles/SrtReader.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>

#include <algorithm>
#include <cmath>
#include <iconv.h>
#include <optional>

namespace lumo {

namespace {

QString fromWindows1256(const QByteArray &bytes)
{
    iconv_t converter = iconv_open("UTF-8", "WINDOWS-1256");
    if (converter == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QByteArray out(bytes.size() * 4 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        // A byte the code page leaves undefined: skip it rather than lose the rest.
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    out.truncate(qsizetype(out.size() - qsizetype(outLeft)));
    return QString::fromUtf8(out);
}

/// "HH:MM:SS,mmm" (hours optional, "." allowed before the milliseconds), in seconds.
std::optional<double> readTime(QStringView text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(\\d{1,6}):)?(\\d{1,2}):(\\d{1,2})(?:[,.](\\d{1,3}))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const double hours = m.capturedView(1).isEmpty() ? 0 : m.capturedView(1).toDouble();
    const double minutes = m.capturedView(2).toDouble();
    const double seconds = m.capturedView(3).toDouble();
    double millis = 0;
    if (const QStringView ms = m.capturedView(4); !ms.isEmpty())
        millis = ms.toDouble() * std::pow(10.0, 3 - ms.size());
    if (minutes >= 60 || seconds >= 60)
        return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds + millis / 1000;
}

QString plainText(const QStringList &lines)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|\\{\\\\[^}]*\\}"));
    QString text = lines.join(QLatin1Char('\n'));
    text.remove(markup);
    return text.trimmed();
}

} // namespace

SubtitleTrack::SubtitleTrack(std::vector<SubtitleCue> cues) : m_cues(std::move(cues))
{
    std::stable_sort(m_cues.begin(), m_cues.end(),
                     [](const SubtitleCue &a, const SubtitleCue &b) { return a.start < b.start; });
    for (const SubtitleCue &cue : m_cues)
        m_longestCue = std::max(m_longestCue, cue.end - cue.start);
}

QString SubtitleTrack::textAt(double seconds) const
{
    if (!std::isfinite(seconds))
        return {};
    // Cues that may still show start no earlier than the longest cue before `seconds`.
    auto it = std::lower_bound(m_cues.begin(), m_cues.end(), seconds - m_longestCue,
                               [](const SubtitleCue &cue, double t) { return cue.start < t; });
    QStringList shown;
    for (; it != m_cues.end() && it->start <= seconds; ++it)
        if (seconds < it->end && !it->text.isEmpty())
            shown.append(it->text);
    return shown.join(QLatin1Char('\n'));
}

QString decodeSubtitleBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = fromWindows1256(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

SubtitleTrack readSrt(const QByteArray &bytes)
{
    QString text = decodeSubtitleBytes(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));

    std::vector<SubtitleCue> cues;
    std::optional<SubtitleCue> current;
    QStringList body;
    const auto finish = [&] {
        if (current) {
            current->text = plainText(body);
            cues.push_back(*current);
        }
        current.reset();
        body.clear();
    };
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
    for (const QString &line : lines) {
        if (const qsizetype arrow = line.indexOf(QStringLiteral("-->")); arrow >= 0) {
            const QStringView left = QStringView(line).left(arrow);
            // Anything after the end time (position hints) is ignored.
            QStringView right = QStringView(line).mid(arrow + 3).trimmed();
            if (const qsizetype space = right.indexOf(QLatin1Char(' ')); space >= 0)
                right = right.left(space);
            const std::optional<double> start = readTime(left), end = readTime(right);
            if (start && end) {
                // A cue not closed by a blank line: its last line was the next cue's number.
                if (!body.isEmpty() && number.match(body.last()).hasMatch())
                    body.removeLast();
                finish();
                if (*end > *start)
                    current = SubtitleCue{*start, *end, {}};
                continue;
            }
        }
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        if (current)
            body.append(line);
    }
    finish();
    return SubtitleTrack(std::move(cues));
}

} // namespace lumo
