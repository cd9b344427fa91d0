#include "platform/media/MediaPlayer.h"

#include "platform/media/MpvPlayer.h"

namespace lumo {

namespace {

QString &audioOutput()
{
    static QString output;
    return output;
}

MediaPlayer::Factory &factory()
{
    static MediaPlayer::Factory installed;
    return installed;
}

} // namespace

void MediaPlayer::setDefaultAudioOutput(const QString &output)
{
    audioOutput() = output;
}

QString MediaPlayer::defaultAudioOutput()
{
    // Test runs (ctest sets LUMO_TEST) play silently unless a test chose an output.
    if (audioOutput().isEmpty() && qEnvironmentVariableIsSet("LUMO_TEST"))
        return QStringLiteral("null");
    return audioOutput();
}

std::unique_ptr<MediaPlayer> MediaPlayer::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return std::make_unique<MpvPlayer>(parent);
}

void MediaPlayer::installFactory(Factory installed)
{
    factory() = std::move(installed);
}

} // namespace lumo
