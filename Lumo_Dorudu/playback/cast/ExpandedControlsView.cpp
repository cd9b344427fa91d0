#include "playback/cast/ExpandedControlsView.h"

#include "playback/cast/CastStyle.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/theme/AppColor.h"
#include "shell/theme/Fonts.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace lumo::playback {
namespace {
QLabel *label(double size, bool bold, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText); // titles and device names come from elsewhere
    l->setFont(themeFont(QString::fromLatin1(bold ? fonts::kBold : fonts::kRegular), size));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(appColor(AppColor::white).name()));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton *button(const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(themeFont(QString::fromLatin1(fonts::kBold), cast_style::kRowFontSize));
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border-radius: 8px; padding: 8px 18px; }")
                         .arg(appColor(AppColor::white).name(), appColor(AppColor::orange).name()));
    return b;
}
} // namespace

ExpandedControlsView::ExpandedControlsView(cast::SessionManager *sessionManager, const QString &title, QWidget *parent)
    : QWidget(parent), m_sessionManager(sessionManager)
{
    setObjectName(QStringLiteral("castExpandedControls"));
    // Media controls read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    hide();
    m_panel = new QWidget(this);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setSpacing(cast_style::kControlsSpacing);
    m_title = label(cast_style::kTitleFontSize, true, m_panel);
    m_title->setObjectName(QStringLiteral("castControlsTitle"));
    m_title->setText(title);
    layout->addWidget(m_title);
    m_device = label(cast_style::kRowFontSize, false, m_panel);
    m_device->setObjectName(QStringLiteral("castControlsDevice"));
    layout->addWidget(m_device);

    m_playPause = button(QStringLiteral("castControlsPlayPause"), m_panel);
    m_playPause->setFixedHeight(cast_style::kPlayButtonSize / 1.5);
    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(m_playPause);
    centre->addStretch();
    layout->addLayout(centre);

    auto *row = new QHBoxLayout;
    m_position = label(cast_style::kTimeFontSize, false, m_panel);
    m_position->setObjectName(QStringLiteral("castControlsPosition"));
    m_seek = new QSlider(Qt::Horizontal, m_panel);
    m_seek->setObjectName(QStringLiteral("castControlsSeek"));
    m_duration = label(cast_style::kTimeFontSize, false, m_panel);
    m_duration->setObjectName(QStringLiteral("castControlsDuration"));
    row->addWidget(m_position);
    row->addWidget(m_seek, 1);
    row->addWidget(m_duration);
    layout->addLayout(row);

    auto *stop = button(QStringLiteral("castControlsStop"), m_panel);
    stop->setText(ui::localizedText(QStringLiteral("Stop Casting")));
    auto *close = button(QStringLiteral("castControlsClose"), m_panel);
    close->setText(ui::localizedText(QStringLiteral("Close")));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(stop);
    bottom->addWidget(close);
    bottom->addStretch();
    layout->addLayout(bottom);

    connect(m_playPause, &QPushButton::clicked, this, [this] {
        cast::RemoteMediaClient *c = client();
        if (!c)
            return;
        if (c->mediaStatus().playerState == QLatin1String("PLAYING"))
            c->pause();
        else
            c->play();
    });
    connect(m_seek, &QSlider::sliderPressed, this, [this] { m_dragging = true; });
    connect(m_seek, &QSlider::sliderReleased, this, [this] {
        m_dragging = false;
        if (cast::RemoteMediaClient *c = client())
            c->seekToTime(m_seek->value());
    });
    connect(stop, &QPushButton::clicked, this, [this] {
        if (m_sessionManager)
            m_sessionManager->endSessionAndStopCasting(true);
        this->close();
    });
    connect(close, &QPushButton::clicked, this, &ExpandedControlsView::close);
    m_refresh.setInterval(cast_style::kPositionRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &ExpandedControlsView::refresh);
}

ExpandedControlsView::~ExpandedControlsView()
{
    if (m_sessionManager)
        m_sessionManager->removeListener(this);
    if (m_client)
        m_client->removeListener(this);
}

cast::RemoteMediaClient *ExpandedControlsView::client() const
{
    cast::CastSession *session = m_sessionManager ? m_sessionManager->currentSession() : nullptr;
    return session ? session->remoteMediaClient() : nullptr;
}

void ExpandedControlsView::open()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    if (m_sessionManager)
        m_sessionManager->addListener(this);
    m_client = client();
    if (m_client)
        m_client->addListener(this);
    cast::CastSession *session = m_sessionManager ? m_sessionManager->currentSession() : nullptr;
    m_device->setText(session ? ui::localizedText(QStringLiteral("Casting to %1")).arg(session->device().friendlyName) : QString());
    m_refresh.start();
    refresh();
    show();
    raise();
}

QString ExpandedControlsView::timeText(double seconds)
{
    const qint64 total = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    return h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'))
                 : QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

void ExpandedControlsView::refresh()
{
    cast::RemoteMediaClient *c = client();
    const cast::MediaStatus status = c ? c->mediaStatus() : cast::MediaStatus{};
    const bool playing = status.playerState == QLatin1String("PLAYING");
    m_playPause->setText(ui::localizedText(playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
    m_playPause->setEnabled(c && c->hasMediaStatus());
    const double position = c ? c->approximateStreamPosition() : 0;
    m_seek->setRange(0, int(std::max(0.0, status.duration)));
    if (!m_dragging)
        m_seek->setValue(int(position));
    m_position->setText(timeText(position));
    m_duration->setText(timeText(status.duration));
}

void ExpandedControlsView::remoteMediaClientDidUpdateMediaStatus(cast::RemoteMediaClient *, const cast::MediaStatus &)
{
    refresh();
}

void ExpandedControlsView::sessionManagerWillEndSession(cast::SessionManager *, cast::CastSession *)
{
    close();
}

void ExpandedControlsView::close()
{
    m_refresh.stop();
    if (m_sessionManager)
        m_sessionManager->removeListener(this);
    if (m_client)
        m_client->removeListener(this);
    m_client = nullptr;
    hide();
    emit closed();
}

void ExpandedControlsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), withAlpha(appColor(AppColor::primary), cast_style::kScrimAlpha));
}

void ExpandedControlsView::resizeEvent(QResizeEvent *)
{
    const int width = std::min(this->width() - 2 * cast_style::kChooserPadding, 2 * cast_style::kChooserWidth);
    m_panel->setFixedWidth(std::max(0, width));
    m_panel->adjustSize();
    m_panel->move((this->width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

} // namespace lumo::playback
