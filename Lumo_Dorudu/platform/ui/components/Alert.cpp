/*
 * Builds and runs a modal alert or action sheet over a host window, then deletes it after it is
 * dismissed. The constructor only stores the title, message and style. Actions are collected until
 * present(), which builds the labels and buttons once, reparents the alert into a dimming
 * OverlayLayer and fades the dim in through the Animator. A button tap goes through trigger(),
 * which disables every button and calls dismiss(). The action's handler runs only after the
 * fade-out ends, and the layer is then deleted together with the alert.
 */
#include "platform/ui/components/Alert.h"

#include "platform/ui/components/ComponentStyle.h"
#include "platform/ui/components/OverlayLayer.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace lumo::ui {
namespace {

constexpr int kAlertWidth = 270;
constexpr int kSheetMargin = 8;
constexpr int kButtonHeight = 44;

// Builds one button's style sheet. The arg() calls fill the lowest-numbered placeholders left, so
// they don't follow text order: the first call fills %1 (colour) and %2 (weight), the next fills
// %3 (height), and the last fills %4 (separator) and %5 (pressed colour).
QString buttonStyle(AlertAction::Style actionStyle)
{
    const QColor color = actionStyle == AlertAction::Style::Destructive ? style::kAlertDestructiveText : style::kAlertActionText;
    // Only a cancel action is drawn bold; destructive and default actions differ by colour alone.
    const char *weight = actionStyle == AlertAction::Style::Cancel ? "bold" : "normal";
    return QStringLiteral("QPushButton { border: none; border-top: 1px solid %4; color: %1;"
                          " font-weight: %2; background: transparent; min-height: %3px; }"
                          "QPushButton:pressed { background: %5; }")
        .arg(color.name(), QLatin1String(weight))
        .arg(kButtonHeight)
        .arg(style::css(style::kAlertSeparator), style::css(style::kAlertPressed));
}

} // namespace

Alert::Alert(const QString &title, const QString &message, Style alertStyle, QWidget *parent)
    : QWidget(parent), m_title(title), m_message(message), m_style(alertStyle)
{
    setObjectName(QStringLiteral("alert"));
    // Without this attribute a plain QWidget ignores the style sheet's background and rounded
    // corners.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#alert { background: %1; border-radius: %2px; }")
                      .arg(style::css(style::kAlertBackground))
                      .arg(style::kAlertCornerRadius));
    // Kept hidden until present() has built and placed it.
    hide();
}

Alert::~Alert() = default;

void Alert::addAction(AlertAction action)
{
    m_actions.append(std::move(action));
}

QPushButton *Alert::button(int index) const
{
    // value() gives null for an index out of range, which includes any index before present() has
    // built the buttons.
    return m_buttons.value(index);
}

void Alert::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(4);
    // The title and message go through one loop; an empty one gets no label at all, so an alert
    // with only a title has a single label.
    for (const auto &[text, name, bold] : {std::tuple{m_title, "alertTitle", true}, std::tuple{m_message, "alertMessage", false}}) {
        if (text.isEmpty())
            continue;
        auto *label = new QLabel(this);
        // Titles and messages often carry the service's own words: shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setContentsMargins(16, 0, 16, 0);
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
        layout->addWidget(label);
    }
    // The 12 pixels sit on top of the layout spacing between the last label and the buttons.
    layout->addSpacing(12);

    for (int i = 0; i < m_actions.size(); ++i) {
        auto *button = new QPushButton(m_actions[i].title, this);
        // Buttons are named by the order they were added, even though the order on screen below
        // can differ.
        button->setObjectName(QStringLiteral("alertAction%1").arg(i));
        button->setStyleSheet(buttonStyle(m_actions[i].style));
        // With no focus, a button never takes a key or focus ring away from the host.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { trigger(i); });
        m_buttons.append(button);
    }

    // Order on screen: an alert with two actions puts them side by side with cancel leading;
    // otherwise actions stack and the cancel action comes last.
    QList<int> order;
    // Non-cancel actions keep their order, and any cancel actions are moved to the end. For
    // example, [Cancel, OK, Delete] gives order [1, 2, 0], so a stacked list shows OK, Delete,
    // Cancel.
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].style != AlertAction::Style::Cancel)
            order.append(i);
    for (int i = 0; i < m_actions.size(); ++i)
        if (m_actions[i].style == AlertAction::Style::Cancel)
            order.append(i);
    // For two actions such as [OK, Cancel], order is [0, 1], order[1] is Cancel, and the row shows
    // Cancel then OK. Without a cancel action the row keeps the order the actions were added.
    if (m_style == Style::Alert && m_actions.size() == 2) {
        const bool hasCancel = m_actions[order[1]].style == AlertAction::Style::Cancel;
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(m_buttons[hasCancel ? order[1] : 0]);
        row->addWidget(m_buttons[hasCancel ? order[0] : 1]);
        layout->addLayout(row);
    } else {
        for (int index : order)
            layout->addWidget(m_buttons[index]);
    }
}

