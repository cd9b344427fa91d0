#pragma once

#include "platform/ui/lists/CollectionView.h"
#include "shell/widgets/LumoDoruduView.h"
#include "shell/base/RouterProtocols.h"
#include "social/profile/SocialProfileViewModel.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

namespace lumo {


/// What a post of the profile's grid reports: it was tapped.
class SocialProfileDelegate {
public:
    virtual ~SocialProfileDelegate() = default;
    virtual void didTapPost() = 0;
};

/// One post of the profile's grid: its picture (a video shows its own address's picture) and,
/// for a video, a dark band with the camera icon along the bottom.
class SocialProfileCell : public ui::CollectionViewCell {
    Q_OBJECT

public:
    explicit SocialProfileCell(QWidget *parent = nullptr);

    WeakDelegate<SocialProfileDelegate> socialProfileDelegate;
    std::optional<SocialProfilePostViewModel> didReceivedSocialProfilePostViewModel;
    /// Shows the post it holds; nothing without one.
    void configure();
    void handleTapCell();

    LumoDoruduImageView *postImageView() const { return m_postImageView; }
    LumoDoruduView *containerVideoIcon() const { return m_containerVideoIcon; }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutParts();

    QPointer<LumoDoruduImageView> m_postImageView;
    QPointer<LumoDoruduView> m_containerVideoIcon;
    QPointer<LumoDoruduImageView> m_iconVideoImageView;
};

/// The profile's grid: one section of the posts loaded so far, three to a line on a phone.
class SocialProfileDataSource : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    /// Handed over once the first page arrived; no items before.
    std::shared_ptr<SocialProfileViewModelType> socialProfileViewModel;
    WeakDelegate<SocialProfileDelegate> delegate;

    int numberOfItems(ui::CollectionView *collection, int section) override;
    ui::CollectionViewCell *cellForItem(ui::CollectionView *collection, const ui::IndexPath &path) override;
    QSize sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &layout, const ui::IndexPath &path) override;
};

} // namespace lumo
