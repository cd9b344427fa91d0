#include "platform/ui/components/TabbedPager.h"

#include "platform/ui/core/Window.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace lumo::ui {

TabbedPager::TabbedPager(QObject *parent) : ViewController(parent) {}

QList<ViewController *> TabbedPager::pages() const
{
    QList<ViewController *> out;
    for (const auto &page : m_pages)
        if (page)
            out.append(page);
    return out;
}

ViewController *TabbedPager::currentPage() const
{
    const QList<ViewController *> all = pages();
    return m_current >= 0 && m_current < all.size() ? all[m_current] : nullptr;
}

QPushButton *TabbedPager::button(int index) const
{
    return m_buttons.value(index);
}

void TabbedPager::setPages(const QList<ViewController *> &newPages)
{
    ViewController *previous = currentPage();
    const QList<ViewController *> old = pages();
    m_pages.clear();
    for (ViewController *page : newPages) {
        if (!page || page == this)
            continue;
        if (!old.contains(page)) {
            addChildViewController(page);
            connect(page, &ViewController::titleChanged, this, [this] { rebuildBar(); });
        }
        m_pages.append(page);
    }
    m_current = m_pages.isEmpty() ? -1 : 0;
    showCurrent(previous);
    for (ViewController *page : old) {
        if (newPages.contains(page))
            continue;
        if (page->isViewLoaded())
            page->view()->hide();
        page->removeFromParentViewController();
        page->deleteLater();
    }
    rebuildBar();
}

void TabbedPager::moveToPage(int index)
{
    if (index < 0 || index >= m_pages.size() || index == m_current)
        return;
    ViewController *previous = currentPage();
    m_current = index;
    showCurrent(previous);
    styleButtons();
    layoutViews();
    emit currentIndexChanged(index);
}

void TabbedPager::setButtonSettings(int index, const PagerButtonSettings &settings)
{
    m_perButton.insert(index, settings);
    styleButtons();
}

void TabbedPager::reloadBar()
{
    rebuildBar();
}

PagerButtonSettings TabbedPager::settingsFor(int index) const
{
    return m_perButton.value(index, m_button);
}

QWidget *TabbedPager::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("tabbedPagerView"));
    root->resize(Window::portraitSize(Idiom::Phone));
    root->installEventFilter(this);
    m_root = root;
    m_barView = new QWidget(root);
    m_barView->setObjectName(QStringLiteral("pagerBar"));
    m_barView->setAttribute(Qt::WA_StyledBackground);
    m_indicator = new QWidget(m_barView);
    m_indicator->setObjectName(QStringLiteral("pagerIndicator"));
    m_indicator->setAttribute(Qt::WA_StyledBackground);
    rebuildBar();
    if (ViewController *page = currentPage()) {
        page->view()->setParent(root);
        page->view()->show();
    }
    layoutViews();
    return root;
}

QList<ViewController *> TabbedPager::childrenForAppearance() const
{
    if (ViewController *page = currentPage())
        return {page};
    return {};
}

bool TabbedPager::eventFilter(QObject *watched, QEvent *event)
{
    if (m_root && watched == m_root && event->type() == QEvent::Resize)
        layoutViews();
    return ViewController::eventFilter(watched, event);
}

void TabbedPager::showCurrent(ViewController *previous)
{
    ViewController *current = currentPage();
    if (current == previous)
        return;
    const bool shown = isAppearingOrVisible();
    if (current && m_root) {
        current->view()->setParent(m_root);
        current->view()->show();
        layoutViews();
    }
    switchShownChild(previous, current, shown);
}

void TabbedPager::rebuildBar()
{
    if (!m_barView)
        return;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    delete m_barView->layout();
    if (m_bar.backgroundView) {
        m_bar.backgroundView->setParent(m_barView);
        m_bar.backgroundView->lower();
        m_bar.backgroundView->show();
    }
    auto *layout = new QHBoxLayout(m_barView);
    layout->setContentsMargins(m_bar.contentInset);
    layout->setSpacing(m_bar.interButtonSpacing);
    const QList<ViewController *> all = pages();
    for (int i = 0; i < all.size(); ++i) {
        auto *button = new QPushButton(all[i]->title(), m_barView);
        button->setObjectName(QStringLiteral("pagerButton%1").arg(i));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { moveToPage(i); });
        layout->addWidget(button, m_bar.intrinsicButtonWidths ? 0 : 1);
        m_buttons.append(button);
    }
    if (m_bar.intrinsicButtonWidths)
        layout->addStretch(1);
    m_barView->setStyleSheet(QStringLiteral("#pagerBar { background: %1; border-radius: %2px; }")
                                 .arg(m_bar.backgroundColor.name(QColor::HexArgb))
                                 .arg(m_bar.cornerRadius));
    styleButtons();
    m_indicator->raise();
    layoutViews();
}

void TabbedPager::styleButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const PagerButtonSettings s = settingsFor(i);
        QPushButton *button = m_buttons[i];
        const QColor tint = i == m_current ? s.selectedTintColor : s.tintColor;
        const char *valign = s.verticalAlignment & Qt::AlignTop ? "top"
            : s.verticalAlignment & Qt::AlignBottom             ? "bottom"
                                                                : "center";
        button->setFont(s.font);
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                             " padding: %3px %4px %5px %6px; text-align: %7; }")
                                  .arg(tint.name(QColor::HexArgb), s.backgroundColor.name(QColor::HexArgb))
                                  .arg(s.contentInset.top())
                                  .arg(s.contentInset.right())
                                  .arg(s.contentInset.bottom())
                                  .arg(s.contentInset.left())
                                  .arg(QLatin1String(valign)));
        button->setMinimumSize(s.fixedWidth, s.fixedHeight);
        button->setMaximumSize(s.fixedWidth > 0 ? s.fixedWidth : QWIDGETSIZE_MAX,
            s.fixedHeight > 0 ? s.fixedHeight : QWIDGETSIZE_MAX);
    }
}

void TabbedPager::layoutViews()
{
    if (!m_root)
        return;
    const int width = m_root->width();
    const int barHeight = m_pages.isEmpty() ? 0 : m_bar.height;
    const QMargins &around = m_bar.margins;
    m_barView->setGeometry(around.left(), around.top(), std::max(0, width - around.left() - around.right()), barHeight);
    if (m_barView->layout())
        m_barView->layout()->activate();
    if (m_bar.backgroundView)
        m_bar.backgroundView->setGeometry(m_barView->rect());
    if (ViewController *page = currentPage())
    {
        const int pageTop = m_pages.isEmpty() ? 0 : around.top() + barHeight + around.bottom();
        page->view()->setGeometry(0, pageTop, width, std::max(0, m_root->height() - pageTop));
    }
    QPushButton *selected = button(m_current);
    m_indicator->setVisible(m_bar.showsIndicator && selected);
    if (selected) {
        m_indicator->setStyleSheet(QStringLiteral("background: %1;").arg(m_bar.indicatorColor.name(QColor::HexArgb)));
        m_indicator->setGeometry(selected->x(), barHeight - m_bar.indicatorHeight, selected->width(), m_bar.indicatorHeight);
        m_indicator->raise();
    }
}

} // namespace lumo::ui