void Alert::present(QWidget *host, bool animated, std::function<void()> completion)
{
    // A second present() on an alert that is already showing does nothing, so the buttons are not
    // built twice.
    if (!host || m_presented)
        return;
    build();
    m_layer = new OverlayLayer(host);
    m_layer->setObjectName(QStringLiteral("alertLayer"));
    m_layer->setDimColor(style::kModalDim);
    // Reparented into the layer so the alert draws above the dim and is deleted with the layer.
    setParent(m_layer);
    connect(m_layer, &OverlayLayer::resized, this, [this] { layoutContent(); });
    connect(m_layer, &OverlayLayer::tappedOutside, this, [this] {
        // An action sheet is left by tapping beside it, which counts as its cancel action.
        if (m_style != Style::ActionSheet)
            return;
        for (int i = 0; i < m_actions.size(); ++i)
            if (m_actions[i].style == AlertAction::Style::Cancel)
                return trigger(i);
    });
    // Set before layoutContent() and before the animation starts, so a dismiss() from the
    // completion or the first tap finds the alert presented.
    m_presented = true;
    layoutContent();
    m_layer->show();
    show();
    // The dim fades from 0 to 1. When not animated the Animator applies the end state at once, so
    // completion can run before present() returns.
    m_animator.start(animated ? kAnimationDuration : 0, [this](double p) { m_layer->setDimLevel(p); },
        std::move(completion));
}

void Alert::layoutContent()
{
    if (!m_layer)
        return;
    const QRect area = m_layer->rect();
    if (m_style == Style::Alert) {
        // An alert is at most 270 wide and keeps 8 on each side. In a 320-wide layer it is 270
        // wide; in a 250-wide layer it is 234. It is centred both ways.
        const int width = std::min(kAlertWidth, area.width() - 2 * kSheetMargin);
        // Height follows the laid-out width when word-wrapped labels make the layout
        // height-for-width.
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
        setGeometry(area.center().x() - width / 2, area.center().y() - height / 2, width, height);
    } else {
        const int width = area.width() - 2 * kSheetMargin;
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
        // The sheet spans the layer minus the margins and sits 8 above its bottom edge.
        // QRect::bottom() is the last row, so a 600-high layer puts the sheet's top at 591 minus
        // its height.
        setGeometry(kSheetMargin, area.bottom() - kSheetMargin - height, width, height);
    }
}

void Alert::trigger(int index)
{
    // m_handled lets only the first tap through. Later taps, and taps during the fade-out, do
    // nothing.
    if (m_handled || index < 0 || index >= m_actions.size())
        return;
    m_handled = true;
    for (QPushButton *button : m_buttons)
        button->setEnabled(false);
    // The lambda keeps its own copy of the handler, so it does not reach back into m_actions when
    // it runs after the fade.
    auto handler = m_actions[index].handler;
    dismiss(true, [handler] {
        if (handler)
            handler();
    });
}

void Alert::dismiss(bool animated, std::function<void()> completion)
{
    if (!m_presented)
        return;
    m_presented = false;
    // Marked handled here too, so an outside tap or a button tap during a plain dismiss() cannot
    // run any action.
    m_handled = true;
    // The dim fades from 1 back to 0 over the same duration present() used.
    m_animator.start(animated ? kAnimationDuration : 0, [this](double p) { m_layer->setDimLevel(1.0 - p); },
        [this, completion = std::move(completion)] {
            // Hidden and signalled before the completion runs, so the completion (for example an
            // action handler) already sees the alert gone.
            hide();
            emit dismissed();
            if (completion)
                completion();
            // m_layer is a QPointer, so it is null if the layer was already destroyed. deleteLater
            // defers the deletion until this lambda has returned.
            if (m_layer)
                m_layer->deleteLater(); // takes the alert with it
        });
}

} // namespace lumo::ui
