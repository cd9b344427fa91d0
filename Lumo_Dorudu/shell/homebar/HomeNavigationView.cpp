#include "shell/homebar/HomeNavigationView.h"

#include "shell/helpers/Anchor.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QVariant>

namespace lumo {

namespace {
constexpr const char *kTagProperty = "lumoTag";
}

HomeNavigationView::HomeNavigationView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeNavigationView"));
    if (frame.isValid())
        setGeometry(frame);
    m_menu = makeButton(QStringLiteral("menu"), menuTag, QStringLiteral("humburgerButton"));
    m_notification = makeButton(QStringLiteral("notification"), notificationTag, QStringLiteral("notificationButton"));
    m_search = makeButton(QStringLiteral("search"), searchTag, QStringLiteral("searchButton"));
    hide();
}

LumoDoruduButtonWithIcon *HomeNavigationView::makeButton(const QString &image, int tag, const QString &name)
{
    auto *button = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, image, true, false, QRect(), 0, this);
    button->setObjectName(name);
    button->setProperty(kTagProperty, tag);
    connect(button, &QAbstractButton::clicked, this, [this, button] { handleTappedButton(button); });
    return button;
}

int HomeNavigationView::buttonSide() { return byIdiom(30, 40); }

int HomeNavigationView::notificationSpacing() { return byIdiom(0, 15); }

void HomeNavigationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void HomeNavigationView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutButtons();
}

void HomeNavigationView::layoutButtons()
{
    const int side = buttonSide();
    const int y = (height() - side) / 2;
    m_menu->setGeometry(visualRect(this, QRect(0, y, side, side)));
    const int searchX = width() - side;
    m_search->setGeometry(visualRect(this, QRect(searchX, y, side, side)));
    m_notification->setGeometry(visualRect(this, QRect(searchX - notificationSpacing() - side, y, side, side)));
}

void HomeNavigationView::handleTappedButton(QAbstractButton *button)
{
    const int tag = button ? button->property(kTagProperty).toInt() : 0;
    HomeNavigationViewProtocol *target = delegate.get();
    switch (tag) {
    case menuTag:
        if (target)
            target->revealSideMenu();
        return;
    case searchTag:
        if (target)
            target->navigate(ControllerType::Search{});
        return;
    case notificationTag:
        if (target)
            target->navigate(ControllerType::notification{});
        return;
    default:
        qInfo().noquote() << "Nothing to tapped";
    }
}

} // namespace lumo
