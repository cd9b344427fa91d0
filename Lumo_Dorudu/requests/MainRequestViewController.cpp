#include "requests/MainRequestViewController.h"

#include "core/user/UserManager.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/FloatingActionButton.h"
#include "platform/ui/components/PopupPresenter.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "requests/RequestViewController.h"
#include "requests/RequestsStyle.h"
#include "shell/helpers/HandleKeyboardHeight.h"
#include "shell/helpers/PagerHeader.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"


namespace lumo {

namespace style = requestsstyle;

MainRequestViewController::MainRequestViewController(QObject *parent) : ui::TabbedPager(parent)
{
    setObjectName(QStringLiteral("MainRequestViewController"));
    m_viewControllers = {new RequestViewController(RequestListViewModel::make(MyRequestType::publicRequest)),
                         new RequestViewController(RequestListViewModel::make(MyRequestType::myRequest))};
}

QString MainRequestViewController::barTitle(int index)
{
    return Localization::shared().text(index == 0 ? "Public requests" : "My requests");
}

void MainRequestViewController::viewDidLoad()
{
    ui::TabbedPager::viewDidLoad();
    PagerHeaderStyle header;
    auto *strip = new HeaderPagerButtons(QRect());
    strip->setObjectName(QStringLiteral("headerTabmanButtons"));
    header.background = strip;
    header.margins = QMargins(style::kHeaderSideInset(), style::kHeaderTopBelowBar, style::kHeaderSideInset(), 0);
    header.height = style::kHeaderHeight();
    header.cornerRadius = style::kBarCornerRadius;
    header.buttonWidth = style::kBarButtonWidth;
    header.buttonHeight = style::kHeaderHeight();
    header.buttonInset = style::kBarButtonSideInset;
    header.font = themeFont(QString::fromLatin1(fonts::kArabic), style::kBarFontSize());
    setupPagerHeader(this, header);

    QList<ui::ViewController *> pages;
    for (int i = 0; i < m_viewControllers.size(); ++i) {
        m_viewControllers[i]->setTitle(barTitle(i));
        pages << m_viewControllers[i];
    }
    setPages(pages);

    m_addButton = new ui::FloatingActionButton(appColor(AppColor::orange), appColor(AppColor::white),
                                               style::kAddButtonSize(), style::kAddButtonMargin, view());
    m_addButton->setObjectName(QStringLiteral("floatingAddButton"));
    connect(m_addButton, &QAbstractButton::clicked, this, &MainRequestViewController::handleTapAddButton);

    addPagerSeparatorsAfter(this, style::kSeparatorDelay);

    HandleKeyboardHeight::shared().registerForKeyboardNotifications();
    HandleKeyboardHeight::shared().completion = [](double height) {
        ui::PopupPresenter::shared().setBottomOffset(int(std::max(0.0, height)));
    };
}

void MainRequestViewController::viewWillAppear(bool animated)
{
    ui::TabbedPager::viewWillAppear(animated);
    if (ui::NavigationController *navigation = navigationController()) {
        setNavigationTitle(navigation, Localization::shared().text("Requests"));
        navigation->setNavigationBarHidden(false);
        placePagerHeaderBelowNavigationBar(this, style::kHeaderTopBelowBar);
    }
    if (m_addButton)
        m_addButton->raise();
}

void MainRequestViewController::viewWillDisappear(bool animated)
{
    ui::TabbedPager::viewWillDisappear(animated);
}

void MainRequestViewController::handleTapAddButton()
{
    if (UserManager::shared().auth().isEmpty()) {
        showLoginAlert();
        return;
    }
    auto *form = new AddRequestView;
    form->delegate = WeakDelegate<RequestTypeProtocol>(this, this);
    m_form = form;
    QPointer<MainRequestViewController> self(this);
    QPointer<AddRequestView> pending(form);
    runOnMainQueueAfter(style::kFormDelay, [self, pending] {
        if (!self || !pending) {
            delete pending.data();
            return;
        }
        ui::PopupAttributes attributes = makePopupAttributes(ui::PopupAttributes::Position::Bottom);
        // Centred: the presenter lays out a frame of this share of the width, the form's own.
        attributes.widthRatio = style::kFormWidthShare();
        ui::PopupPresenter::shared().display(pending, attributes, self->view());
    });
}

void MainRequestViewController::showLoginAlert()
{
    auto *alert = new ui::Alert(QStringLiteral("Login"), QStringLiteral("You need login to use this feature"));
    QPointer<MainRequestViewController> self(this);
    alert->addAction({QStringLiteral("OK"), ui::AlertAction::Style::Default, [self] {
                          if (self && !self->m_viewControllers.isEmpty())
                              self->m_viewControllers.first()->openLoginViewController();
                      }});
    alert->present(view(), true);
}

void MainRequestViewController::didTapAddRequest(const QString &imdb, const QString &details)
{
    moveToPage(0);
    QList<QPointer<RequestViewController>> ownPages;
    for (RequestViewController *page : std::as_const(m_viewControllers)) {
        if (page->requestListViewModel().myRequestType == MyRequestType::myRequest)
            ownPages << page;
    }
    for (RequestViewController *page : std::as_const(m_viewControllers)) {
        if (page->requestListViewModel().myRequestType == MyRequestType::myRequest)
            continue;
        QPointer<RequestViewController> target(page);
        QPointer<AddRequestView> form(m_form);
        // The form goes only once the service accepted the request: a refusal keeps what was typed.
        page->didReceivedAddRequest = AddRequestPair{imdb, details};
        page->showLoadingHUD(Localization::shared().text("Please wait while fetch data"));
        page->requestListViewModel().addRequest(imdb, details, [target, form, ownPages](std::optional<ActionError> error) {
            runOnMainQueue([target, form, ownPages, error] {
                if (form)
                    form->sendDidEnd();
                if (!error) {
                    ui::PopupPresenter::shared().dismiss();
                    // The viewer's own list holds the new request too.
                    for (const QPointer<RequestViewController> &own : ownPages) {
                        if (own)
                            own->reloadAfterAddingRequest();
                    }
                }
                if (target)
                    target->handleAddRequestResult(error);
            });
        });
    }
}

} // namespace lumo
