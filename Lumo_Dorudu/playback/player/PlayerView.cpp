#include "playback/player/PlayerView.h"

#include "core/network/ConsoleLog.h"
#include "platform/cast/CastContext.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/l10n/Localization.h"
#include "platform/media/VideoWidget.h"
#include "platform/net/BodyLimit.h"
#include "platform/net/Http.h"
#include "platform/net/ServiceAddress.h"
#include "playback/cast/PlayerViewCasting.h"
#include "playback/model/StoreMovieDetails.h"
#include "playback/player/CustomControlView.h"
#include "playback/player/FinishedTitle.h"
#include "playback/player/PlayerStyle.h"
#include "playback/settings/MovieManager.h"
#include "shell/theme/IconRules.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtNetwork/QNetworkRequest>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>
#include <memory>

namespace lumo {

namespace {

/// Whole seconds of `seconds`, or nothing for times no media has.
std::optional<qint64> wholeSeconds(double seconds)
{
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e15)
        return std::nullopt;
    return qint64(std::trunc(seconds));
}

/// Where the player's addresses may come from: the documents folder offline, the web otherwise.
net::AddressOrigin originOf(bool offline)
{
    return offline ? net::AddressOrigin::OwnFile : net::AddressOrigin::Service;
}

/// The address to play: offline records may hold a file URL or a bare path of an older
/// documents folder; streaming addresses as sent. Empty when there is none or the address rule
/// refuses it (a service's file:, fdclose: or other scheme, a stored file outside the documents
/// folder); the refusal goes to the console.
QUrl playableUrl(const QString &address, bool offline)
{
    if (address.isEmpty())
        return {};
    QUrl url;
    if (offline) {
        const std::optional<QString> local = download::localPathOfField(address);
        url = local ? QUrl::fromLocalFile(*local) : QUrl();
    } else {
        url = QUrl(address, QUrl::StrictMode);
    }
    if (const std::optional<QString> refusal = net::addressRefusal(url, originOf(offline))) {
        console::print(*refusal);
        return {};
    }
    return url;
}

QString localized(const char *key)
{
    return Localization::shared().text(key);
}

} // namespace

PlayerView::PlayerView(PlayerViewModel playerViewModel, QWidget *parent)
    : QWidget(parent), m_viewModel(std::move(playerViewModel))
{
    setObjectName(QStringLiteral("PlayerView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PlayerView { background: black; }"));
    m_video = new VideoWidget(this);
    m_controls = new CustomControlView(this);
    m_controls->titleMovie->setText(m_viewModel.movieTitle);
    m_controls->scissorButton->setVisible(m_viewModel.isFamilyModeEnabled != 0);
    const MovieManager &settings = MovieManager::shared();
    for (const auto &[button, enabled] : {std::pair{m_controls->nextButton, settings.isNextButtonEnabled()},
                                          std::pair{m_controls->prevButton, settings.isPrevButtonEnabled()}}) {
        button->setEnabled(enabled);
        auto *opacity = new QGraphicsOpacityEffect(button);
        opacity->setOpacity(enabled ? 1.0 : playerstyle::kDisabledOpacity);
        button->setGraphicsEffect(opacity);
    }
    bindControls();

    m_url = playableUrl(m_viewModel.mediaUrl(), m_viewModel.isPlayingOffline);
    if (m_url.isEmpty()) {
        // Nothing to play: the view stays black with its controls and tells the viewer in their
        // language; the address itself goes to the console for whoever debugs it.
        console::print(QStringLiteral("The video address \"%1\" cannot be played.").arg(m_viewModel.mediaUrl()));
        QMetaObject::invokeMethod(this, [this] { emit failed(localized(kCannotPlayMessage)); }, Qt::QueuedConnection);
        return;
    }
    m_positionAddress = m_viewModel.isPlayingOffline ? m_url.toString() : m_url.toString(QUrl::FullyEncoded);

    m_player = MediaPlayer::create();
    m_video->setPlayer(m_player.get());
    connect(m_player.get(), &MediaPlayer::positionChanged, this, &PlayerView::handleTick);
    connect(m_player.get(), &MediaPlayer::pausedChanged, this, [this](bool paused) {
        m_controls->showPlaying(!paused);
        if (paused)
            savePosition();
    });
    // The player's own words name the address and libmpv's cause: the console keeps them.
    connect(m_player.get(), &MediaPlayer::failed, this, [this](const QString &detail) {
        console::print(detail);
        emit failed(localized(kCannotPlayMessage));
    });

    loadSubtitles(m_viewModel.quality.srt.value_or(QString()));
    MediaLoadOptions options;
    if (const auto saved = StoreMovieDetails::findPosition(m_positionAddress, m_viewModel.isPlayingOffline,
                                                           m_viewModel.positionTitle))
        options.startSeconds = saved->duration;
    m_lastSaved = options.startSeconds;
    // The saved position is kept as it was, but a title left at its end would open paused on its
    // last frame: once the length is known, such a title starts from the beginning instead. A
    // quality switch only continues the viewing, wherever it stood.
    if (options.startSeconds > 0 && !m_viewModel.continuesViewing) {
        const double resumeFrom = options.startSeconds;
        auto decided = std::make_shared<bool>(false);
        const auto decide = [this, resumeFrom, decided](double length) {
            if (*decided || length <= 0)
                return;
            *decided = true;
            if (isWatchedToTheEnd(resumeFrom, length)) {
                m_player->seek(0);
                m_player->play();
            }
        };
        // The length comes with the loaded file, or later for a stream that learns it.
        connect(m_player.get(), &MediaPlayer::loaded, this, [this, decide] { decide(m_player->duration()); });
        connect(m_player.get(), &MediaPlayer::durationChanged, this, decide);
    }
    options.origin = originOf(m_viewModel.isPlayingOffline);
    m_player->load(m_url, options);
}

