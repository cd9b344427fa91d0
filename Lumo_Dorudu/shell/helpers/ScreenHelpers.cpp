/*
 * Collects screen-level helpers over the platform UI layer: screen size from the first window's
 * root view, popup and banner setup, reply logging, the navigation bar's hidden state and its
 * tagged title label, and painting aids (trailing separators, rhombus masks, a bottom gradient).
 * Title labels are found again through a "tag" dynamic property. A screen's settled state is a
 * dynamic property on the screen itself. The helpers therefore keep no state of their own, and one
 * screen's state never leaks into another's.
 */
#include "shell/helpers/ScreenHelpers.h"

#include "core/user/LanguageManager.h"
#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/ViewController.h"
#include "platform/ui/core/Window.h"
#include "shell/helpers/Anchor.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Theme.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QDebug>
#include <QtCore/QVariant>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace lumo {
namespace {

// setNavigationTitle writes this property and navigationTitleLabel reads it. A child without it
// reads as 0.
constexpr const char *kTagProperty = "tag";
/// Set on a screen once one of its loads has ended (settleNavigationBar()).
constexpr const char *kBarSettledProperty = "navigationBarSettled";

QWidget *firstRootView()
{
    // Only the first ui::Window among the top-level widgets counts. If it has no root controller,
    // the search stops with null rather than trying later windows.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<ui::Window *>(top)) {
            ui::ViewController *root = window->rootViewController();
            return root ? root->view() : nullptr;
        }
    }
    return nullptr;
}

/// A fixed line painted in the separator colour.
class SeparatorLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is looked up on every paint, so the line follows the current theme.
        painter.fillRect(rect(), withAlpha(themeColor(QStringLiteral("MyWhiteColor")), theme::kSeparatorAlpha));
    }
};

/// The shade over a poster.
class BottomGradient : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor black = themeColor(QStringLiteral("BlackColor"));
        QLinearGradient gradient(0, 0, 0, height());
        // Clear at the top, 60% black halfway down and fully black at the bottom, which darkens
        // the lower half of the poster.
        gradient.setColorAt(0.0, withAlpha(black, 0.0));
        gradient.setColorAt(0.5, withAlpha(black, 0.6));
        gradient.setColorAt(1.0, withAlpha(black, 1.0));
        QPainter painter(this);
        painter.fillRect(rect(), gradient);
    }
};

QPointF toward(const QPointF &from, const QPointF &to, double distance)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Two equal points return the start point instead of dividing by zero.
    if (length == 0)
        return from;
    // Example: from (0,0) towards (3,4) at distance 2, the length is 5 and the result is (1.2,
    // 1.6).
    return from + d * (distance / length);
}

} // namespace

double screenWidth()
{
    const QWidget *view = firstRootView();
    // Zero until a window with a root view exists.
    return view ? view->width() : 0;
}

double screenHeight()
{
    const QWidget *view = firstRootView();
    return view ? view->height() : 0;
}

ui::PopupAttributes makePopupAttributes(ui::PopupAttributes::Position position)
{
    ui::PopupAttributes attributes;
    attributes.position = position;
    attributes.displayDuration = 0; // stays until dismissed
    attributes.dismissOnTapOutside = true;
    attributes.displayMode = ui::PopupAttributes::DisplayMode::Dark;
    attributes.shadow.enabled = true;
    attributes.shadow.color = Qt::black;
    attributes.shadow.opacity = theme::kPopupShadowOpacity;
    attributes.shadow.radius = theme::kPopupShadowRadius;
    attributes.shadow.offset = QPointF();
    return attributes;
}

void showBanner(const QString &title, const QString &subtitle, ui::NotificationBanner::Style style,
                ui::ViewController *controller)
{
    if (!controller)
        return;
    auto *banner = new ui::NotificationBanner(title, subtitle, style);
    banner->setBannerHeight(theme::kBannerHeight);
    banner->setHaptic(ui::NotificationBanner::Haptic::Medium);
    banner->setLayoutMargins(QMargins(0, theme::kBannerTopMargin, 0, 0));
    // Queued at the front, so it shows before any banners already waiting.
    banner->show(controller->view(), ui::NotificationBanner::Position::Bottom,
                 ui::NotificationBanner::QueuePosition::Front);
}

void printReplyResult(const Result<ResponseModel> &result)
{
    if (result) {
        const ResponseModel &reply = result.value();
        // A missing code or message prints as nil.
        qInfo().noquote() << "ResponseModel(code:" << reply.code.value_or(QStringLiteral("nil"))
                          << ", message:" << reply.message.value_or(QStringLiteral("nil")) << ")";
    } else {
        qInfo().noquote() << rawValue(result.error());
    }
}

QWidget *navigationTitleLabel(ui::NavigationController *navigationController)
{
    if (!navigationController)
        return nullptr;
    for (QWidget *child : navigationController->navigationBar()->findChildren<QWidget *>(
             QString(), Qt::FindDirectChildrenOnly)) {
        if (child->property(kTagProperty).toInt() == theme::kNavigationTitleTag)
            return child;
    }
    return nullptr;
}

void hideNavigationBarUntilSettled(ui::ViewController *screen)
{
    if (!screen)
        return;
    if (ui::NavigationController *nav = screen->navigationController())
        nav->setNavigationBarHidden(!screen->property(kBarSettledProperty).toBool());
}

