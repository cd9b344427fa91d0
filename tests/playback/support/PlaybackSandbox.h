#pragma once

#include "support/sandbox/SandboxProcess.h"
#include "support/ScopedObjectStore.h"

#include "platform/media/MediaPlayer.h"
#include "platform/store/DefaultsStore.h"
#include "support/Prerequisite.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace lumo::test {

/// The sample media folder (LUMO_SANDBOX_MEDIA), or empty when it names none.
inline QString sampleMediaDir() { return sampleMediaFolder(); }

/// One local content service for the suite, serving the sample media; each test gets fresh
/// defaults pointing the API client at it, a fresh object store, and players without sound.
class PlaybackSandbox : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sandbox = new SandboxProcess;
        if (!sampleMediaDir().isEmpty())
            QFile::link(sampleMediaDir(), sandbox->mediaDir());
        ASSERT_TRUE(sandbox->start()) << sandbox->output().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sandbox && sandbox->running());
        DefaultsStore::install(&defaults);
        defaults.setValue(QStringLiteral("host"), sandbox->base());
        defaults.setValue(QStringLiteral("basicAuthUser"), SandboxProcess::apiUser());
        defaults.setValue(QStringLiteral("basicAuthPassword"), SandboxProcess::apiPassword());
        MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
    }
    void TearDown() override { DefaultsStore::install(nullptr); }

    /// Whether the sample media is there (tests that play media skip without it).
    static bool hasMedia() { return !sampleMediaDir().isEmpty(); }

    MemoryDefaultsStore defaults;
    ScopedObjectStore objects;
    static inline SandboxProcess *sandbox = nullptr;
};

} // namespace lumo::test
