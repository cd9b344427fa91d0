/*
 * Runs the post composer: the viewer's picture and name, a growing text field, a media preview
 * with a video badge, a progress bar and the bottom bar. The image picker reports a chosen photo
 * or video, or a refusal, through delegate calls that set mediaToBeUpload. didTapPost checks the
 * text, the media and the file size, starts the upload guard and hands the file and text to the
 * upload manager. The upload's callbacks hold only a guarded pointer, so after the composer is
 * gone a finished upload still refreshes the wall or alerts the viewer. On success the composer
 * leaves the navigation stack and the wall is told to refresh.
 */
#include "social/composer/AddSocialWallViewController.h"

#include "browse/cells/MovieCellProtocol.h"
#include "core/upload/UploadManager.h"
#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/base/ShellSeams.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/push/NotificationCenter.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/composer/ComposerStyle.h"
#include "social/composer/PostTextView.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>

namespace lumo {
namespace st = composer_style;

namespace {

void postUpdateSocialWall()
{
    // The notification carries no payload.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kUpdateSocialWallNotification));
}

/// The composer is gone (the window's root was replaced meanwhile): the viewer hears of the
/// failed post wherever they are now.
void tellPostNotPublished(const ActionError &error)
{
    const Localization &l10n = Localization::shared();
    // The alert goes to the tab bar rather than to this controller, which no longer exists when
    // this runs.
    presentAlertOnTabBar(l10n.text("Error"), l10n.text("Your post was not published") + QStringLiteral("\n") + error.text(),
                         l10n.text("OK"), false, {});
}

} // namespace

AddSocialWallViewController::AddSocialWallViewController(QObject *parent) : ParentViewController(parent)
{
    setObjectName(QStringLiteral("AddSocialWallViewController"));
    // The picker is a child of this controller and is deleted with it.
    imagePicker = new ImagePickerController(this);
}

AddSocialWallViewController::~AddSocialWallViewController()
{
    // Clears the picker's pointer back to this controller while the controller is being destroyed.
    if (imagePicker)
        imagePicker->mediaPickerSelectedDelegate = nullptr;
}

PostTextView *AddSocialWallViewController::growingTextField()
{
    // The field is made on first use, possibly before the view exists, and has no parent until
    // viewDidLoad. Height changes relayout only once the view has loaded.
    if (!m_textView) {
        m_textView = new PostTextView(Localization::shared().text("Hi User what's on your mind"), st::kMaxPostLength,
                                      st::kTextMinHeight);
        m_textView->setObjectName(QStringLiteral("growingTextField"));
        m_textView->setFont(themeFont(fontNameFor(QString::fromLatin1(fonts::kRegular)),
                                      byIdiom(st::kTextSizePhone, st::kTextSizeTablet)));
        connect(m_textView, &PostTextView::textViewDidChangeHeight, this, [this] {
            if (isViewLoaded())
                layoutViews();
        });
    }
    return m_textView;
}

void AddSocialWallViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();
    profileImageView = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("userProfile")), QRect(),
                                               st::kPictureRadius, root);
    profileImageView->setObjectName(QStringLiteral("profileImageView"));
    usernameLabel = new LumoDoruduBoldLabel(AppColor::white, Localization::shared().text("Username"), Qt::AlignLeading,
                                            std::nullopt, QRect(), st::kNameSizePhone, root);
    usernameLabel->setObjectName(QStringLiteral("usernameLabel"));
    growingTextField()->setParent(root);
    imageView = new LumoDoruduImageView(AppColor::primaryLighter, QImage(), QRect(), st::kPreviewRadius, root);
    imageView->setObjectName(QStringLiteral("imageView"));
    imageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    containerMediaTypeView = new LumoDoruduView(AppColor::black, true, QRect(), 0, st::kVideoBarAlpha, imageView);
    containerMediaTypeView->setObjectName(QStringLiteral("containerMediaTypeView"));
    videoIconImageView = new LumoDoruduImageView(AppColor::clear, ui::namedImage(QStringLiteral("cameraIcon")), QRect(), 0,
                                                 containerMediaTypeView);
    videoIconImageView->setObjectName(QStringLiteral("videoIconImageView"));
    videoIconImageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    progressView = new LumoProgressBar(root);
    progressView->setObjectName(QStringLiteral("progressView"));
    addPostBottomBarView = new AddPostBottomBarView(QRect(), root);
    // Shows every direct child at once; the video badge is then hidden again until a video is
    // chosen.
    for (QWidget *w : root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->show();
    containerMediaTypeView->hide();

    addPostBottomBarView->delegate = this;
    // While a post is on its way its text is fixed and neither Post nor the media pickers answer;
    // the viewer stays on the screen (no Back) to see the post published or kept after a failure.
    m_uploading.setApply([this](bool uploading) {
        addPostBottomBarView->setButtonsEnabled(!uploading);
        growingTextField()->setReadOnly(uploading);
        setHidesBackButton(uploading);
    });
    // From here on the picker's choices arrive through the didSelect and refusal methods below.
    imagePicker->mediaPickerSelectedDelegate = this;
    root->installEventFilter(this);
    layoutViews();
}

void AddSocialWallViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    QPointer<AddSocialWallViewController> self(this);
    // Deferred to a later main-queue turn, and skipped if the controller was destroyed meanwhile.
    runOnMainQueue([self] {
        if (!self)
            return;
        if (ui::NavigationController *nav = self->navigationController())
            setNavigationTitle(nav, Localization::shared().text("Social Wall"));
        self->setupUserInfo();
        self->layoutViews();
    });
}

void AddSocialWallViewController::setupUserInfo()
{
    const UserManager &user = UserManager::shared();
    // A guest, or a view not yet loaded, keeps the default picture, name and placeholder.
    if (!user.isLoggedIn() || !isViewLoaded())
        return;
    // Without a picture address the default picture stays.
    if (const std::optional<QUrl> picture = posterAddress(user.userImageProfile()))
        ui::RemoteImageLoader::shared().setImage(profileImageView, *picture);
    // An empty nickname keeps the default name text.
    if (!user.userNicName().isEmpty())
        usernameLabel->setText(user.userNicName());
    const Localization &l10n = Localization::shared();
    growingTextField()->setPlaceholder(l10n.text("Hi ") + user.userNicName() + l10n.text(" what's on your mind"));
}

bool AddSocialWallViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Frames are mirrored through visualRect, so a change of layout direction needs a new layout
    // as much as a resize does.
    if (isViewLoaded() && watched == view()
        && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange))
        layoutViews();
    return ParentViewController::eventFilter(watched, event);
}

void AddSocialWallViewController::layoutViews()
{
    QWidget *root = view();
    const int side = byIdiom(st::kSidePhone, st::kSideTablet);
    const int picture = byIdiom(st::kPicturePhone, st::kPictureTablet);
    const int gap = byIdiom(st::kGapPhone, st::kGapTablet);
    const int width = std::max(0, root->width() - 2 * side);
    // Converts a logical, left-to-right frame into the root's visual frame.
    auto place = [root](QWidget *w, const QRect &logical) { w->setGeometry(visualRect(root, logical)); };

    // The parts are stacked from the top, each one starting below the previous one plus a gap.
    int y = (navigationController() ? ui::NavigationBar::kHeight : 0) + st::kPictureTop;
    place(profileImageView, QRect(side, y, picture, picture));
    const int nameX = side + picture + st::kNameGap;
    // The name is centred vertically on the picture and runs to the trailing margin.
    place(usernameLabel, QRect(nameX, y + (picture - st::kNameHeight) / 2, std::max(0, root->width() - nameX - side),
                               st::kNameHeight));
    y += picture + gap;
    // The field's height follows its text; textViewDidChangeHeight reruns this layout as it grows.
    const int textHeight = growingTextField()->heightForText();
    place(growingTextField(), QRect(side, y, width, textHeight));
    y += textHeight + gap;
    const int previewHeight = byIdiom(st::kPreviewHeightPhone, st::kPreviewHeightTablet);
    place(imageView, QRect(side, y, width, previewHeight));
    // The badge strip runs along the preview's bottom in the preview's own coordinates. Only the
    // icon inside it is mirrored.
    containerMediaTypeView->setGeometry(0, previewHeight - st::kVideoBarHeight, width, st::kVideoBarHeight);
    videoIconImageView->setGeometry(visualRect(containerMediaTypeView,
                                               QRect(width - st::kPostButtonTrailing - st::kVideoIcon, 0, st::kVideoIcon,
                                                     st::kVideoIcon)));
    y += previewHeight + st::kProgressGap;
    place(progressView, QRect(side, y, width, st::kProgressHeight));
    const int barHeight = byIdiom(st::kBarHeightPhone, st::kBarHeightTablet);
    const int barBottom = byIdiom(st::kBarBottomPhone, st::kBarBottomTablet);
    // The bar is pinned to the root's bottom, apart from the stack above it.
    place(addPostBottomBarView, QRect(side, root->height() - barBottom - barHeight, width, barHeight));
}

void AddSocialWallViewController::didTapSelectImage()
{
    // The picker does not open while a post is on its way.
    if (!m_uploading.isSending())
        imagePicker->present(view());
}

void AddSocialWallViewController::didSelectImage(const QImage &image, const QString &imageFile)
{
    // A photo chosen during an upload is dropped. Otherwise it replaces any earlier choice and
    // hides the video badge.
    if (m_uploading.isSending() || !isViewLoaded())
        return;
    containerMediaTypeView->hide();
    imageView->setImage(image);
    mediaToBeUpload = MediaToBeUpload{imageFile, true};
}

void AddSocialWallViewController::didSelectVideo(const QString &videoFile, const QImage &thumbnail)
{
    if (!isViewLoaded())
        return;
    if (m_uploading.isSending()) {
        // The still of the video being sent may still come; the media itself stays as sent.
        if (mediaToBeUpload && mediaToBeUpload->mediaFile == videoFile && !mediaToBeUpload->isImage)
            imageView->setImage(thumbnail);
        return;
    }
    // The badge marks the preview as a video still.
    containerMediaTypeView->show();
    imageView->setImage(thumbnail);
    mediaToBeUpload = MediaToBeUpload{videoFile, false};
}

