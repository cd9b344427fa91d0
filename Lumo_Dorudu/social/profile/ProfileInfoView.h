#pragma once

#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace lumo {

class SocialProfileViewModelType;

/// The head of a profile: the user's picture above the name, and a row with the follow and the
/// message buttons. The screen connects the buttons; the view only shows the view model.
class ProfileInfoView : public QWidget {
    Q_OBJECT

public:
    explicit ProfileInfoView(QWidget *parent = nullptr);

    /// The screen's view model; configure() reads it.
    std::shared_ptr<SocialProfileViewModelType> didReceivedSocialProfileVM;
    /// Fills the picture, name and button titles from the view model; nothing without one.
    void configure();
    /// Changes the follow button's title (after a follow or unfollow) and fits the row to it.
    void setFollowTitle(const QString &title);

    LumoDoruduImageView *profileImageView() const { return m_profileImageView; }
    LumoDoruduBoldLabel *userNameInfoLabel() const { return m_userNameInfoLabel; }
    LumoDoruduButton *followMeButton() const { return m_followMeButton; }
    LumoDoruduButton *messageButton() const { return m_messageButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutParts();

    QPointer<LumoDoruduImageView> m_profileImageView;
    QPointer<LumoDoruduBoldLabel> m_userNameInfoLabel;
    QPointer<LumoDoruduButton> m_followMeButton;
    QPointer<LumoDoruduButton> m_messageButton;
};

} // namespace lumo
