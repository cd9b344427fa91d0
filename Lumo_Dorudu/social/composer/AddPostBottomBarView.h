#pragma once

#include <QtCore/QRect>
#include <QtWidgets/QWidget>

namespace lumo {

class LumoDoruduButton;
class LumoDoruduButtonWithIcon;
class LumoDoruduView;

/// Told of the taps on the composer's bottom bar.
class AddPostInfoDelegate {
public:
    virtual ~AddPostInfoDelegate() = default;
    virtual void didTapSelectImage() = 0;
    virtual void didTapPost() = 0;
};

/// The composer's bottom bar: the media button in its box on the leading side and "Post" on the
/// trailing side.
class AddPostBottomBarView : public QWidget {
    Q_OBJECT

public:
    explicit AddPostBottomBarView(const QRect &frame, QWidget *parent = nullptr);

    LumoDoruduView *containerView = nullptr;
    LumoDoruduView *containerImageView = nullptr;
    LumoDoruduButtonWithIcon *addImagePost = nullptr;
    LumoDoruduButton *addPostButton = nullptr;
    AddPostInfoDelegate *delegate = nullptr;

    /// Both buttons take taps (dimmed to half when they do not).
    void setButtonsEnabled(bool enabled);

public slots:
    void handleSelectImage();
    void handleAddPost();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace lumo
