#include "downloads/lists/DownloadCell.h"

#include "downloads/lists/DownloadsStyle.h"
#include "platform/l10n/Localization.h"
#include "platform/queue/MainQueue.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QPalette>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

namespace style = downloadsstyle;

namespace {

const QString kPauseImage = QStringLiteral("pauseDownload");
const QString kPlayImage = QStringLiteral("playDownload");
const QString kRetryImage = QStringLiteral("retryDownload");
const QString kNoSpeedText = QStringLiteral("0MBps");

LumoDoruduButtonWithIcon *iconButton(AppColor tint, const QString &image, QWidget *parent)
{
    return new LumoDoruduButtonWithIcon(tint, AppColor::clear, image, true, false, QRect(), 0, parent);
}

QString itemName(const DownloadItem &item)
{
    return item.seasonTitle.value_or(QString()) + QLatin1Char('-') + item.episodeTitle.value_or(QString());
}

} // namespace

DownloadItemView::DownloadItemView(bool isMovieDownloadItem, QWidget *parent)
    : QWidget(parent),
      m_isMovie(isMovieDownloadItem),
      m_container(new LumoDoruduView(AppColor::primary, false, QRect(), style::kItemPanelRadius, 1, this)),
      m_progress(new LumoProgressBar(m_container)),
      m_delete(iconButton(AppColor::white, QStringLiteral("trash"), m_container)),
      m_playPause(iconButton(AppColor::white, kPauseImage, m_container)),
      m_size(new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("0MB / 0MB"), Qt::AlignLeading,
                                     QString::fromLatin1(fonts::kBold), QRect(),
                                     byIdiom(style::kItemSizeFontPhone, style::kItemSizeFontTablet), this)),
      m_speed(new LumoDoruduBoldLabel(AppColor::white, kNoSpeedText, Qt::AlignTrailing,
                                      QString::fromLatin1(fonts::kBold), QRect(),
                                      byIdiom(style::kItemSizeFontPhone, style::kItemSizeFontTablet), this)),
      m_percentage(new LumoDoruduLabel(AppColor::white, QStringLiteral("0%"), Qt::AlignLeading, std::nullopt, QRect(),
                                       byIdiom(style::kItemSmallFontPhone, style::kItemSmallFontTablet), 1,
                                       m_container)),
      m_episodeName(new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                        byIdiom(style::kItemSmallFontPhone, style::kItemSmallFontTablet), 1,
                                        m_container)),
      m_playPauseImage(kPauseImage)
{
    setObjectName(QStringLiteral("downloadItemView"));
    m_playPause->setObjectName(QStringLiteral("itemPlayPauseButton"));
    m_delete->setObjectName(QStringLiteral("itemDeleteButton"));
    m_size->setObjectName(QStringLiteral("downloadFileSizeLabel"));
    m_speed->setObjectName(QStringLiteral("downloadSpeedLabel"));
    m_percentage->setObjectName(QStringLiteral("percentageLabel"));
    m_episodeName->setObjectName(QStringLiteral("episodeNameLabel"));
    m_progress->setProgress(0);
    // A film's view has no name and no buttons of its own: the row's buttons act on it.
    m_episodeName->setVisible(!m_isMovie);
    m_delete->setVisible(!m_isMovie);
    m_playPause->setVisible(!m_isMovie);
    connect(m_playPause, &QAbstractButton::clicked, this, &DownloadItemView::handlePlayPauseDownload);
    connect(m_delete, &QAbstractButton::clicked, this, &DownloadItemView::handleDeleteEpisode);
    setLayoutDirection(Qt::LeftToRight);
}

DownloadItemView::~DownloadItemView() = default;

