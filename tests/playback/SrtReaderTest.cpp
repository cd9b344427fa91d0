// Our SubRip reader: the encodings and layouts subtitle files come in.
#include "playback/subtitles/SrtReader.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumo;

namespace {

TEST(SrtReaderTest, ReadsTheLayoutsFilesComeIn)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"LF, comma", "1\n00:00:01,000 --> 00:00:02,500\nFirst line\nSecond line\n\n2\n00:00:03,000 --> 00:00:04,000\nNext\n"},
        {"CRLF with BOM", "\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,500\r\nFirst line\r\nSecond line\r\n\r\n2\r\n"
                          "00:00:03,000 --> 00:00:04,000\r\nNext\r\n"},
        {"CR, dot, no numbers, markup", "00:00:01.000 --> 00:00:02.500 X1:10 X2:20\r<i>First line</i>\rSecond line\r\r"
                                        "00:00:03.0 --> 00:00:04\r{\\an8}Next\r"},
        {"no blank line between cues", "1\n00:00:01,000 --> 00:00:02,500\nFirst line\nSecond line\n2\n00:00:03,000 --> 00:00:04,000\nNext"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SubtitleTrack track = readSrt(c.bytes);
        ASSERT_EQ(track.cues().size(), 2u);
        EXPECT_EQ(track.textAt(0.999), QString());
        EXPECT_EQ(track.textAt(1.0), QStringLiteral("First line\nSecond line"));
        EXPECT_EQ(track.textAt(2.499), QStringLiteral("First line\nSecond line"));
        EXPECT_EQ(track.textAt(2.5), QString()) << "the end is not shown";
        EXPECT_EQ(track.textAt(3.5), QStringLiteral("Next"));
    }
}

TEST(SrtReaderTest, ArabicComesThroughInUtf8AndWindows1256)
{
    const QString hello = QStringLiteral("مرحبا");
    const QByteArray head = "1\n00:00:00,000 --> 00:00:01,000\n";
    EXPECT_EQ(readSrt(head + hello.toUtf8()).textAt(0.5), hello);
    // The same word in Windows-1256: not valid UTF-8, so the Arabic code page is used.
    EXPECT_EQ(readSrt(head + QByteArray("\xE3\xD1\xCD\xC8\xC7")).textAt(0.5), hello);
}

TEST(SrtReaderTest, MalformedCuesAreLeftOutAndTheRestRead)
{
    const QByteArray bytes = "1\n00:00:05,000 --> 00:00:04,000\nBackwards\n\n"
                             "2\n00:61:00,000 --> 00:62:00,000\nBad minutes\n\n"
                             "3\nnot a time --> either\nGarbage\n\n"
                             "4\n00:00:07,000 --> 00:00:09,000\nKept\n\n"
                             "5\n00:00:08,000 --> 00:00:10,000\nOverlapping\n";
    const SubtitleTrack track = readSrt(bytes);
    ASSERT_EQ(track.cues().size(), 2u);
    EXPECT_EQ(track.textAt(8.5), QStringLiteral("Kept\nOverlapping"));
    EXPECT_EQ(track.textAt(9.5), QStringLiteral("Overlapping"));
    EXPECT_EQ(track.textAt(std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_TRUE(readSrt(QByteArray()).isEmpty());
    EXPECT_TRUE(readSrt(QByteArray("\xFF\xFE\x00\x01", 4)).isEmpty());
}

} // namespace
