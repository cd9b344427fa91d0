#pragma once

// Some tests need something of the machine: the generated sample media, a TLS backend, a D-Bus
// daemon, a display that gives keyboard focus. A developer running one binary by hand without it
// gets a skip that says what is missing; in CI and under ./test.sh (LUMO_REQUIRE_PREREQUISITES) the
// same absence fails the test, so that a machine without it can never report green.

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <gtest/gtest.h>

namespace lumo::test {

inline bool prerequisitesRequired()
{
    for (const char *name : {"CI", "LUMO_REQUIRE_PREREQUISITES"}) {
        const QByteArray value = qgetenv(name).trimmed().toLower();
        if (!value.isEmpty() && value != "0" && value != "false")
            return true;
    }
    return false;
}

/// The folder of generated sample media named by LUMO_SANDBOX_MEDIA, or empty when it names no
/// complete set (sandbox/media/make-media.sh writes its stamp last).
inline QString sampleMediaFolder()
{
    const QString media = qEnvironmentVariable("LUMO_SANDBOX_MEDIA");
    if (media.isEmpty() || !QFileInfo::exists(media + QStringLiteral("/.media-v1")))
        return {};
    return QFileInfo(media).absoluteFilePath();
}

inline constexpr const char *kSampleMediaMissing =
    "the sample media: LUMO_SANDBOX_MEDIA must name a folder made by sandbox/media/make-media.sh "
    "(./test.sh makes it; it needs ffmpeg and ImageMagick)";

} // namespace lumo::test

/// Fails (in CI and under ./test.sh) or skips (by hand) the current test when `available` is false.
/// Use it in a test body or in SetUp(); like ASSERT_*, it returns from the function.
#define LUMO_REQUIRE_PREREQUISITE(available, what)                                                 \
    do {                                                                                           \
        if (!(available)) {                                                                        \
            if (::lumo::test::prerequisitesRequired())                                             \
                FAIL() << "Missing prerequisite: " << (what);                                      \
            else                                                                                   \
                GTEST_SKIP() << "Missing prerequisite: " << (what);                                \
        }                                                                                          \
    } while (false)
