#pragma once

#include <QtCore/QString>

#include <optional>

namespace lumo {

/// The process's audio behaviour. A desktop has no system-wide audio policy to negotiate, so the
/// category is a recorded intent that the player reads; the layer exists so that the launch has
/// one place to state it and tests can make the request fail.
class AudioSession {
public:
    enum class Category { soloAmbient, ambient, playback };

    static AudioSession &sharedInstance();

    /// Sets the category; false (with the reason in `error`) when it is refused.
    bool setCategory(Category category, QString *error = nullptr);
    Category category() const { return m_category; }

    /// Makes every later setCategory fail with `error` (nothing restores success).
    void setFailure(std::optional<QString> error) { m_failure = std::move(error); }
    /// Back to the starting category and no failure.
    void reset();

private:
    AudioSession() = default;

    Category m_category = Category::soloAmbient;
    std::optional<QString> m_failure;
};

} // namespace lumo
