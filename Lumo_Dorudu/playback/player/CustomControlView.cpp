#include "playback/player/CustomControlView.h"

#include "platform/media/MediaPlayer.h"
#include "platform/ui/assets/Assets.h"
#include "playback/player/PlayerStyle.h"
#include "playback/settings/MovieManager.h"
#include "playback/settings/SubtitleStyle.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/IconRules.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtCore/QList>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace lumo {

namespace {

using namespace playerstyle;

LumoDoruduButtonWithIcon *iconButton(const char *image, const char *name, QWidget *parent, bool hidden = false)
{
    auto *button = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QString::fromLatin1(image), true,
                                                hidden, QRect(), 0, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("imageName", QString::fromLatin1(image));
    button->setFixedSize(kButtonHeight, kButtonHeight);
    return button;
}

void setImage(LumoDoruduButtonWithIcon *button, const char *image)
{
    button->setIcon(ui::namedIcon(QString::fromLatin1(image)));
    button->setProperty("imageName", QString::fromLatin1(image));
    button->update();
}

QLabel *timeLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("0:00"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    return layout;
}

} // namespace

QString playerTimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
        seconds = 0;
    const qint64 total = qint64(seconds);
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

CustomControlView::CustomControlView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomControlView"));
    m_topBar = new QWidget(this);
    m_topBar->setObjectName(QStringLiteral("topMaskView"));
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("bottomMaskView"));
    // Media controls keep their order in right-to-left languages: time runs left to right.
    m_bottomBar->setLayoutDirection(Qt::LeftToRight);

    minusFontSizeButton = iconButton("minusFont", "minusFontSizeButton", m_bottomBar);
    plusFontSizeButton = iconButton("plusFont", "plusFontSizeButton", m_bottomBar);
    playLumoDoruduButton = iconButton("pause", "playLumoDoruduButton", m_bottomBar);
    nextButton = iconButton("next", "nextButton", m_bottomBar);
    prevButton = iconButton("prev", "prevButton", m_bottomBar);
    scissorButton = iconButton("scissorPlayer", "scissorButton", m_bottomBar, true);
    minus10SecondsButton = iconButton("minus10", "minus10SecondsButton", m_bottomBar);
    plus10SecondsButton = iconButton("plus10", "plus10SecondsButton", m_bottomBar);
    expandButton = iconButton("collapseScreenIcon", "expandButton", m_bottomBar);
    expandButton->setFixedSize(kProgressRowHeight, kProgressRowHeight);
    closeButton = iconButton("backButton", "closeButton", m_topBar);
    subTitleButton = iconButton("subtitle", "subTitleButton", m_topBar);
    settingsButton = iconButton("settingsPlayer", "settingsButton", m_topBar);
    castButton = iconButton("castPlayer", "castButton", m_topBar);
    castButton->setTintColor(QColor(Qt::gray));

    titleMovie = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Top Gun"), Qt::AlignLeading, std::nullopt,
                                         QRect(), titleFontSize(), m_topBar);
    titleMovie->setObjectName(QStringLiteral("titleMovie"));
    skipIntroButton = new LumoDoruduButton(QStringLiteral("Skip Intro"), AppColor::white, AppColor::orange, true, true,
                                           false, QRect(), titleFontSize(), 12, 5, this);
    skipIntroButton->setObjectName(QStringLiteral("skipIntroButton"));

    subtitleLabel = new QLabel(this);
    subtitleLabel->setObjectName(QStringLiteral("subtitleLabel"));
    subtitleLabel->setTextFormat(Qt::PlainText);  // cues come from the network: never markup
    subtitleLabel->setWordWrap(true);
    subtitleLabel->setAlignment(Qt::AlignCenter);

    timeSlider = new QSlider(Qt::Horizontal, m_bottomBar);
    timeSlider->setObjectName(QStringLiteral("timeSlider"));
    timeSlider->setRange(0, 1000);
    currentTimeLabel = timeLabel("currentTimeLabel", m_bottomBar);
    totalTimeLabel = timeLabel("totalTimeLabel", m_bottomBar);
    connect(timeSlider, &QSlider::sliderReleased, this, [this] {
        if (m_duration > 0)
            emit seekRequested(m_duration * timeSlider->value() / timeSlider->maximum());
    });

    auto *top = new QHBoxLayout(m_topBar);
    top->setContentsMargins(kEdge, 0, kEdge, 0);
    top->addLayout(row({closeButton, titleMovie}, 4), 1);
    top->addLayout(row({castButton, subTitleButton, settingsButton}, 4));

    updateScissorTint(scissorButton);
    updateSubtitleTint(subTitleButton);
    // The back arrow points the way the screen came from.
    closeButton->setTurnedHalf(layoutDirection() == Qt::RightToLeft);
    applySubtitleStyle();
    layoutControls();
}

