#include "requests/AddRequestView.h"

#include "platform/l10n/Localization.h"
#include "requests/RequestsStyle.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

namespace style = requestsstyle;

AddRequestView::AddRequestView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddRequestView"));
    const Localization &l10n = Localization::shared();
    m_title = new LumoDoruduBoldLabel(AppColor::white, l10n.text("Request Form"), Qt::AlignHCenter, std::nullopt,
                                      QRect(), style::kFormTitleFont(), this);
    m_imdbLabel = new LumoDoruduLabel(AppColor::white, l10n.text("IMDB ID"), Qt::AlignLeading, std::nullopt, QRect(),
                                      style::kFormLabelFont(), 1, this);
    m_imdb = new LumoDoruduTextField(l10n.text("imdb id"), AppColor::white, AppColor::primary, QString(),
                                     ReturnKeyType::next, style::kFieldRadius, 20, this);
    m_imdb->setObjectName(QStringLiteral("imdbTextField"));
    m_detailsLabel = new LumoDoruduLabel(AppColor::white, l10n.text("Details"), Qt::AlignLeading, std::nullopt, QRect(),
                                         style::kFormLabelFont(), 1, this);
    m_details = new LumoDoruduTextView(l10n.text("write your message here"), AppColor::white, AppColor::primary,
                                       style::kFieldRadius, this);
    m_details->setObjectName(QStringLiteral("detailsTextView"));
    m_request = new LumoDoruduButton(l10n.text("Request"), AppColor::white, AppColor::orange, true, false, false,
                                     QRect(), style::kFormButtonFont(), style::kButtonRadius, 5, this);
    m_request->setObjectName(QStringLiteral("requestButton"));

    auto *stack = new QVBoxLayout(this);
    stack->setSpacing(style::kFormSpacing);
    stack->setContentsMargins(style::kFormInset(), style::kFormInset(), style::kFormInset(), style::kFormInset());
    m_title->setFixedHeight(style::kFormTitleHeight);
    stack->addWidget(m_title);
    stack->addWidget(m_imdbLabel);
    m_imdb->setFixedHeight(style::kFormFieldHeight());
    stack->addWidget(m_imdb);
    m_detailsLabel->setFixedHeight(style::kFormLabelHeight);
    stack->addWidget(m_detailsLabel);
    m_details->setFixedHeight(style::kFormDetailsHeight());
    stack->addWidget(m_details);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QWidget(this), 1);
    buttons->addWidget(m_request, 1);
    buttons->addWidget(new QWidget(this), 1);
    stack->addLayout(buttons);

    setFixedWidth(int(screenWidth() * style::kFormWidthShare()));
    // A share of the screen, but never less than the form needs to show its button.
    setFixedHeight(std::max(int(screenHeight() * style::kFormHeightShare()), stack->sizeHint().height()));

    connect(m_imdb, &QLineEdit::textEdited, this, &AddRequestView::handleTextFieldChanged);
    connect(m_details, &QPlainTextEdit::textChanged, this, &AddRequestView::textViewDidChange);
    connect(m_request, &QAbstractButton::clicked, this, &AddRequestView::handleTapAddRequest);
    m_sending.setApply([this](bool) { validate(); });
    validate();
}

void AddRequestView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The presenter reparents the form before showing it, which drops a focus given earlier: the
    // keyboard comes up for the details once the form is on screen.
    if (!m_focusGiven) {
        m_focusGiven = true;
        m_details->setFocus(Qt::OtherFocusReason);
    }
}

void AddRequestView::validate()
{
    // Texts count as they are: a single space is text.
    m_valid = !m_imdb->text().isEmpty() && !m_details->toPlainText().isEmpty();
    const bool enabled = m_valid && !m_sending.isSending();
    m_request->setEnabled(enabled);
    // Half transparent while disabled, as the button's own colours.
    const double alpha = enabled ? 1.0 : style::kDisabledAlpha;
    m_request->setTitleColor(withAlpha(appColor(AppColor::white), alpha));
    m_request->setBackgroundColor(withAlpha(appColor(AppColor::orange), alpha));
}

void AddRequestView::handleTextFieldChanged() { validate(); }

void AddRequestView::textViewDidChange()
{
    validate();
    m_details->placeholderLabel()->setVisible(m_details->toPlainText().isEmpty());
}

void AddRequestView::handleTapAddRequest()
{
    RequestTypeProtocol *target = delegate.get();
    if (!target || !m_valid || !m_sending.begin())
        return;
    target->didTapAddRequest(m_imdb->text(), m_details->toPlainText());
}

void AddRequestView::sendDidEnd() { m_sending.end(); }

void AddRequestView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), style::kFormRadius, style::kFormRadius);
    painter.fillPath(card, appColor(AppColor::primaryLighter));
}

} // namespace lumo
