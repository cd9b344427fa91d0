#include "platform/ui/components/SideMenuContainer.h"

#include "platform/ui/core/Window.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace lumo::ui {
namespace {

/// Swallows taps on the content while the menu is out and reports them, so a tap beside the menu
/// closes it instead of reaching the content.
class TapCatcher : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onTap;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (onTap)
            onTap();
    }
};

} // namespace

SideMenuContainer::SideMenuContainer(ViewController *content, ViewController *menu, QObject *parent)
    : ViewController(parent), m_content(content), m_menu(menu)
{
    if (m_content)
        addChildViewController(m_content);
    if (m_menu)
        addChildViewController(m_menu);
}

void SideMenuContainer::setMenuWidth(int width)
{
    m_menuWidth = std::max(0, width);
    layoutViews(m_progress);
}

SideMenuContainer::Side SideMenuContainer::effectiveSide() const
{
    if (!m_respectDirection)
        return m_side;
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? Side::Right : Side::Left;
}

QWidget *SideMenuContainer::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("sideMenuContainerView"));
    root->resize(Window::portraitSize(Idiom::Phone));
    root->installEventFilter(this);
    if (m_menu) {
        QWidget *menuView = m_menu->view();
        menuView->setParent(root);
        menuView->hide();
    }
    if (m_content) {
        QWidget *contentView = m_content->view();
        contentView->setParent(root);
        contentView->show();
    }
    auto *catcher = new TapCatcher(root);
    catcher->setObjectName(QStringLiteral("sideMenuTapCatcher"));
    catcher->onTap = [this] { hideMenu(); };
    catcher->hide();
    m_tapCatcher = catcher;
    m_root = root;
    layoutViews(0);
    return root;
}

QList<ViewController *> SideMenuContainer::childrenForAppearance() const
{
    QList<ViewController *> children;
    if (m_content)
        children.append(m_content);
    if (m_menu && m_menuOnScreen)
        children.append(m_menu);
    return children;
}

bool SideMenuContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (m_root && watched == m_root && event->type() == QEvent::Resize)
        layoutViews(m_progress);
    return ViewController::eventFilter(watched, event);
}

void SideMenuContainer::layoutViews(double progress)
{
    m_progress = progress;
    QWidget *root = m_root;
    if (!root)
        return;
    const int width = root->width();
    const int height = root->height();
    const int menuWidth = std::min(m_menuWidth, width);
    const int shift = static_cast<int>(menuWidth * progress);
    const bool left = m_shownSide == Side::Left;
    if (m_content && m_content->isViewLoaded()) {
        m_content->view()->setGeometry(left ? shift : -shift, 0, width, height);
        m_tapCatcher->setGeometry(m_content->view()->geometry());
    }
    if (m_menu && m_menu->isViewLoaded())
        m_menu->view()->setGeometry(left ? 0 : width - menuWidth, 0, menuWidth, height);
    m_tapCatcher->setVisible(progress > 0);
    if (progress > 0)
        m_tapCatcher->raise();
}

void SideMenuContainer::revealMenu(bool animated, std::function<void()> completion)
{
    if (m_revealed || !m_menu) {
        if (completion)
            completion();
        return;
    }
    m_revealed = true;
    view();
    emit willRevealMenu();
    m_shownSide = effectiveSide();
    m_menu->view()->show();
    m_menu->view()->lower();
    m_menuOnScreen = true;
    const bool forward = isAppearingOrVisible();
    if (forward)
        m_menu->beginAppearanceTransition(true, animated);
    const double from = m_progress;
    m_animator.start(animated ? kAnimationDuration : 0,
        [this, from](double p) { layoutViews(from + (1.0 - from) * p); },
        [this, forward, completion = std::move(completion)] {
            if (forward && m_menu)
                m_menu->endAppearanceTransition();
            emit didRevealMenu();
            if (completion)
                completion();
        });
}

void SideMenuContainer::hideMenu(bool animated, std::function<void()> completion)
{
    if (!m_revealed) {
        if (completion)
            completion();
        return;
    }
    m_revealed = false;
    emit willHideMenu();
    const bool forward = isAppearingOrVisible() && m_menuOnScreen;
    if (forward)
        m_menu->beginAppearanceTransition(false, animated);
    const double from = m_progress;
    m_animator.start(animated ? kAnimationDuration : 0,
        [this, from](double p) { layoutViews(from * (1.0 - p)); },
        [this, forward, completion = std::move(completion)] {
            m_menuOnScreen = false;
            if (m_menu && m_menu->isViewLoaded())
                m_menu->view()->hide();
            if (forward && m_menu)
                m_menu->endAppearanceTransition();
            emit didHideMenu();
            if (completion)
                completion();
        });
}

SideMenuContainer *SideMenuContainer::of(const ViewController *controller)
{
    for (auto *vc = const_cast<ViewController *>(controller); vc; vc = vc->parentViewController()) {
        if (auto *container = qobject_cast<SideMenuContainer *>(vc))
            return container;
    }
    return nullptr;
}

} // namespace lumo::ui