void CustomControlView::layoutControls()
{
    const int w = width(), h = height();
    m_topBar->setGeometry(kEdge, kTopBarOffset, std::max(0, w - 2 * kEdge), kTopBarHeight);
    m_bottomBar->setGeometry(0, h - kBottomBarHeight, w, kBottomBarHeight);

    // Progress row.
    const int rowCentre = kProgressRowTop + kProgressRowHeight / 2;
    currentTimeLabel->setGeometry(kEdge, kProgressRowTop, kTimeLabelWidth, kProgressRowHeight);
    expandButton->move(w - kEdge - kProgressRowHeight, rowCentre - kProgressRowHeight / 2);
    totalTimeLabel->setGeometry(expandButton->x() - kEdge - kTimeLabelWidth, kProgressRowTop, kTimeLabelWidth,
                                kProgressRowHeight);
    const int sliderLeft = currentTimeLabel->geometry().right() + 6;
    timeSlider->setGeometry(sliderLeft, kProgressRowTop, std::max(0, totalTimeLabel->x() - 6 - sliderLeft),
                            kProgressRowHeight);

    // Button rows: font sizes at the leading end, seeking at the trailing end, the transport in
    // the middle. A narrow bar gives up spacing first, then edge margin, and the transport leaves
    // the exact middle rather than touch a neighbour.
    const int y = (kBottomBarHeight - kButtonHeight) / 2 + kProgressRowHeight / 2;
    const auto shown = [](std::initializer_list<QWidget *> buttons) {
        QList<QWidget *> out;
        for (QWidget *b : buttons)
            if (!b->isHidden())
                out.append(b);
        return out;
    };
    const QList<QWidget *> fontRow = shown({minusFontSizeButton, plusFontSizeButton});
    const QList<QWidget *> transportRow = shown({prevButton, playLumoDoruduButton, nextButton});
    const QList<QWidget *> seekRow = shown({minus10SecondsButton, plus10SecondsButton, scissorButton});
    const auto rowWidth = [](const QList<QWidget *> &row, int spacing) {
        return row.isEmpty() ? 0 : int(row.size()) * kButtonHeight + int(row.size() - 1) * spacing;
    };
    constexpr int kGroupGap = 8;  // at least this much between two groups
    int edge = kRowEdge, spacing = 10, transportSpacing = 25;
    const auto needed = [&] {
        return 2 * edge + rowWidth(fontRow, spacing) + rowWidth(transportRow, transportSpacing)
            + rowWidth(seekRow, spacing) + 2 * kGroupGap;
    };
    if (needed() > w)
        transportSpacing = spacing;
    if (needed() > w)
        edge = kEdge;
    if (needed() > w) {
        const int gaps = std::max<qsizetype>(1, fontRow.size() - 1 + transportRow.size() - 1 + seekRow.size() - 1);
        const int buttons = int(fontRow.size() + transportRow.size() + seekRow.size()) * kButtonHeight;
        spacing = transportSpacing = std::max(0, (w - 2 * edge - 2 * kGroupGap - buttons) / gaps);
    }
    const auto place = [&](const QList<QWidget *> &row, int x, int step) {
        for (QWidget *b : row) {
            b->move(x, y);
            x += kButtonHeight + step;
        }
    };
    place(fontRow, edge, spacing);
    const int seekLeft = w - edge - rowWidth(seekRow, spacing);
    place(seekRow, seekLeft, spacing);
    const int transportWidth = rowWidth(transportRow, transportSpacing);
    const int lowest = edge + rowWidth(fontRow, spacing) + kGroupGap;
    const int highest = seekLeft - kGroupGap - transportWidth;
    place(transportRow, lowest <= highest ? std::clamp((w - transportWidth) / 2, lowest, highest) : lowest,
          transportSpacing);

    skipIntroButton->setGeometry(w - skipIntroMargin() - skipIntroWidth(),
                                 m_bottomBar->y() - skipIntroMargin() - skipIntroHeight(), skipIntroWidth(),
                                 skipIntroHeight());
    // The band behind a cue is as wide as the cue, at most most of the screen.
    const int maxWidth = w * 8 / 10;
    const QRect textBox = subtitleLabel->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 10000),
                                                                    Qt::TextWordWrap | Qt::AlignCenter, m_subtitleText);
    const int subtitleWidth = std::min(maxWidth, textBox.width() + 24);
    const int subtitleHeight = textBox.height() + 8;
    subtitleLabel->setGeometry((w - subtitleWidth) / 2, m_bottomBar->y() - 8 - subtitleHeight, subtitleWidth,
                               subtitleHeight);
}

