/*
 * Feeds the platform input method's visibility and rectangle changes into the show and hide
 * handlers, which report a lift height to whichever completion is set when the change arrives.
 * registerForKeyboardNotifications does nothing before the application object exists and does not
 * mark itself registered then, so a later call can still connect.
 */
#include "shell/helpers/HandleKeyboardHeight.h"

#include "shell/theme/Theme.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>

namespace lumo {

HandleKeyboardHeight &HandleKeyboardHeight::shared()
{
    // Allocated once and never deleted, so it outlives every screen whose completion it calls.
    static HandleKeyboardHeight *instance = new HandleKeyboardHeight;
    return *instance;
}

double HandleKeyboardHeight::liftFor(const QRect &keyboardFrame)
{
    // For example, a keyboard 300 high gives 300 plus theme::kKeyboardExtraLift.
    return keyboardFrame.height() + theme::kKeyboardExtraLift;
}

void HandleKeyboardHeight::registerForKeyboardNotifications()
{
    if (m_registered || !qGuiApp)
        return;
    m_registered = true;
    QInputMethod *method = QGuiApplication::inputMethod();
    connect(method, &QInputMethod::visibleChanged, this, &HandleKeyboardHeight::inputMethodChanged);
    connect(method, &QInputMethod::keyboardRectangleChanged, this, &HandleKeyboardHeight::inputMethodChanged);
}

void HandleKeyboardHeight::inputMethodChanged()
{
    QInputMethod *method = QGuiApplication::inputMethod();
    // The rectangle is wrapped in the same map a show notification carries, so both routes pass
    // the same QRect type check.
    if (method->isVisible())
        handleShowKeyboardWithNotification({{QString::fromLatin1(kKeyboardFrameEndKey),
                                             method->keyboardRectangle().toRect()}});
    else
        handleHideKeyboardWithNotification();
}

void HandleKeyboardHeight::handleShowKeyboardWithNotification(const QVariantMap &userInfo)
{
    const QVariant frame = userInfo.value(QString::fromLatin1(kKeyboardFrameEndKey));
    if (frame.typeId() != QMetaType::QRect)
        return;
    if (completion)
        completion(liftFor(frame.toRect()));
}

void HandleKeyboardHeight::handleHideKeyboardWithNotification(const QVariantMap &)
{
    if (completion)
        completion(0);
}

} // namespace lumo
