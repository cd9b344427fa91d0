#include "platform/ui/core/NavigationBar.h"

#include "platform/ui/assets/Assets.h"
#include "platform/ui/core/PlainToolButton.h"

#include <QtCore/QEvent>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace lumo::ui {

NavigationBar::Appearance &NavigationBar::appearance()
{
    static Appearance shared;
    return shared;
}

void NavigationBar::applyAppearance(const Appearance &look)
{
    if (look.backIndicatorImage && !look.backIndicatorImage->isNull()) {
        m_backIndicator = *look.backIndicatorImage;
        showBackIndicator();
    }
    if (!look.backgroundColor)
        return;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, *look.backgroundColor);
    setPalette(palette);
}

void NavigationBar::showBackIndicator()
{
    if (m_backIndicator.isNull()) {
        // The style's arrow already points the reading direction's way back.
        m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
        return;
    }
    if (!isRightToLeft()) {
        m_back->setIcon(m_backIndicator);
        return;
    }
    const QSize size = m_back->iconSize();
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = m_backIndicator.pixmap(size, ratio);
    QPixmap mirrored = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    mirrored.setDevicePixelRatio(pixmap.devicePixelRatio());
    m_back->setIcon(QIcon(mirrored));
}

void NavigationBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        showBackIndicator();
}

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true); // content scrolls under the bar
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);

    // Icon buttons keep their icon in sight when hovered or pressed: no style panel over it.
    m_back = new PlainToolButton(this);
    m_back->setObjectName(QStringLiteral("navigationBackButton"));
    connect(m_back, &QToolButton::clicked, this, &NavigationBar::backTapped);
    row->addWidget(m_back);
    m_backIndicator = namedIcon(QStringLiteral("back"));
    showBackIndicator();

    m_left = new QHBoxLayout;
    m_left->setSpacing(4);
    row->addLayout(m_left);

    m_title = new QLabel(this);
    // Titles are often a title's or a viewer's name: shown as typed.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    row->addWidget(m_title, 1);

    m_right = new QHBoxLayout;
    m_right->setSpacing(4);
    row->addLayout(m_right);
    applyAppearance(appearance());
}

QSize NavigationBar::sizeHint() const { return {QWidget::sizeHint().width(), kHeight}; }

QString NavigationBar::title() const { return m_title->text(); }

QToolButton *NavigationBar::backButton() const { return m_back; }

void NavigationBar::showItem(const ViewController *item, bool showBack)
{
    m_title->setText(item ? item->title() : QString());
    const QList<BarButtonItem> left = item ? item->leftBarButtonItems() : QList<BarButtonItem>();
    // Left items take the place of the back button, as on the phone.
    m_back->setVisible(showBack && item && !item->hidesBackButton() && left.isEmpty());
    fill(m_left, left);
    fill(m_right, item ? item->rightBarButtonItems() : QList<BarButtonItem>());
}

void NavigationBar::fill(QHBoxLayout *layout, const QList<BarButtonItem> &items)
{
    // Later, not now: the button being tapped may be the one that asked for new items.
    while (QLayoutItem *old = layout->takeAt(0)) {
        if (QWidget *w = old->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete old;
    }
    for (const BarButtonItem &item : items) {
        auto *button = new PlainToolButton(this);
        button->setObjectName(item.objectName);
        button->setText(item.title);
        button->setIcon(item.image);
        button->setToolButtonStyle(item.image.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        if (item.action) {
            auto action = item.action;
            connect(button, &QToolButton::clicked, this, [action] { action(); });
        }
        layout->addWidget(button);
        button->show(); // a layout would only show it on the next event-loop turn
    }
}

} // namespace lumo::ui
