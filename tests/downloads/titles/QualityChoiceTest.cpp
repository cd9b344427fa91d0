#include "details/QualityMenu.h"

#include <gtest/gtest.h>

namespace lumo::test {
namespace {

MediaQuality file(const char *type, const char *url)
{
    MediaQuality quality;
    quality.type = QString::fromLatin1(type);
    quality.url = QString::fromLatin1(url);
    return quality;
}

// A menu entry names a quality; the file downloaded is the first of that name whose address holds
// the episode's key (a film has none), so a reply listing other episodes' files cannot slip one in.
TEST(QualityChoice, FirstFileOfTheChosenNameWhoseAddressHoldsTheKey)
{
    const std::vector<MediaQuality> reply = {file("480p", "http://h/v/e1-480p.mp4"), file("720p", "http://h/v/e2-720p.mp4"),
                                             file("480p", "http://h/v/e2-480p.mp4"), file("480p", "http://h/v/e2-alt.mp4")};
    struct Case {
        const char *type;
        const char *key;
        const char *expected; // nullptr: nothing is downloaded
    };
    const Case cases[] = {
        {"480p", "", "http://h/v/e1-480p.mp4"},   // a film: same names are one choice, the first wins
        {"480p", "e2", "http://h/v/e2-480p.mp4"}, // another episode's file of that name is passed over
        {"720p", "e1", nullptr},                  // no file of that name for this episode
        {"1080p", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " key " + c.key);
        const auto chosen = qualityNamed(reply, QString::fromLatin1(c.type), QString::fromLatin1(c.key));
        if (!c.expected) {
            EXPECT_FALSE(chosen.has_value());
            continue;
        }
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->url, QString::fromLatin1(c.expected));
    }
    // A file without a name is offered as an empty entry and can still be chosen.
    MediaQuality unnamed;
    unnamed.url = QStringLiteral("http://h/v/x.mp4");
    EXPECT_TRUE(qualityNamed({unnamed}, QString()).has_value());
}

} // namespace
} // namespace lumo::test