void DownloadItemView::setDidReceivedDownloadItem(std::shared_ptr<DownloadItem> item)
{
    if (!item)
        return;
    m_item = std::move(item);
    QPointer<DownloadItemView> self(this);
    m_item->completionProgress = [self](float progress) {
        if (self)
            self->m_progress->setProgress(progress);
    };
    m_item->completionDownloadedFileSize = [self](const QString &text) {
        if (self)
            self->m_size->setText(text);
    };
    m_item->completionDownloadSpeed = [self](const QString &text) {
        if (self)
            self->m_speed->setText(text);
    };
    m_item->completionPercentage = [self](const QString &text) {
        if (self)
            self->m_percentage->setText(text + QLatin1Char('%'));
    };
    m_item->completionStateChanged = [self] {
        if (self)
            self->refreshState();
    };
    m_progress->setProgress(m_item->lastProgress());
    m_episodeName->setText(itemName(*m_item));
    refreshState();
}

void DownloadItemView::refreshState()
{
    if (!m_item)
        return;
    switch (m_item->state()) {
    case DownloadItemState::paused:
        setPlayPauseImage(kPlayImage);
        break;
    case DownloadItemState::failed:
        setPlayPauseImage(kRetryImage);
        m_speed->setText(Localization::shared().text("Download failed"));
        break;
    case DownloadItemState::savingFiles:
        m_speed->setText(Localization::shared().text("Saving..."));
        setPlayPauseImage(kPauseImage);
        break;
    case DownloadItemState::finished:
    case DownloadItemState::cancelled: {
        // The download ended: the page takes it off the list, once the change that ended it has
        // returned (it may come from a walk over the very list the item leaves).
        if (!downloadCell)
            return;
        QPointer<DownloadItemView> self(this);
        runOnMainQueue([self, delegate = downloadDelegate, item = m_item, cell = downloadCell] {
            if (DownloadDelegate *target = delegate.get())
                target->didFinishDownloadItem(item, self.data(), cell.data());
        });
        return;
    }
    case DownloadItemState::downloading:
        setPlayPauseImage(kPauseImage);
        // Retried: the failure no longer holds, and the next report may be a while coming.
        if (m_speed->text() == Localization::shared().text("Download failed"))
            m_speed->setText(kNoSpeedText);
        break;
    }
}

void DownloadItemView::setPlayPauseImage(const QString &name)
{
    m_playPauseImage = name;
    m_playPause->setIcon(ui::namedIcon(name));
    m_playPause->update();
}

void DownloadItemView::handlePlayPauseDownload()
{
    if (!m_item)
        return;
    switch (m_item->state()) {
    case DownloadItemState::downloading:
        m_item->pause();
        break;
    case DownloadItemState::paused:
        m_item->resume();
        break;
    case DownloadItemState::failed:
        m_item->retry();
        break;
    default:
        break; // an ended or saving download has nothing to pause
    }
    refreshState();
}

void DownloadItemView::handleDeleteEpisode()
{
    if (!m_item || !downloadCell)
        return;
    if (DownloadDelegate *delegate = downloadDelegate.get())
        delegate->didDeleteDownloadItem(m_item);
}

void DownloadItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void DownloadItemView::layoutViews()
{
    const int panelHeight = m_isMovie ? style::kItemPanelHeightFilm : style::kItemPanelHeightEpisode;
    const int panelWidth = width() - style::kItemPanelLeading - style::kItemPanelTrailing;
    m_container->setGeometry(style::kItemPanelLeading, style::kItemPanelTop, panelWidth, panelHeight);
    const int centre = panelHeight / 2;
    const int buttonY = centre - style::kItemButtonSize / 2;
    const int deleteX = panelWidth - style::kItemDeleteTrailing - style::kItemButtonSize;
    m_delete->setGeometry(deleteX, buttonY, style::kItemButtonSize, style::kItemButtonSize);
    m_playPause->setGeometry(deleteX - style::kItemButtonGap - style::kItemButtonSize, buttonY,
                             style::kItemButtonSize, style::kItemButtonSize);
    int barWidth = 0;
    int barCentre = centre;
    if (m_isMovie) {
        barWidth = panelWidth - style::kItemInset - style::kItemFilmBarTrailing;
    } else {
        barWidth = int(screenWidth() * style::kItemEpisodeBarFraction);
        barCentre = centre + 6;
        m_episodeName->setGeometry(style::kItemInset, centre - 6 - style::kItemNameHeight / 2,
                                   panelWidth - 2 * style::kItemInset - 2 * style::kItemButtonSize,
                                   style::kItemNameHeight);
    }
    barWidth = std::max(0, std::min(barWidth, panelWidth - 2 * style::kItemInset - style::kItemPercentWidth
                                                  - (m_isMovie ? 0 : 2 * style::kItemButtonSize + 2 * style::kItemButtonGap)));
    m_progress->setGeometry(style::kItemInset, barCentre - style::kItemBarHeight / 2, barWidth, style::kItemBarHeight);
    m_percentage->setGeometry(style::kItemInset + barWidth + style::kItemPercentGap,
                              barCentre - style::kItemPercentHeight / 2, style::kItemPercentWidth + 10,
                              style::kItemPercentHeight);
    const int textY = style::kItemPanelTop + panelHeight + style::kItemPanelTop;
    const int half = panelWidth / 2;
    m_size->setGeometry(style::kItemPanelLeading + style::kItemInset, textY, half, style::kItemTextHeight);
    m_speed->setGeometry(style::kItemPanelLeading + half, textY, half - 6, style::kItemTextHeight);
}

