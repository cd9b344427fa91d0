#include "platform/audio/AudioSession.h"

namespace lumo {

AudioSession &AudioSession::sharedInstance()
{
    static AudioSession session;
    return session;
}

bool AudioSession::setCategory(Category category, QString *error)
{
    if (m_failure) {
        if (error)
            *error = *m_failure;
        return false;
    }
    m_category = category;
    return true;
}

void AudioSession::reset()
{
    m_category = Category::soloAmbient;
    m_failure.reset();
}

} // namespace lumo
