/*
 * Renders one post tile of the profile's grid and feeds the grid from the shared view model. On
 * each cellForItem the data source dequeues a SocialProfileCell, gives it the delegate and a copy
 * of the post at that index, then calls configure, which loads the picture or, for a video, leaves
 * the placeholder and shows the camera band. A tap reaches the delegate only while the cell holds
 * a post, and prepareForReuse clears post, image and band so a reused tile shows nothing stale.
 */
#include "social/profile/SocialProfileCell.h"

#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/Interaction.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/CellIdentifiers.h"
#include "shell/helpers/ListFactories.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/profile/ProfileStyle.h"

#include <QtCore/QEvent>
#include <QtCore/QUrl>

namespace lumo {

namespace st = profilestyle;

SocialProfileCell::SocialProfileCell(QWidget *parent) : ui::CollectionViewCell(parent)
{
    setObjectName(QStringLiteral("SocialProfileCell"));
    // The tile shows while its picture loads, and behind a video, whose address holds no picture.
    m_postImageView = new LumoDoruduImageView(AppColor::primaryLighter, QImage(), QRect(), st::kPostRadius, contentView());
    m_postImageView->setObjectName(QStringLiteral("postImageView"));
    m_postImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    // The image and the band let mouse events through, so the tap registered on the cell itself
    // below receives them.
    m_postImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_containerVideoIcon = new LumoDoruduView(AppColor::black, true, QRect(), 0, st::kVideoBandAlpha, contentView());
    m_containerVideoIcon->setObjectName(QStringLiteral("containerVideoIcon"));
    m_containerVideoIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_iconVideoImageView = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("cameraIcon")), QRect(),
                                                   0, m_containerVideoIcon);
    m_iconVideoImageView->setObjectName(QStringLiteral("iconVideoImageView"));
    m_iconVideoImageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    ui::onTap(this, [this] { handleTapCell(); });
    layoutParts();
}

void SocialProfileCell::configure()
{
    if (!didReceivedSocialProfilePostViewModel)
        return;
    const Profile::Data &post = didReceivedSocialProfilePostViewModel->post;
    // A video's address is the whole film, never a picture: its tile keeps the placeholder.
    const QUrl picture = post.isVideo() ? QUrl() : QUrl(post.s_content.value_or(QString()));
    ui::RemoteImageLoader::shared().setImage(m_postImageView, picture);
    m_containerVideoIcon->setVisible(post.isVideo());
}

void SocialProfileCell::handleTapCell()
{
    if (!didReceivedSocialProfilePostViewModel)
        return;
    // The delegate is weak; when get() gives null the tap is dropped. didTapPost carries no index
    // of the tapped post.
    if (SocialProfileDelegate *d = socialProfileDelegate.get())
        d->didTapPost();
}

void SocialProfileCell::prepareForReuse()
{
    ui::CollectionViewCell::prepareForReuse();
    // Dropping the post first makes configure and handleTapCell do nothing until cellForItem hands
    // the cell a new one.
    didReceivedSocialProfilePostViewModel.reset();
    m_postImageView->setImage(QImage());
    m_containerVideoIcon->hide();
}

void SocialProfileCell::resizeEvent(QResizeEvent *event)
{
    ui::CollectionViewCell::resizeEvent(event);
    layoutParts();
}

void SocialProfileCell::changeEvent(QEvent *event)
{
    ui::CollectionViewCell::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutParts();
}

void SocialProfileCell::layoutParts()
{
    m_postImageView->setGeometry(rect());
    // The band spans the full width along the bottom; with a cell height of 120 and a band of 30,
    // say, it starts at y 90.
    m_containerVideoIcon->setGeometry(0, height() - st::kVideoBandHeight, width(), st::kVideoBandHeight);
    // The icon sits at the trailing end, vertically centred in the band. visualRect converts it
    // for the layout direction, which is why a direction change lays out again.
    const QRect icon(width() - st::kVideoIconTrailing - st::kVideoIconSize, (st::kVideoBandHeight - st::kVideoIconSize) / 2,
                     st::kVideoIconSize, st::kVideoIconSize);
    m_iconVideoImageView->setGeometry(visualRect(m_containerVideoIcon, icon));
}

int SocialProfileDataSource::numberOfItems(ui::CollectionView *, int)
{
    return socialProfileViewModel ? int(socialProfileViewModel->arrayOfPosts().size()) : 0;
}

ui::CollectionViewCell *SocialProfileDataSource::cellForItem(ui::CollectionView *collection, const ui::IndexPath &path)
{
    ui::CollectionViewCell *cell = collection->dequeueReusableCell(QString::fromLatin1(cellid::SOCIAL_PROFILE_CELL_ID), path);
    auto *postCell = qobject_cast<SocialProfileCell *>(cell);
    // A dequeued cell of another type, or no view model, comes back unconfigured.
    if (!postCell || !socialProfileViewModel)
        return cell;
    const auto &posts = socialProfileViewModel->arrayOfPosts();
    // An index outside the loaded posts, such as item 5 with 5 posts loaded, returns the cell
    // without handing it a post.
    if (path.item() < 0 || path.item() >= int(posts.size()))
        return cell;
    postCell->socialProfileDelegate = delegate;
    // The post is copied into the cell, so it shows what the list held at this moment until
    // configured again.
    postCell->didReceivedSocialProfilePostViewModel = SocialProfilePostViewModel{posts[size_t(path.item())]};
    postCell->configure();
    return postCell;
}

QSize SocialProfileDataSource::sizeForItem(ui::CollectionView *collection, const ui::FlowLayout &, const ui::IndexPath &)
{
    // Every item gets the same size from posterItemSize with the grid spacing, whatever its index.
    return posterItemSize(collection, st::kGridSpacing).toSize();
}

} // namespace lumo