DownloadCell::DownloadCell(QWidget *parent)
    : ui::TableViewCell(parent),
      m_poster(new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), style::kRowPosterRadius, this)),
      m_name(new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Movie name"), Qt::AlignLeading, std::nullopt,
                                     QRect(), byIdiom(style::kRowNameFontPhone, style::kRowNameFontTablet), this)),
      m_playPause(nullptr),
      m_delete(nullptr),
      m_stack(new QWidget(this)),
      m_stackLayout(new QVBoxLayout(m_stack)),
      m_panel(new LumoDoruduView(AppColor::primary, false, QRect(), style::kRowPosterRadius, 1, this)),
      m_playPauseImage(kPauseImage)
{
    setObjectName(QStringLiteral("downloadCell"));
    m_name->setObjectName(QStringLiteral("movieNameLabel"));
    m_playPause = iconButton(AppColor::orange, kPauseImage, m_panel);
    m_playPause->setObjectName(QStringLiteral("groupPlayPauseButton"));
    m_delete = iconButton(AppColor::orange, QStringLiteral("trash"), m_panel);
    m_delete->setObjectName(QStringLiteral("groupDeleteButton"));
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    m_stackLayout->setSpacing(style::kRowStackSpacing);
    m_stackLayout->setAlignment(Qt::AlignTop);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, appColor(AppColor::primaryLighter));
    setPalette(palette);
    setAutoFillBackground(true);
    connect(m_playPause, &QAbstractButton::clicked, this, &DownloadCell::handlePauseResumeDownload);
    connect(m_delete, &QAbstractButton::clicked, this, &DownloadCell::handleDeleteButton);
    // A film has no button of its own: the row's button follows it (a failure turns it into a retry).
    connect(&DownloadManager::shared(), &DownloadManager::itemStateChanged, this, [this](DownloadItem *item) {
        if (m_group && !m_group->isSeries && !m_group->arrayOfDownloadItem.empty()
            && m_group->arrayOfDownloadItem.front().get() == item)
            refreshPlayPauseImage();
    });
    // The rows keep their left-to-right order in every language.
    setLayoutDirection(Qt::LeftToRight);
}

int DownloadCell::heightFor(int items)
{
    const int stack = items * style::kItemHeight + std::max(0, items - 1) * style::kRowStackSpacing;
    const int byStack = style::kRowNameTop + style::kRowNameHeight + style::kRowStackTop + stack + style::kRowStackBottom;
    return std::max(style::kRowPosterTop * 2 + style::kRowPosterHeight, byStack);
}

QList<DownloadItemView *> DownloadCell::itemViews() const
{
    return m_stack->findChildren<DownloadItemView *>(QString(), Qt::FindDirectChildrenOnly);
}

