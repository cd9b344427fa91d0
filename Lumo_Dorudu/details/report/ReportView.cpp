#include "details/report/ReportView.h"

#include "details/views/Painting.h"
#include "platform/ui/components/DropDown.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

namespace {
constexpr int kFormRadius = 12;
constexpr int kFieldHeight = 40;
constexpr int kReasonRowHeight = 30;
} // namespace

ReportView::ReportView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportView"));
    titleLabel = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Report this content"), Qt::AlignHCenter,
                                         std::nullopt, QRect(), byIdiom(18.0, 20.0), this);
    auto *reasonTitle = new LumoDoruduLabel(AppColor::white, QStringLiteral("Reason"), Qt::AlignLeading, std::nullopt,
                                            QRect(), byIdiom(14.0, 16.0), 1, this);
    reasonTextField = new LumoDoruduTextField(QStringLiteral("Reason"), AppColor::white, AppColor::primary, QString(),
                                              ReturnKeyType::done, 8, 20, this);
    reasonTextField->setObjectName(QStringLiteral("reasonTextField"));
    reasonTextField->setFixedHeight(kFieldHeight);
    // Chosen from the list only: no typing, no keyboard.
    reasonTextField->setReadOnly(true);
    reasonTextField->installEventFilter(this);
    auto *descriptionTitle = new LumoDoruduLabel(AppColor::white, QStringLiteral("Description"), Qt::AlignLeading,
                                                 std::nullopt, QRect(), byIdiom(14.0, 16.0), 1, this);
    descriptionTextView = new LumoDoruduTextView(QStringLiteral("Write description here"), AppColor::white,
                                                 AppColor::primary, 8, this);
    descriptionTextView->setObjectName(QStringLiteral("descriptionTextView"));
    reportButton = new LumoDoruduButton(QStringLiteral("Report"), AppColor::white, AppColor::orange, true, false, false,
                                        QRect(), byIdiom(16.0, 18.0), 10, 5, this);
    reportButton->setObjectName(QStringLiteral("reportButton"));
    // Never narrower than its title: a cut "Rep..." says nothing.
    const QSize buttonSize = byIdiom(QSize(60, 35), QSize(120, 45));
    reportButton->setFixedSize(std::max(buttonSize.width(), reportButton->sizeHint().width()), buttonSize.height());
    reportButton->setEnabled(false);
    keepOnReadingSide(reasonTitle);
    keepOnReadingSide(descriptionTitle);
    keepOnReadingSide(reasonTextField);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 10);
    stack->setSpacing(10);
    stack->addWidget(titleLabel);
    stack->addWidget(reasonTitle);
    stack->addWidget(reasonTextField);
    stack->addWidget(descriptionTitle);
    stack->addWidget(descriptionTextView, 1);
    stack->addWidget(reportButton, 0, Qt::AlignHCenter);

    setFixedSize(int(screenWidth() * widthShare()), std::max(300, int(screenHeight() * byIdiom(0.4, 0.3))));

    m_dropDown = new ui::DropDown(this);
    m_dropDown->setAnchorView(reasonTextField);
    m_dropDown->setRowHeight(kReasonRowHeight);
    QPointer<ReportView> self(this);
    m_dropDown->setSelectionAction([self](int index, const QString &) {
        if (self)
            self->handleReasonSelected(index);
    });
    connect(reportButton, &QAbstractButton::clicked, this, &ReportView::sendReport);
    m_sending.setApply([this](bool) { updateReportButton(); });
    connect(descriptionTextView, &QPlainTextEdit::textChanged, this, [this] {
        descriptionTextView->placeholderLabel()->setVisible(descriptionTextView->toPlainText().isEmpty());
    });

    ReasonListViewModel::fetchReasons([self](Result<std::vector<Reason>> reply) {
        if (!self)
            return;
        self->m_reasons.handleReasons(reply);
        self->reloadReasonsDropDown();
    });
}

double ReportView::widthShare()
{
    return byIdiom(0.9, 0.5);
}

ReportView::~ReportView()
{
    m_dropDown->hide();
}

void ReportView::reloadReasonsDropDown()
{
    QStringList rows;
    for (const Reason &reason : m_reasons.reasons)
        rows << ReasonViewModel{reason}.text();
    m_dropDown->setDataSource(rows);
    // A new list drops the pick made from the old one.
    if (!m_reasons.reasonPicked)
        reasonTextField->clear();
    updateReportButton();
}

void ReportView::updateReportButton()
{
    reportButton->setEnabled(m_reasons.canReport() && !m_sending.isSending());
}

void ReportView::handleShowReasons()
{
    m_dropDown->show();
}

void ReportView::handleReasonSelected(int index)
{
    if (!m_reasons.pickReason(index))
        return;
    reasonTextField->setText(ReasonViewModel{m_reasons.reasons[size_t(index)]}.text());
    updateReportButton();
}

void ReportView::sendReport()
{
    const std::optional<qint64> reasonId = m_reasons.selectedReasonId();
    if (!reasonId || !m_sending.begin())
        return;
    emit didTapReport(*reasonId, descriptionTextView->toPlainText());
}

void ReportView::sendDidEnd() { m_sending.end(); }

void ReportView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The presenter reparents the form into its layer before showing it, which drops a focus
    // given earlier: the keyboard comes up for the description once the form is on screen.
    if (!m_focusGiven) {
        m_focusGiven = true;
        descriptionTextView->setFocus(Qt::OtherFocusReason);
    }
}

bool ReportView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == reasonTextField && event->type() == QEvent::MouseButtonRelease) {
        handleShowReasons();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportView::paintEvent(QPaintEvent *)
{
    paintRoundedCard(this, appColor(AppColor::primaryLighter), kFormRadius);
}

} // namespace lumo
