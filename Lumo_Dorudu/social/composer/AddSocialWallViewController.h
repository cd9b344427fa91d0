#pragma once

#include "core/network/ActionReply.h"
#include "shell/base/ParentViewController.h"
#include "shell/helpers/SendGuard.h"
#include "social/composer/AddPostBottomBarView.h"
#include "social/composer/ImagePickerController.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduImageView;
class LumoDoruduView;
class LumoProgressBar;
class PostTextView;

/// The media a post will carry: the file the upload streams, and whether it is a photo.
struct MediaToBeUpload {
    QString mediaFile;
    bool isImage = true;
};

/// Posted once a post was published; the live wall starts again from its first page.
inline constexpr const char *kUpdateSocialWallNotification = "updateSocialWall";

/// Writes a wall post: up to 160 characters of text and one photo or video, sent as one
/// multipart upload whose progress shows under the preview, the viewer kept on the screen (no Back)
/// meanwhile. A published post closes the screen and the wall reloads; a failed or refused upload
/// is reported (the service's own message for a refusal) and everything typed and chosen stays,
/// to be sent again. A post is refused with a message while its text or its media is missing, or
/// its media is larger than kMaxPostMediaBytes.
class AddSocialWallViewController : public ParentViewController,
                                    public AddPostInfoDelegate,
                                    public MediaPickerSelectedDelegate {
    Q_OBJECT

public:
    explicit AddSocialWallViewController(QObject *parent = nullptr);
    ~AddSocialWallViewController() override;

    LumoDoruduImageView *profileImageView = nullptr;
    LumoDoruduBoldLabel *usernameLabel = nullptr;
    LumoDoruduImageView *imageView = nullptr;
    LumoDoruduView *containerMediaTypeView = nullptr;
    LumoDoruduImageView *videoIconImageView = nullptr;
    AddPostBottomBarView *addPostBottomBarView = nullptr;
    LumoProgressBar *progressView = nullptr;
    ImagePickerController *imagePicker = nullptr;
    std::optional<MediaToBeUpload> mediaToBeUpload;

    /// The post text view, made on first use.
    PostTextView *growingTextField();
    /// Whether an upload started here is still running.
    bool isUploading() const { return m_uploading.isSending(); }

    void setupUserInfo();
    void didTapSelectImage() override;
    void didTapPost() override;
    void didSelectImage(const QImage &image, const QString &imageFile) override;
    void didSelectVideo(const QString &videoFile, const QImage &thumbnail) override;
    void didFailToSelect(const QString &file) override;
    void didRefuseLargeFile(const QString &file) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void uploadPost();
    void handleUploadProgress(double fraction);
    void handleUploadEnd(std::optional<ActionError> error);
    void showRefusal(const char *message);
    void showTooLarge();
    void layoutViews();

    PostTextView *m_textView = nullptr;
    SendGuard m_uploading;
};

} // namespace lumo