PlayerView::~PlayerView()
{
    savePosition();
}

void PlayerView::bindControls()
{
    CustomControlView *c = m_controls;
    const auto owner = [this] { return m_delegate; };
    connect(c->skipIntroButton, &QAbstractButton::clicked, this, [this] {
        const auto &intro = m_viewModel.movieInfo ? m_viewModel.movieInfo->skipIntro : std::nullopt;
        if (m_player) {
            m_player->seek(intro ? intro->to.value_or(0) : 0);
            playSoon();
        }
    });
    connect(c->subTitleButton, &QAbstractButton::clicked, this, [=] { if (auto *d = owner()) d->didTapSubtitleButton(c); });
    connect(c->settingsButton, &QAbstractButton::clicked, this, [=, this] { if (auto *d = owner()) d->didTapSettingsButton(this); });
    connect(c->closeButton, &QAbstractButton::clicked, this, [=, this] { if (auto *d = owner()) d->didTapCloseButton(this); });
    connect(c->plusFontSizeButton, &QAbstractButton::clicked, this, [=] { if (auto *d = owner()) d->didTapPlusFontSizeButton(c); });
    connect(c->minusFontSizeButton, &QAbstractButton::clicked, this, [=] { if (auto *d = owner()) d->didTapMinusFontSizeButton(c); });
    connect(c->playLumoDoruduButton, &QAbstractButton::clicked, this, [=, this] { if (auto *d = owner()) d->didTapPlayButton(this, c); });
    // Next and previous rebuild the whole screen: they run after this tap has finished.
    connect(c->nextButton, &QAbstractButton::clicked, this, [=, this] {
        if (owner())
            QMetaObject::invokeMethod(this, [owner] { if (auto *d = owner()) d->didTapNextButton(); }, Qt::QueuedConnection);
    });
    connect(c->prevButton, &QAbstractButton::clicked, this, [=, this] {
        if (owner())
            QMetaObject::invokeMethod(this, [owner] { if (auto *d = owner()) d->didTapPrevButton(); }, Qt::QueuedConnection);
    });
    connect(c->plus10SecondsButton, &QAbstractButton::clicked, this, [=, this] { if (auto *d = owner()) d->didTapPlus10SecondsButton(this); });
    connect(c->minus10SecondsButton, &QAbstractButton::clicked, this, [=, this] { if (auto *d = owner()) d->didTapMinus10SecondsButton(this); });
    connect(c->scissorButton, &QAbstractButton::clicked, this, [=] { if (auto *d = owner()) d->didTapScissorButton(c); });
    connect(c->expandButton, &QAbstractButton::clicked, this, [=, this] { if (auto *d = owner()) d->didTapExpandButton(this, c); });
    // Casting needs the sender's shared context, made at launch; without it the button does nothing.
    if (cast::CastContext *context = cast::CastContext::sharedInstance()) {
        auto *casting = new playback::PlayerViewCasting(this, context->sessionManager(), context->discoveryManager());
        connect(c->castButton, &QAbstractButton::clicked, casting, &playback::PlayerViewCasting::handleCastButton);
    }
    connect(c, &CustomControlView::seekRequested, this, [this](double seconds) {
        if (m_player)
            m_player->seek(seconds);
    });
}

