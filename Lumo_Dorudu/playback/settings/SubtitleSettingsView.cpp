#include "playback/settings/SubtitleSettingsView.h"

#include "platform/l10n/Localization.h"
#include "platform/ui/components/ColorSlider.h"
#include "platform/ui/components/Stepper.h"
#include "playback/settings/MovieManager.h"
#include "playback/settings/PlayerSettingsStyle.h"
#include "shell/theme/AppColor.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/WidgetStyle.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

using namespace playersettingsstyle;

namespace {

LumoDoruduBoldLabel *makeLabel(const QString &text, Qt::Alignment alignment, Pair size, const char *name,
                               QWidget *parent)
{
    auto *label = new LumoDoruduBoldLabel(AppColor::white, text, alignment, std::nullopt, QRect(), pick(size), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

/// One row of the block: its views side by side, 20 points in from each side, at a fixed height.
QHBoxLayout *addRow(QVBoxLayout *column, int height)
{
    auto *holder = new QWidget;
    holder->setFixedHeight(height);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(kRowMargin, 0, kRowMargin, 0);
    row->setSpacing(kSubtitleSpacing);
    column->addWidget(holder);
    return row;
}

} // namespace

SubtitleSettingsView::SubtitleSettingsView(std::unique_ptr<SubtitleSettingsViewModelType> viewModel, QWidget *parent)
    : QWidget(parent),
      m_viewModel(viewModel ? std::move(viewModel) : std::make_unique<SubtitleSettingsViewModel>()),
      m_previewLabel(makeLabel(QStringLiteral("This is a sample text"), Qt::AlignCenter, kPreviewFont,
                               "subtitlePreviewLabel", this)),
      m_fontSizeLabel(makeLabel(QString(), Qt::AlignLeading, kSubtitleLabelFont, "fontSizeLabel", this)),
      m_foregroundColorLabel(makeLabel(Localization::shared().text("Foreground color"), Qt::AlignLeading,
                                       kSubtitleLabelFont, "foregroundColorLabel", this)),
      m_foregroundColorSlider(new ui::ColorSlider(this)),
      m_backgroundColorLabel(makeLabel(Localization::shared().text("Background color"), Qt::AlignLeading,
                                       kSubtitleLabelFont, "backgroundColorLabel", this)),
      m_backgroundColorSlider(new ui::ColorSlider(this)),
      m_fontSizeStepper(new ui::Stepper(this))
{
    setObjectName(QStringLiteral("subTitleSettingsView"));
    m_foregroundColorSlider->setObjectName(QStringLiteral("foregroundColorSlider"));
    m_backgroundColorSlider->setObjectName(QStringLiteral("backgroundColorSlider"));
    m_fontSizeStepper->setObjectName(QStringLiteral("fontSizeStepper"));
    m_fontSizeStepper->decrementButton()->setObjectName(QStringLiteral("fontSizeMinusButton"));
    m_fontSizeStepper->incrementButton()->setObjectName(QStringLiteral("fontSizePlusButton"));
    m_fontSizeStepper->setRange(kMinSubtitleFontSize, kMaxSubtitleFontSize);
    m_fontSizeStepper->setStepValue(1);
    m_fontSizeStepper->setBackgroundColor(appColor(AppColor::orange));
    m_fontSizeStepper->setTintColor(appColor(AppColor::white));
    m_fontSizeStepper->setFixedSize(kStepperSize);
    // The label's text is never markup, and its frame is the preview's whole row.
    m_previewLabel->setTextFormat(Qt::PlainText);
    m_previewLabel->setWordWrap(false);
    for (QLabel *label : {m_fontSizeLabel, m_foregroundColorLabel, m_backgroundColorLabel})
        label->setWordWrap(false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kSubtitleInset, kSubtitleInset, kSubtitleInset, kSubtitleInset);
    column->setSpacing(kSubtitleSpacing);
    addRow(column, kPreviewRowHeight)->addWidget(m_previewLabel);
    QHBoxLayout *fontRow = addRow(column, atLeastOneLine(m_fontSizeLabel, kFontRowHeight));
    fontRow->addWidget(m_fontSizeLabel);
    fontRow->addStretch(1);
    fontRow->addWidget(m_fontSizeStepper, 0, Qt::AlignVCenter);
    QHBoxLayout *foregroundRow = addRow(column, atLeastOneLine(m_foregroundColorLabel, kColorRowHeight));
    foregroundRow->addWidget(m_foregroundColorLabel);
    foregroundRow->addWidget(m_foregroundColorSlider, 1);
    QHBoxLayout *backgroundRow = addRow(column, atLeastOneLine(m_backgroundColorLabel, kColorRowHeight));
    backgroundRow->addWidget(m_backgroundColorLabel);
    backgroundRow->addWidget(m_backgroundColorSlider, 1);
    column->addStretch(1);

    connect(m_fontSizeStepper, &ui::Stepper::valueChanged, this, &SubtitleSettingsView::handleStepperValue);
    connect(m_foregroundColorSlider, &ui::ColorSlider::colorChanged, this, &SubtitleSettingsView::handleForegroundColor);
    connect(m_backgroundColorSlider, &ui::ColorSlider::colorChanged, this, &SubtitleSettingsView::handleBackgroundColor);

    // The controls start from what is stored; setting them here stores nothing.
    const SubtitleStyle style = m_viewModel->style();
    m_fontSizeStepper->setValue(style.fontSize);
    m_foregroundColorSlider->setColor(style.foreground.value_or(Qt::white));
    m_backgroundColorSlider->setColor(style.background.value_or(Qt::black));
    restyle();
}

SubtitleSettingsView::~SubtitleSettingsView() = default;

void SubtitleSettingsView::restyle()
{
    const SubtitleStyle style = m_viewModel->style();
    // The player draws subtitles in the plain system face, so the sample does too.
    m_previewLabel->setFont(style.font(QFont()));
    setTextColor(m_previewLabel, style.foreground.value_or(appColor(AppColor::white)));
    QPalette palette = m_previewLabel->palette();
    palette.setColor(QPalette::Window, style.background.value_or(Qt::transparent));
    m_previewLabel->setPalette(palette);
    m_previewLabel->setAutoFillBackground(style.background.has_value());
    m_fontSizeLabel->setText(m_viewModel->fontSizeText());
}

void SubtitleSettingsView::handleStepperValue(double value)
{
    m_viewModel->setFontSize(value);
    restyle();
}

void SubtitleSettingsView::handleForegroundColor(const QColor &color)
{
    m_viewModel->setForegroundColor(color);
    restyle();
}

void SubtitleSettingsView::handleBackgroundColor(const QColor &color)
{
    m_viewModel->setBackgroundColor(color);
    restyle();
}

} // namespace lumo