void AddSocialWallViewController::didFailToSelect(const QString &file)
{
    qWarning("The chosen file cannot be posted: %s", qPrintable(file));
    // The message is a localization key that showRefusal translates.
    showRefusal("This file is neither a photo nor a video that can be posted");
}

void AddSocialWallViewController::didRefuseLargeFile(const QString &file)
{
    qWarning("The chosen file is too large to post: %s", qPrintable(file));
    showTooLarge();
}

void AddSocialWallViewController::showTooLarge()
{
    const Localization &l10n = Localization::shared();
    // The limit is shown in whole megabytes: for example, 52,428,800 bytes would read as 50.
    showAlert(l10n.text("Error"),
              l10n.text("This file is larger than %1 MB, the most a post can carry").arg(kMaxPostMediaBytes / (1024 * 1024)),
              l10n.text("OK"), std::nullopt, {});
}

void AddSocialWallViewController::showRefusal(const char *message)
{
    const Localization &l10n = Localization::shared();
    showAlert(l10n.text("Error"), l10n.text(message), l10n.text("OK"), std::nullopt, {});
}

void AddSocialWallViewController::didTapPost()
{
    // A second tap during an upload does nothing.
    if (m_uploading.isSending())
        return;
    // White space alone counts as text; the service refuses a post without media.
    if (growingTextField()->toPlainText().isEmpty()) {
        showRefusal("Please enter post description or image at least");
        return;
    }
    // A post needs media even when it has text.
    if (!mediaToBeUpload) {
        showRefusal("Please add a photo or a video to your post");
        return;
    }
    // The file may have grown since it was chosen; the service would turn it down after the
    // whole of it was sent.
    if (QFileInfo(mediaToBeUpload->mediaFile).size() > kMaxPostMediaBytes) {
        showTooLarge();
        return;
    }
    // Starting the guard runs the setter from viewDidLoad, which locks the controls; the progress
    // starts from zero.
    m_uploading.begin();
    progressView->setProgress(0);
    uploadPost();
}

void AddSocialWallViewController::uploadPost()
{
    // A copy of the chosen media, so later picker results cannot change what this upload sends.
    const MediaToBeUpload media = *mediaToBeUpload;
    const MediaTypeToUpload type = media.isImage ? MediaTypeToUpload::image : MediaTypeToUpload::video;
    const MediaMimeTypeToUpload mime = media.isImage ? MediaMimeTypeToUpload::image : MediaMimeTypeToUpload::video;
    // This upload reports to this composer alone, however many posts start elsewhere meanwhile.
    QPointer<AddSocialWallViewController> self(this);
    UploadReports reports;
    reports.progress = [self](double fraction) {
        if (self)
            self->handleUploadProgress(fraction);
    };
    // Three outcomes: the live composer handles the end itself; if it is gone, a success only
    // refreshes the wall and a failure is reported on the tab bar.
    reports.finished = [self](std::optional<ActionError> error) {
        if (self)
            self->handleUploadEnd(error);
        else if (!error)
            postUpdateSocialWall(); // the screen is gone: only the wall needs to know
        else
            tellPostNotPublished(*error);
    };
    // The text is read at upload time; the field is read-only from now on.
    UploadManager::shared().uploadFromFile(media.mediaFile, growingTextField()->toPlainText(), type, mime,
                                           std::move(reports));
}

void AddSocialWallViewController::handleUploadProgress(double fraction)
{
    // Progress that arrives after the guard has ended is ignored.
    if (m_uploading.isSending())
        progressView->setProgress(float(fraction));
}

void AddSocialWallViewController::handleUploadEnd(std::optional<ActionError> error)
{
    // A completion after the guard has ended is ignored, so the end is handled only once.
    if (!m_uploading.isSending())
        return;
    // Ending the guard first unlocks the controls for both outcomes.
    m_uploading.end();
    if (error) {
        // Nothing was published (failed or refused): the text and the media stay for another try.
        progressView->setProgress(0);
        const Localization &l10n = Localization::shared();
        showAlert(l10n.text("Error"), error->text(), l10n.text("OK"), std::nullopt, {});
        return;
    }
    // Leaves with animation if this screen is on top. Otherwise it is removed from the stack
    // beneath the screens the viewer opened since, without animation.
    if (ui::NavigationController *nav = navigationController()) {
        if (nav->topViewController() == this) {
            nav->popViewController(true);
        } else {
            // The viewer went on to other screens meanwhile: this one leaves from under them.
            QList<ui::ViewController *> stack = nav->viewControllers();
            stack.removeAll(this);
            nav->setViewControllers(stack, false);
        }
    }
    // The wall is told after every successful post, whether or not the composer was in a
    // navigation controller.
    postUpdateSocialWall();
}

} // namespace lumo