void PlayerView::loadSubtitles(const QString &address)
{
    const QUrl url = playableUrl(address, m_viewModel.isPlayingOffline);
    if (url.isEmpty())
        return;
    // Subtitles are read whole: past a few megabytes they are left out and the video plays on.
    if (url.isLocalFile()) {
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return;
        const std::optional<QByteArray> bytes = net::readWithin(file, net::kMaximumSubtitleBytes);
        if (!bytes)
            console::print(QStringLiteral("The subtitles are larger than %1 bytes and are left out.")
                               .arg(net::kMaximumSubtitleBytes));
        else
            m_subtitles = readSrt(*bytes);
        return;
    }
    QNetworkRequest request(url);
    net::setMaximumBodyBytes(request, net::kMaximumSubtitleBytes);
    net::send(request, "GET", {}, [self = QPointer<PlayerView>(this)](const net::HttpOutcome &outcome) {
        if (!self)
            return;
        if (outcome.transportError) {
            console::print(QStringLiteral("The subtitles are left out: %1").arg(outcome.errorText));
            return;
        }
        if (!outcome.status || *outcome.status < 200 || *outcome.status > 299)
            return;
        self->m_subtitles = readSrt(outcome.body);
        if (self->m_player)
            self->m_controls->setSubtitleText(self->m_subtitles.textAt(self->m_player->position()));
    });
}

void PlayerView::handleTick(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    m_lastPosition = seconds;
    m_controls->setTimes(seconds, m_player ? m_player->duration() : 0);
    m_controls->setSubtitleText(m_subtitles.textAt(seconds));
    if (seconds > 0 && std::abs(seconds - m_lastSaved) >= playerstyle::kPositionSaveInterval)
        savePositionAt(seconds);
    applySkipRanges(seconds);
    updateSkipIntro(seconds);
}

void PlayerView::savePosition()
{
    if (m_player && m_player->isLoaded() && m_lastPosition > 0)
        savePositionAt(m_lastPosition);
}

void PlayerView::savePositionAt(double seconds)
{
    m_lastSaved = seconds;
    if (m_viewModel.isPlayingOffline)
        console::print(StoreMovieDetails::positionKey(m_positionAddress, true));
    const std::optional<QString> error = StoreMovieDetails::savePosition(m_positionAddress, m_viewModel.isPlayingOffline,
                                                                         seconds, m_viewModel.positionTitle);
    // Playback goes on; the failure is told once per view, not on every tick.
    if (error && !m_reportedSaveFailure) {
        m_reportedSaveFailure = true;
        console::print(QStringLiteral("The playback position could not be saved: %1").arg(*error));
    }
}

void PlayerView::applySkipRanges(double seconds)
{
    if (!MovieManager::shared().isScissor() || !m_player)
        return;
    const std::optional<qint64> t = wholeSeconds(seconds);
    if (!t)
        return;
    const std::vector<double> begins = m_viewModel.skipBegins(), ends = m_viewModel.skipEnds();
    // Ranges are kept as pairs, so two ranges with the same start both count.
    double target = -1;
    for (size_t k = 0; k < std::min(begins.size(), ends.size()); ++k)
        if (begins[k] <= double(*t) && double(*t) < ends[k])
            target = std::max(target, ends[k]);
    if (target < 0)
        return;
    console::print(QStringLiteral("Find current video time => %1").arg(seconds));
    m_player->pause();
    m_player->seek(target);
    playSoon();
}

void PlayerView::updateSkipIntro(double seconds)
{
    if (m_viewModel.isSkipIntroEnabled == 0)
        return;
    const auto &intro = m_viewModel.movieInfo ? m_viewModel.movieInfo->skipIntro : std::nullopt;
    const double from = intro ? intro->from.value_or(0) : 0, to = intro ? intro->to.value_or(0) : 0;
    const std::optional<qint64> t = wholeSeconds(seconds);
    const bool show = intro && !(from == 0 && to == 0) && t && from <= double(*t) && double(*t) <= to;
    m_controls->skipIntroButton->setVisible(show);
}

void PlayerView::playSoon()
{
    QMetaObject::invokeMethod(this, [this] {
        if (m_player)
            m_player->play();
    }, Qt::QueuedConnection);
}

void PlayerView::resizeEvent(QResizeEvent *)
{
    m_video->setGeometry(rect());
    m_controls->setGeometry(rect());
}

} // namespace lumo