void CustomControlView::resizeEvent(QResizeEvent *)
{
    layoutControls();
}

void CustomControlView::paintEvent(QPaintEvent *)
{
    // A dark band behind the bottom controls keeps them readable over bright video.
    QPainter painter(this);
    QColor band(0, 0, 0, 150);
    painter.fillRect(m_bottomBar->geometry(), band);
}

void CustomControlView::applySubtitleStyle()
{
    const SubtitleStyle style = SubtitleStyle::stored();
    subtitleLabel->setFont(style.font(subtitleLabel->font()));
    QPalette palette = subtitleLabel->palette();
    palette.setColor(QPalette::WindowText, style.foreground.value_or(playerstyle::defaultSubtitleForeground()));
    palette.setColor(QPalette::Window, style.background.value_or(playerstyle::defaultSubtitleBackground()));
    subtitleLabel->setPalette(palette);
    subtitleLabel->setAutoFillBackground(true);
    updateSubtitleVisibility();
    layoutControls();
}

void CustomControlView::updateSubtitleVisibility()
{
    subtitleLabel->setVisible(MovieManager::shared().isSubtitleEnabled() && !m_subtitleText.isEmpty());
}

void CustomControlView::setSubtitleText(const QString &text)
{
    if (text == m_subtitleText)
        return;
    m_subtitleText = text;
    subtitleLabel->setText(text);
    updateSubtitleVisibility();
    layoutControls();
}

void CustomControlView::toggleSubtitle()
{
    MovieManager::shared().setIsSubtitleEnabled(!MovieManager::shared().isSubtitleEnabled());
    updateSubtitleTint(subTitleButton);
    updateSubtitleVisibility();
}

void CustomControlView::increaseSubtitleFontSize()
{
    stepSubtitleFontSize(1);
}

void CustomControlView::stepSubtitleFontSize(int points)
{
    // From the size drawn, so that a stored size out of bounds changes with the first tap.
    const double next = SubtitleStyle::clampedFontSize(SubtitleStyle::stored().fontSize + points);
    if (MovieManager::shared().movieSubtitleFontSize() != next)
        MovieManager::shared().setMovieSubtitleFontSize(next);
    applySubtitleStyle();
}

void CustomControlView::decreaseSubtitleFontSize()
{
    stepSubtitleFontSize(-1);
}

void CustomControlView::togglePlayPause(MediaPlayer &player)
{
    // The player reports its new state later; the button shows what was asked for.
    const bool play = player.isPaused();
    if (play)
        player.play();
    else
        player.pause();
    showPlaying(play);
}

void CustomControlView::showPlaying(bool playing)
{
    setImage(playLumoDoruduButton, playing ? "pause" : "play");
}

void CustomControlView::toggleVideoGravity(MediaPlayer &player)
{
    m_filling = !m_filling;
    setImage(expandButton, m_filling ? "expandScreenIcon" : "collapseScreenIcon");
    player.setVideoGravity(m_filling ? VideoGravity::Fill : VideoGravity::Fit);
}

void CustomControlView::setTimes(double position, double duration)
{
    m_duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    currentTimeLabel->setText(playerTimeText(position));
    totalTimeLabel->setText(playerTimeText(m_duration));
    if (!timeSlider->isSliderDown() && m_duration > 0)
        timeSlider->setValue(int(std::clamp(position / m_duration, 0.0, 1.0) * timeSlider->maximum()));
}

} // namespace lumo
