#include "platform/ui/components/ScrollRefresh.h"

#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/rtl/Translations.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace lumo::ui {
namespace {

constexpr const char *kHeaderName = "refreshHeader";
constexpr const char *kFooterName = "loadMoreFooter";
constexpr int kFooterHeight = 44;

QWidget *makeBar(QWidget *parent, const char *name, ProgressIndicator **spinner, QLabel **label)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QLatin1String(name) + QStringLiteral("View"));
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    *spinner = new ProgressIndicator(bar->palette().color(QPalette::WindowText), bar);
    (*spinner)->setFixedSize(24, 24);
    layout->addWidget(*spinner);
    *label = new QLabel(bar);
    (*label)->setTextFormat(Qt::PlainText);
    layout->addWidget(*label);
    layout->addStretch();
    bar->hide();
    return bar;
}

} // namespace

RefreshHeader::RefreshHeader(QAbstractScrollArea *area, std::function<void()> handler)
    : QObject(area), m_area(area), m_viewport(area->viewport()), m_handler(std::move(handler))
{
    setObjectName(QLatin1String(kHeaderName));
    m_view = makeBar(area, kHeaderName, &m_spinner, &m_label);
    area->viewport()->installEventFilter(this);
}

RefreshHeader *RefreshHeader::attach(QAbstractScrollArea *area, std::function<void()> handler)
{
    if (!area)
        return nullptr;
    if (RefreshHeader *old = of(area)) {
        if (old->m_viewport)
            old->m_viewport->removeEventFilter(old);
        delete old->m_view;
        delete old;
    }
    return new RefreshHeader(area, std::move(handler));
}

RefreshHeader *RefreshHeader::of(QAbstractScrollArea *area)
{
    return area ? area->findChild<RefreshHeader *>(QLatin1String(kHeaderName), Qt::FindDirectChildrenOnly) : nullptr;
}

bool RefreshHeader::atTop() const
{
    return m_area && m_area->verticalScrollBar()->value() <= m_area->verticalScrollBar()->minimum();
}

void RefreshHeader::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_label->setText(state == State::Refreshing ? localizedText(QStringLiteral("Loading...")) : QString());
    m_spinner->setVisible(state == State::Refreshing);
    emit stateChanged(state);
}

void RefreshHeader::setPull(int pull)
{
    m_pull = std::max(0, pull);
    const int shown = m_state == State::Refreshing ? kHeaderHeight : std::min(m_pull, kHeaderHeight);
    if (shown <= 0) {
        m_view->hide();
        return;
    }
    const QRect viewport = m_area->viewport()->geometry();
    m_view->setGeometry(viewport.left(), viewport.top(), viewport.width(), shown);
    m_view->raise();
    m_view->show();
}

void RefreshHeader::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    setPull(kHeaderHeight);
    if (m_handler)
        m_handler();
}

void RefreshHeader::endRefreshing(bool updateLastRefreshDate, bool resetFooter)
{
    if (m_state != State::Refreshing)
        return;
    if (updateLastRefreshDate)
        m_lastRefresh = QDateTime::currentDateTime();
    if (resetFooter) {
        if (LoadMoreFooter *footer = LoadMoreFooter::of(m_area))
            footer->resetNoMoreData();
    }
    setState(State::Idle);
    setPull(0);
}

