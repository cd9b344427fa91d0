#include "shell/helpers/IllustrationManager.h"

#include "platform/ui/assets/Assets.h"
#include "platform/ui/image/ImageView.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtWidgets/QWidget>

namespace lumo {
namespace {

// The parts of a state, found again by these names when it is hidden.
const QString kLabelName = QStringLiteral("illustrationLabel");
const QString kImageName = QStringLiteral("illustrationImage");
const QString kButtonName = QStringLiteral("illustrationTryAgainButton");

} // namespace

IllustrationManager &IllustrationManager::shared()
{
    static IllustrationManager *instance = new IllustrationManager;
    return *instance;
}

void IllustrationManager::show(const QString &message, QWidget *view)
{
    if (!view)
        return;
    m_label = new LumoDoruduBoldLabel(AppColor::white, message, Qt::AlignLeading, std::nullopt, QRect(),
                                      theme::kIllustrationFontSize);
    m_label->setObjectName(kLabelName);
    // Unconstrained in width, the message stays on one line (a long one is cut at the view's edges).
    m_label->setWordWrap(false);
    m_imageView = new ui::ImageView;
    m_imageView->setObjectName(kImageName);
    m_imageView->setContentMode(ui::ImageView::ContentMode::AspectFit);
    m_imageView->setImage(ui::namedImage(QStringLiteral("noData"),
                                         QSize(theme::kIllustrationImageWidth, theme::kIllustrationImageHeight)));
    m_button = new LumoDoruduButton(QStringLiteral("Try Again!"), AppColor::white, AppColor::orange, true, false, false,
                                    QRect(), theme::kIllustrationFontSize, theme::kIllustrationButtonRadius,
                                    theme::kIllustrationButtonInset);
    m_button->setObjectName(kButtonName);
    // The retry belongs to the screen that showed this state: a screen that registered later (and
    // may be gone by now) must not take the tap of the one still showing it.
    connect(m_button, &QAbstractButton::clicked, this,
            [delegate = m_delegate, object = m_delegateObject] { handleTappedButton(delegate, object); });

    for (QWidget *element : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_imageView),
                             static_cast<QWidget *>(m_button)}) {
        element->setParent(view);
    }

    const QSize imageSize(theme::kIllustrationImageWidth, theme::kIllustrationImageHeight);
    const auto imageFrame = [imageSize](const QWidget *host) { return centeredIn(host, imageSize); };
    const auto labelFrame = [imageFrame, label = QPointer<QLabel>(m_label.data())](const QWidget *host) {
        const int width = label ? qMin(label->sizeHint().width(), host->width()) : 0;
        const int top = imageFrame(host).bottom() + 1 - theme::kIllustrationLabelOverlap;
        return QRect((host->width() - width) / 2, top, width, theme::kIllustrationLabelHeight);
    };
    const QSize buttonSize(byIdiom(theme::kIllustrationButtonWidthPhone, theme::kIllustrationButtonWidthTablet),
                           byIdiom(theme::kIllustrationButtonHeightPhone, theme::kIllustrationButtonHeightTablet));
    anchor(m_imageView, imageFrame);
    anchor(m_label, labelFrame);
    anchor(m_button, [labelFrame, buttonSize](const QWidget *host) {
        const int top = labelFrame(host).bottom() + 1 + theme::kIllustrationButtonGap;
        return QRect((host->width() - buttonSize.width()) / 2, top, buttonSize.width(), buttonSize.height());
    });
    for (QWidget *element : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_imageView),
                             static_cast<QWidget *>(m_button)}) {
        element->raise();
        element->show();
    }
}

void IllustrationManager::hide(QWidget *view)
{
    if (!view)
        return;
    // Every state standing in `view`, not only the newest: another screen may have shown one
    // since, and a state left behind would cover this screen's content for good.
    for (QWidget *element : view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = element->objectName();
        if (name == kLabelName || name == kImageName || name == kButtonName) {
            element->hide();
            element->setParent(nullptr);
            element->deleteLater();
        }
    }
}

void IllustrationManager::setDelegate(IllustrationProtocol *delegate, QObject *object)
{
    m_delegate = delegate;
    m_delegateObject = object;
}

IllustrationProtocol *IllustrationManager::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

void IllustrationManager::handleTappedButton(IllustrationProtocol *delegate, const QPointer<QObject> &object)
{
    if (delegate && object)
        delegate->didTapTryAgain();
}

} // namespace lumo
