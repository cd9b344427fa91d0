#pragma once

#include "platform/ui/image/ImageView.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QWidget;

namespace lumo {

/// What a screen showing the empty state implements: the viewer tapped "Try Again!".
class IllustrationProtocol {
public:
    virtual ~IllustrationProtocol() = default;
    virtual void didTapTryAgain() = 0;
};

/// The shared empty or error state: the picture "noData", a message and a "Try Again!" button in
/// the middle of a screen's view. A state's retry goes to the screen that was the delegate when it
/// was shown; screens hide the state before loading again.
class IllustrationManager : public QObject {
    Q_OBJECT

public:
    static IllustrationManager &shared();

    /// Builds the state in `view`, its retry bound to the current delegate.
    void show(const QString &message, QWidget *view);
    /// Removes every state's label, picture and button from `view`.
    void hide(QWidget *view);

    /// The screen to call back. Held weakly: a screen that is gone is not called.
    /// `object` is the QObject side of the screen, so its destruction clears the delegate.
    void setDelegate(IllustrationProtocol *delegate, QObject *object);
    template<class Screen>
    void setDelegate(Screen *screen)
    {
        setDelegate(static_cast<IllustrationProtocol *>(screen), static_cast<QObject *>(screen));
    }
    IllustrationProtocol *delegate() const;

    LumoDoruduBoldLabel *label() const { return m_label; }
    ui::ImageView *imageView() const { return m_imageView; }
    LumoDoruduButton *button() const { return m_button; }

    /// Action of a state's retry button: tells the screen the state was shown for, if it lives.
    static void handleTappedButton(IllustrationProtocol *delegate, const QPointer<QObject> &object);

private:
    IllustrationManager() = default;

    QPointer<LumoDoruduBoldLabel> m_label;
    QPointer<ui::ImageView> m_imageView;
    QPointer<LumoDoruduButton> m_button;
    IllustrationProtocol *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
};

} // namespace lumo
