#include "account/form/AccountScreen.h"

#include "account/AccountStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/core/NavigationController.h"
#include "shell/helpers/Anchor.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtWidgets/QScrollArea>

namespace lumo {

using namespace accountstyle;

AccountScreen::AccountScreen(AccountType type, Shape shape, QObject *parent)
    : ParentViewController(parent),
      m_shape(shape),
      m_logo(new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), pick(kLogoRadius))),
      m_scrollView(new QScrollArea),
      m_content(new QWidget),
      m_form(new AccountView(type))
{
    m_logo->setObjectName(QStringLiteral("logoImageView"));
    m_scrollView->setObjectName(QStringLiteral("mainScrollView"));
    if (shape.hasFooter)
        m_footer = new AccountFooterView(type);
}

AccountScreen::~AccountScreen()
{
    // A screen that goes before its view loaded still owns the views it made; once loaded they
    // belong to the view tree, which may already be gone.
    if (m_loaded)
        return;
    delete m_logo;
    delete m_form;
    delete m_content;
    delete m_scrollView;
    delete m_footer;
}

void AccountScreen::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    QWidget *root = view();
    m_root = root;
    m_loaded = true;
    m_scrollView->setParent(root);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    m_logo->setParent(m_content);
    m_form->setParent(m_content);
    m_scrollView->setWidget(m_content);
    if (m_footer)
        m_footer->setParent(root);
    layoutContent();

    m_form->delegate = WeakDelegate<AccountViewModelType>(this, this);
    if (m_footer)
        m_footer->delegate = WeakDelegate<FooterDelegateType>(this, this);
    // Presented modally: the close button dismisses the whole login flow.
    navigationCloseButton->setHidden(false);
    navigationCloseButton->raise();
}

void AccountScreen::layoutContent()
{
    const int footerHeight = m_footer ? pickInt(kFooterHeight) : 0;
    const int side = pickInt(kSideInset);
    if (m_footer) {
        anchor(m_footer, [footerHeight](const QWidget *host) {
            return QRect(0, host->height() - footerHeight, host->width(), footerHeight);
        });
    }
    const int bottomGap = m_footer ? footerHeight + kScrollBottomGap : kScrollBottomGap;
    anchor(m_scrollView, [side, bottomGap](const QWidget *host) {
        return QRect(side, kScrollTop, qMax(0, host->width() - 2 * side),
                     qMax(0, host->height() - kScrollTop - bottomGap));
    });
    // The content follows the scroll view's width; its height is the form's, or more with a keyboard.
    const QPointer<AccountScreen> self(this);
    anchor(m_content, [self](const QWidget *host) {
        return self ? QRect(0, 0, host->width(), self->contentHeight()) : QRect();
    });
    anchor(m_logo, [](const QWidget *host) {
        const int logo = pickInt(kLogoSize);
        return QRect((host->width() - logo) / 2, kLogoTop, logo, logo);
    });
    anchor(m_form, [self](const QWidget *host) {
        return self ? QRect(0, self->formTop(), host->width(), self->formHeight()) : QRect();
    });
}

int AccountScreen::formTop() const { return kLogoTop + pickInt(kLogoSize) + pickInt(kFormTopBelowLogo); }

int AccountScreen::formHeight() const
{
    // Never shorter than its rows need, whatever the screen's height.
    return qMax(m_form->minimumSizeHint().height(), int(m_root->height() * m_shape.formHeight));
}

int AccountScreen::contentHeight() const
{
    int height = formTop() + formHeight();
    if (m_shape.contentHeight > 0)
        height = qMax(height, int(m_root->height() * m_shape.contentHeight + m_keyboardHeight));
    return height;
}

void AccountScreen::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    if (ui::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    if (m_shape.contentHeight <= 0)
        return;
    // The screen on top owns the keyboard observer.
    HandleKeyboardHeight &keyboard = HandleKeyboardHeight::shared();
    keyboard.registerForKeyboardNotifications();
    const QPointer<AccountScreen> self(this);
    keyboard.completion = [self](double height) {
        runOnMainQueue([self, height] {
            if (self)
                self->adjustContentSize(height);
        });
    };
}

void AccountScreen::adjustContentSize(double keyboardHeight)
{
    m_keyboardHeight = keyboardHeight;
    m_content->resize(m_content->width(), contentHeight());
}

void AccountScreen::showWaiting()
{
    showLoadingHUD(Localization::shared().text("Please wait while fetch data"));
}

void AccountScreen::showSuccessThen(const QString &message, std::function<void()> after)
{
    showSuccessHUD(message, std::move(after));
}

void AccountScreen::popToLogin()
{
    if (ui::NavigationController *nav = navigationController())
        nav->popViewController(true);
}

} // namespace lumo