bool RefreshHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_viewport || watched != m_viewport || m_state == State::Refreshing)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressY = mouse->position().y();
        break;
    }
    case QEvent::MouseMove:
        if (m_pressed && atTop()) {
            const int pull = static_cast<int>(static_cast<QMouseEvent *>(event)->position().y() - m_pressY);
            setState(pull > 0 ? State::Pulling : State::Idle);
            setPull(pull);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            if (m_pull >= kTriggerDistance && atTop()) {
                beginRefreshing();
            } else {
                setState(State::Idle);
                setPull(0);
            }
        }
        break;
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent *>(event)->pixelDelta().y() != 0
            ? static_cast<QWheelEvent *>(event)->pixelDelta().y()
            : static_cast<QWheelEvent *>(event)->angleDelta().y() / 4;
        if (delta > 0 && atTop()) {
            m_wheelPull += delta;
            if (m_wheelPull >= kTriggerDistance) {
                m_wheelPull = 0;
                beginRefreshing();
            }
        } else {
            m_wheelPull = 0;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

LoadMoreFooter::LoadMoreFooter(QAbstractScrollArea *area, std::function<void()> handler)
    : QObject(area), m_area(area), m_viewport(area->viewport()), m_handler(std::move(handler))
{
    setObjectName(QLatin1String(kFooterName));
    ProgressIndicator *spinner = nullptr;
    QLabel *label = nullptr;
    m_view = makeBar(area, kFooterName, &spinner, &label);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    area->viewport()->installEventFilter(this);
}

LoadMoreFooter *LoadMoreFooter::attach(QAbstractScrollArea *area, std::function<void()> handler)
{
    if (!area)
        return nullptr;
    if (LoadMoreFooter *old = of(area)) {
        if (old->m_viewport)
            old->m_viewport->removeEventFilter(old);
        delete old->m_view;
        delete old;
    }
    return new LoadMoreFooter(area, std::move(handler));
}

LoadMoreFooter *LoadMoreFooter::of(QAbstractScrollArea *area)
{
    return area ? area->findChild<LoadMoreFooter *>(QLatin1String(kFooterName), Qt::FindDirectChildrenOnly) : nullptr;
}

void LoadMoreFooter::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_area && state == State::Loading) {
        const QRect viewport = m_area->viewport()->geometry();
        m_view->setGeometry(viewport.left(), viewport.bottom() + 1 - kFooterHeight, viewport.width(), kFooterHeight);
        m_view->raise();
        m_view->show();
    } else {
        m_view->hide();
    }
    emit stateChanged(state);
}

void LoadMoreFooter::beginLoading()
{
    if (m_state != State::Idle || m_awaitingFirstPage)
        return;
    setState(State::Loading);
    if (m_handler)
        m_handler();
}

void LoadMoreFooter::endLoading()
{
    if (m_state == State::Loading)
        setState(State::Idle);
}

void LoadMoreFooter::endLoadingWithNoMoreData()
{
    setState(State::NoMoreData);
}

void LoadMoreFooter::resetNoMoreData()
{
    if (m_state == State::NoMoreData)
        setState(State::Idle);
}

void LoadMoreFooter::awaitFirstPage()
{
    m_awaitingFirstPage = true;
    endLoading();
}

void LoadMoreFooter::pageArrived()
{
    if (!m_awaitingFirstPage)
        return;
    m_awaitingFirstPage = false;
    resetNoMoreData();
}

void LoadMoreFooter::scrolled()
{
    const QScrollBar *bar = m_area ? m_area->verticalScrollBar() : nullptr;
    if (!bar || bar->maximum() <= bar->minimum())
        return;
    if (bar->value() >= bar->maximum() - kTriggerDistance)
        beginLoading();
}

bool LoadMoreFooter::eventFilter(QObject *watched, QEvent *event)
{
    // Content shorter than the view cannot scroll; pulling it up still asks for more.
    const QEvent::Type type = event->type();
    const bool input = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::Wheel;
    if (input && m_viewport && watched == m_viewport && m_area) {
        const QScrollBar *bar = m_area->verticalScrollBar();
        const bool atEnd = bar->value() >= bar->maximum();
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = true;
            m_pressY = static_cast<QMouseEvent *>(event)->position().y();
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            if (atEnd && m_pressY - static_cast<QMouseEvent *>(event)->position().y() >= kTriggerDistance)
                beginLoading();
        } else if (event->type() == QEvent::Wheel && atEnd && static_cast<QWheelEvent *>(event)->angleDelta().y() < 0
            && bar->maximum() <= bar->minimum()) {
            beginLoading();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lumo::ui
