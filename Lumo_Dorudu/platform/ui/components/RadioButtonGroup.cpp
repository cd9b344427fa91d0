#include "platform/ui/components/RadioButtonGroup.h"
#include "platform/ui/rtl/LayoutDirection.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QBoxLayout>

namespace lumo::ui {

namespace {
constexpr int kTitleGap = 10;
constexpr int kSidePadding = 8;
constexpr int kGroupSpacing = 1;
constexpr qreal kRingWidth = 2.0;
} // namespace

// --- RadioButton ------------------------------------------------------------------------------

RadioButton::RadioButton(const QString &title, QWidget *parent) : QAbstractButton(parent)
{
    setText(title);
    setCheckable(true);
    setChecked(false);
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { emit tapped(this); });
}

void RadioButton::setSelected(bool selected)
{
    if (isChecked() == selected)
        return;
    setChecked(selected);
    update();
}

void RadioButton::setAppearance(const RadioButtonAppearance &appearance)
{
    m_appearance = appearance;
    update();
}

void RadioButton::setTitleHidden(bool hidden)
{
    m_titleHidden = hidden;
    updateGeometry();
    update();
}

void RadioButton::nextCheckState()
{
    // A tap never toggles a selected button off unless the owner allows it.
    if (!isChecked())
        setChecked(true);
    else if (m_allowsDeselection)
        setChecked(false);
}

bool RadioButton::hitButton(const QPoint &pos) const { return rect().contains(pos); }

QSize RadioButton::sizeHint() const
{
    const int ring = kIndicatorSize + 2 * kSidePadding;
    if (m_titleHidden || text().isEmpty())
        return {ring, ring};
    const QFontMetrics metrics(font());
    return {ring + kTitleGap + metrics.horizontalAdvance(text()), qMax(ring, metrics.height() + 2 * kSidePadding)};
}

QSize RadioButton::minimumSizeHint() const { return sizeHint(); }

void RadioButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_appearance.backgroundColor.alpha() > 0)
        p.fillRect(rect(), m_appearance.backgroundColor);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const bool bare = m_titleHidden || text().isEmpty();
    const int ringX = bare ? (width() - kIndicatorSize) / 2
                           : (rtl ? width() - kSidePadding - kIndicatorSize : kSidePadding);
    const QRectF ring(ringX + kRingWidth / 2, (height() - kIndicatorSize) / 2.0 + kRingWidth / 2,
                      kIndicatorSize - kRingWidth, kIndicatorSize - kRingWidth);
    const QColor indicator = isChecked() ? m_appearance.selectedIndicatorColor : m_appearance.unselectedIndicatorColor;
    p.setPen(QPen(indicator, kRingWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(indicator);
        const qreal inset = kIndicatorSize / 4.0;
        p.drawEllipse(ring.adjusted(inset, inset, -inset, -inset));
    }
    if (bare)
        return;
    p.setPen(isChecked() ? m_appearance.selectedTitleColor : m_appearance.unselectedTitleColor);
    QRect textRect = rect();
    if (rtl)
        textRect.setRight(ringX - kTitleGap);
    else
        textRect.setLeft(ringX + kIndicatorSize + kTitleGap);
    // Absolute: the painter would otherwise mirror the alignment a second time, right to left,
    // and put the title at the far edge instead of beside its ring.
    p.drawText(textRect, Qt::AlignVCenter | ui::readingStart(layoutDirection()), text());
}

// --- RadioButtonGroup -------------------------------------------------------------------------

RadioButtonGroup::RadioButtonGroup(const QStringList &titles, QWidget *parent)
    : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kGroupSpacing);
    setTitles(titles);
}

void RadioButtonGroup::setTitles(const QStringList &titles)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_selected = -1;
    for (int i = 0; i < titles.size(); ++i) {
        auto *button = new RadioButton(titles.at(i), this);
        button->setObjectName(QStringLiteral("radioButton%1").arg(i));
        button->setAppearance(m_appearance);
        button->setAllowsDeselection(m_allowsDeselection);
        button->setFixedHeight(m_buttonHeight);
        connect(button, &RadioButton::tapped, this, &RadioButtonGroup::onTapped);
        m_buttons.append(button);
    }
    rebuildLayout();
}

QStringList RadioButtonGroup::titles() const
{
    QStringList out;
    for (RadioButton *b : m_buttons)
        out << b->text();
    return out;
}

RadioButton *RadioButtonGroup::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

void RadioButtonGroup::setSelectedIndex(int index)
{
    m_selected = index >= 0 && index < m_buttons.size() ? index : -1;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setSelected(i == m_selected);
}

void RadioButtonGroup::onTapped(RadioButton *tapped)
{
    const int index = static_cast<int>(m_buttons.indexOf(tapped));
    if (index < 0)
        return;
    // The tapped button already took its new state; the others follow it.
    const int now = tapped->isSelected() ? index : -1;
    if (now >= 0) {
        for (RadioButton *b : m_buttons) {
            if (b != tapped)
                b->setSelected(false);
        }
    }
    if (now == m_selected)
        return;
    m_selected = now;
    emit valueChanged(now);
}

void RadioButtonGroup::setVertical(bool vertical)
{
    m_vertical = vertical;
    rebuildLayout();
}

void RadioButtonGroup::setButtonHeight(int height)
{
    m_buttonHeight = height;
    for (RadioButton *b : m_buttons)
        b->setFixedHeight(height);
}

void RadioButtonGroup::setAllowsDeselection(bool allows)
{
    m_allowsDeselection = allows;
    for (RadioButton *b : m_buttons)
        b->setAllowsDeselection(allows);
}

void RadioButtonGroup::setAppearance(const RadioButtonAppearance &appearance)
{
    m_appearance = appearance;
    for (RadioButton *b : m_buttons)
        b->setAppearance(appearance);
}

void RadioButtonGroup::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    update();
}

void RadioButtonGroup::rebuildLayout()
{
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    m_layout->setDirection(m_vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    for (RadioButton *b : m_buttons)
        m_layout->addWidget(b, m_vertical ? 0 : 1);
    if (m_vertical)
        m_layout->addStretch(1);
}

void RadioButtonGroup::paintEvent(QPaintEvent *)
{
    if (m_separatorColor.alpha() == 0 || m_buttons.size() < 2)
        return;
    QPainter p(this);
    p.setPen(QPen(m_separatorColor, kGroupSpacing));
    for (int i = 0; i + 1 < m_buttons.size(); ++i) {
        const QRect g = m_buttons.at(i)->geometry();
        if (m_vertical)
            p.drawLine(g.left(), g.bottom() + 1, g.right(), g.bottom() + 1);
        else
            p.drawLine(g.right() + 1, g.top(), g.right() + 1, g.bottom());
    }
}

} // namespace lumo::ui