void settleNavigationBar(ui::ViewController *screen)
{
    if (!screen)
        return;
    // The mark stays on the screen, so later hideNavigationBarUntilSettled calls show the bar
    // instead of hiding it.
    screen->setProperty(kBarSettledProperty, true);
    if (ui::NavigationController *nav = screen->navigationController())
        nav->setNavigationBarHidden(false);
}

void setNavigationTitle(ui::NavigationController *navigationController, const QString &title)
{
    if (!navigationController)
        return;
    ui::NavigationBar *bar = navigationController->navigationBar();
    // The previous screen's title goes first, so pushing and popping never stacks labels.
    for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->property(kTagProperty).toInt() == theme::kNavigationTitleTag) {
            child->hide();
            child->setParent(nullptr);
            child->deleteLater();
        }
    }
    navigationController->setNavigationBarHidden(false);
    bar->backButton()->setText(QString());

    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, themeColor(QStringLiteral("MyBackgroundColor")));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);

    auto *label = new LumoDoruduLabel(AppColor::white, title, Qt::AlignLeading, std::nullopt, QRect(),
                                      byIdiom(theme::kNavigationTitleFontSizePhone, theme::kNavigationTitleFontSizeTablet),
                                      1.0, bar);
    label->setObjectName(QStringLiteral("navigationTitleLabel"));
    label->setProperty(kTagProperty, theme::kNavigationTitleTag);
    label->setWordWrap(false);
    anchor(label, [label](const QWidget *host) {
        const int width = qMin(label->sizeHint().width(), host->width());
        // The logical frame is placed against the trailing edge: x = host width −
        // kNavigationTitleTrailing − label width, and the label is centred vertically at
        // kNavigationTitleHeight. It then goes through visualRect with the host.
        const QRect logical(host->width() - theme::kNavigationTitleTrailing - width,
                            (host->height() - theme::kNavigationTitleHeight) / 2, width, theme::kNavigationTitleHeight);
        return visualRect(host, logical);
    });
    label->raise();
    label->show();
}

QRectF trailingSeparatorFrame(const QRectF &bounds, LanguageType language)
{
    // English puts the line at the right edge and every other language at the left. For bounds 100
    // wide and separator width w, x is 100 − w for English and −w otherwise. The height is
    // bounds.bottom(), which is the full height when the top is 0.
    const double edge = language == LanguageType::english ? bounds.right() : bounds.left();
    return QRectF(edge - theme::kSeparatorWidth, 0, theme::kSeparatorWidth, bounds.bottom());
}

void addTrailingSeparator(QWidget *view)
{
    if (!view)
        return;
    const QRectF frame = trailingSeparatorFrame(QRectF(view->rect()), LanguageManager::shared().languageType);
    // A widget cannot be a fifth of a pixel wide or sit outside its parent: the line takes the
    // one pixel column that holds the frame's edge, inside the view.
    const int x = qBound(0, static_cast<int>(std::floor(frame.x())), qMax(0, view->width() - 1));
    auto *line = new SeparatorLine(view);
    line->setObjectName(QStringLiteral("trailingSeparator"));
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setGeometry(x, 0, 1, static_cast<int>(std::ceil(frame.height())));
    line->show();
}

QPainterPath rhombusPath(const QRectF &bounds, double r)
{
    // The corners are the midpoints of the bounds' sides. Each corner is cut r along both of its
    // edges and rounded with a quadratic curve through the corner point.
    const QPointF top(bounds.center().x(), bounds.top());
    const QPointF right(bounds.right(), bounds.center().y());
    const QPointF bottom(bounds.center().x(), bounds.bottom());
    const QPointF left(bounds.left(), bounds.center().y());
    QPainterPath path;
    path.moveTo(toward(top, right, r));
    path.lineTo(toward(right, top, r));
    path.quadTo(right, toward(right, bottom, r));
    path.lineTo(toward(bottom, right, r));
    path.quadTo(bottom, toward(bottom, left, r));
    path.lineTo(toward(left, bottom, r));
    path.quadTo(left, toward(left, top, r));
    path.lineTo(toward(top, left, r));
    // The last curve rounds the top corner and ends where the path began, which closes the
    // outline.
    path.quadTo(top, toward(top, right, r));
    path.closeSubpath();
    return path;
}

void applyRhombusMask(QWidget *view, double cornerRadius)
{
    if (!view)
        return;
    const QPainterPath path = rhombusPath(QRectF(view->rect()), cornerRadius);
    // The mask is a polygon made from the curves, rounded to integer points. It is computed from
    // the current size only, so it has to be applied again after a resize.
    view->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void addBottomGradient(QWidget *view)
{
    if (!view)
        return;
    auto *shade = new BottomGradient(view);
    shade->setObjectName(QStringLiteral("bottomGradient"));
    shade->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Covers the view's own bounds (whatever its place in its parent) and follows its size.
    anchor(shade, [](const QWidget *host) { return host->rect(); });
    shade->show();
}

void dismissKeyboard(QWidget *view)
{
    if (!view)
        return;
    QWidget *focused = QApplication::focusWidget();
    // Focus is cleared only when it lies within view, so a focused field elsewhere keeps its
    // focus.
    if (focused && (focused == view || view->isAncestorOf(focused)))
        focused->clearFocus();
}

} // namespace lumo
