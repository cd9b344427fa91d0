#pragma once

#include "shell/base/RouterProtocols.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace lumo {

class SocialProfileViewModelType;

/// What the counters row of a profile reports: a tap on its Followers or Followings counter.
class SocialDelegate {
public:
    virtual ~SocialDelegate() = default;
    virtual void didTapFollowers() = 0;
    virtual void didTapFollowings() = 0;
};

/// The counters row of a profile: the user's posts (as the service counts them), followers and followings, each a number
/// over its title. The Followers and Followings counters open the follow lists.
class SocialProfileView : public QWidget {
    Q_OBJECT

public:
    explicit SocialProfileView(QWidget *parent = nullptr);

    WeakDelegate<SocialDelegate> delegate;
    std::shared_ptr<SocialProfileViewModelType> socialProfileViewModelType;
    /// Fills the three counters from the view model; nothing without one.
    void configure();

    /// The text of a counter: the number on one line, the localised title under it.
    static QString counterText(qint64 number, const char *titleKey);

    LumoDoruduBoldLabel *postsLabel() const { return m_postsLabel; }
    LumoDoruduBoldLabel *followersLabel() const { return m_followersLabel; }
    LumoDoruduBoldLabel *followingsLabel() const { return m_followingsLabel; }

    void handleFollowersTapped();
    void handleFollowingsTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutParts();

    QPointer<LumoDoruduBoldLabel> m_postsLabel;
    QPointer<LumoDoruduBoldLabel> m_followersLabel;
    QPointer<LumoDoruduBoldLabel> m_followingsLabel;
};

} // namespace lumo