void DownloadCell::setDidReceivedDownloadItems(std::shared_ptr<DownloadItems> group)
{
    if (!group)
        return;
    m_group = std::move(group);
    refreshPlayPauseImage();
    for (DownloadItemView *view : itemViews()) {
        m_stackLayout->removeWidget(view);
        delete view;
    }
    m_name->setText(m_group->movieTitle);
    // A copy: showing an item that already ended reports it, and the page then changes the group.
    const std::vector<std::shared_ptr<DownloadItem>> items = m_group->arrayOfDownloadItem;
    for (const auto &item : items) {
        ui::RemoteImageLoader::shared().setImage(m_poster, QUrl(item->posterURL));
        auto *view = new DownloadItemView(!m_group->isSeries, m_stack);
        view->downloadCell = this;
        view->downloadDelegate = downloadDelegate;
        view->setFixedHeight(style::kItemHeight);
        m_stackLayout->addWidget(view);
        view->setDidReceivedDownloadItem(item);
    }
    layoutViews();
}

void DownloadCell::setPlayPauseImage(const QString &name)
{
    m_playPauseImage = name;
    m_playPause->setIcon(ui::namedIcon(name));
    m_playPause->update();
}

void DownloadCell::refreshPlayPauseImage()
{
    if (!m_group)
        return;
    if (!m_group->isSeries && !m_group->arrayOfDownloadItem.empty()) {
        switch (m_group->arrayOfDownloadItem.front()->state()) {
        case DownloadItemState::failed:
            setPlayPauseImage(kRetryImage);
            return;
        case DownloadItemState::paused:
            setPlayPauseImage(kPlayImage);
            return;
        default:
            setPlayPauseImage(kPauseImage);
            return;
        }
    }
    setPlayPauseImage(m_group->isAllDownloadPause ? kPlayImage : kPauseImage);
}

void DownloadCell::handlePauseResumeDownload()
{
    if (!m_group)
        return;
    // Resuming the group retries what failed.
    const bool pause = m_playPauseImage == kPauseImage;
    setPlayPauseImage(pause ? kPlayImage : kPauseImage);
    m_group->isAllDownloadPause = pause;
    if (DownloadDelegate *delegate = downloadDelegate.get()) {
        if (pause)
            delegate->didPauseDownloadItems(m_group);
        else
            delegate->didResumeDownloadItems(m_group);
    }
    // A film's button shows where its one download really stands (saving cannot be paused).
    if (m_group && !m_group->isSeries)
        refreshPlayPauseImage();
}

void DownloadCell::handleDeleteButton()
{
    // The group shown at the tap is the one the page confirms and deletes, whatever the row shows later.
    if (!m_group)
        return;
    if (DownloadDelegate *delegate = downloadDelegate.get())
        delegate->didDeleteDownloadItems(m_group);
}

void DownloadCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    m_group.reset();
}

void DownloadCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutViews();
}

void DownloadCell::layoutViews()
{
    const int w = width();
    m_poster->setGeometry(style::kRowInset, style::kRowPosterTop, style::kRowPosterWidth, style::kRowPosterHeight);
    const int panelHeight = byIdiom(style::kPanelHeightPhone, style::kPanelHeightTablet);
    const int panelX = w - style::kRowInset - style::kPanelWidth;
    m_panel->setGeometry(panelX, style::kRowPosterTop + 6, style::kPanelWidth, panelHeight);
    const int buttonY = (panelHeight - style::kPanelButtonSize) / 2;
    const int deleteX = style::kPanelWidth - 12 - style::kPanelButtonSize;
    m_delete->setGeometry(deleteX, buttonY, style::kPanelButtonSize, style::kPanelButtonSize);
    m_playPause->setGeometry(deleteX - 12 - style::kPanelButtonSize, buttonY, style::kPanelButtonSize,
                             style::kPanelButtonSize);
    const int nameX = style::kRowInset + style::kRowPosterWidth + style::kRowInset;
    m_name->setGeometry(nameX, style::kRowPosterTop + style::kRowNameTop, std::max(0, panelX - nameX - 6),
                        style::kRowNameHeight);
    const int stackTop = style::kRowPosterTop + style::kRowNameTop + style::kRowNameHeight + style::kRowStackTop;
    m_stack->setGeometry(nameX, stackTop, std::max(0, w - nameX - style::kRowInset),
                         std::max(0, height() - stackTop - style::kRowStackBottom));
}

} // namespace lumo
