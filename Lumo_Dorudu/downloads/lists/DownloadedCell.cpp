#include "downloads/lists/DownloadedCell.h"

#include "downloads/lists/DownloadsStyle.h"
#include "platform/download/DocumentsFolder.h"
#include "platform/net/ServiceAddress.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QVBoxLayout>

namespace lumo {

namespace style = downloadsstyle;

namespace {

void fill(QWidget *view, AppColor color)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, appColor(color));
    view->setPalette(palette);
    view->setAutoFillBackground(true);
}

} // namespace

DownloadedEpisodeItemView::DownloadedEpisodeItemView(DownloadedEpoisode downloadedEpisode, QWidget *parent)
    : QWidget(parent),
      m_episode(std::move(downloadedEpisode)),
      m_title(new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                      byIdiom(style::kDoneLineFontPhone, style::kDoneLineFontTablet), this)),
      m_delete(new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("trash"), true, false,
                                            QRect(), 0, this))
{
    setObjectName(QStringLiteral("downloadedEpisodeItemView"));
    m_title->setObjectName(QStringLiteral("titleEpisodeLabel"));
    m_delete->setObjectName(QStringLiteral("episodeDeleteButton"));
    m_title->setText(m_episode.seasonTitle.value_or(QString()) + QStringLiteral(" - ")
                     + m_episode.episodeTitle.value_or(QString()));
    connect(m_delete, &QAbstractButton::clicked, this, &DownloadedEpisodeItemView::handleDeleteEpisode);
}

void DownloadedEpisodeItemView::handleTapGesture()
{
    if (!downloadedMovie)
        return;
    if (DownloadedDelegate *target = delegate.get())
        target->didSelectDownloadedEpisode(m_episode, *downloadedMovie);
}

void DownloadedEpisodeItemView::handleDeleteEpisode()
{
    if (!downloadedMovie)
        return;
    if (DownloadedDelegate *target = delegate.get())
        target->didDeleteDownloadedEpisode(m_episode, *downloadedMovie);
}

void DownloadedEpisodeItemView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        handleTapGesture();
}

void DownloadedEpisodeItemView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(12, (height() - style::kDoneLineHeight) / 2,
                         std::max(0, width() - 36 - style::kDoneTrashSize), style::kDoneLineHeight);
    m_delete->setGeometry(width() - 12 - style::kDoneTrashSize, (height() - style::kDoneTrashSize) / 2,
                          style::kDoneTrashSize, style::kDoneTrashSize);
}

DownloadedCell::DownloadedCell(QWidget *parent)
    : ui::TableViewCell(parent),
      m_poster(new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), style::kDonePosterRadius, this)),
      m_trash(new LumoDoruduButtonWithIcon(AppColor::orange, AppColor::clear, QStringLiteral("trash"), true, false,
                                           QRect(), 0, this)),
      m_title(new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Title label"), Qt::AlignLeading, std::nullopt,
                                      QRect(), byIdiom(style::kDoneTitleFontPhone, style::kDoneTitleFontTablet), this)),
      m_seasonTitle(new LumoDoruduLabel(AppColor::white, QStringLiteral("Season title"), Qt::AlignLeading,
                                        std::nullopt, QRect(), byIdiom(14.0, 16.0), 1, this)),
      m_stack(new QWidget(this)),
      m_stackLayout(new QVBoxLayout(m_stack))
{
    setObjectName(QStringLiteral("downloadedCell"));
    m_title->setObjectName(QStringLiteral("movieTitleLabel"));
    m_trash->setObjectName(QStringLiteral("trashButton"));
    m_seasonTitle->hide();
    m_stackLayout->setContentsMargins(style::kDoneStackSideMargin, 0, style::kDoneStackSideMargin, 0);
    m_stackLayout->setSpacing(style::kDoneStackSpacing);
    m_stackLayout->setAlignment(Qt::AlignTop);
    fill(this, AppColor::primaryLighter);
    fill(m_stack, AppColor::primary);
    connect(m_trash, &QAbstractButton::clicked, this, &DownloadedCell::handleToDelete);
    setLayoutDirection(Qt::LeftToRight);
}

int DownloadedCell::heightFor(int episodes)
{
    const int lines = episodes * (style::kDoneLineHeight + style::kDoneSeparatorHeight)
        + std::max(0, 2 * episodes - 1) * style::kDoneStackSpacing;
    return style::kDonePosterTop + style::kDonePosterHeight + style::kDoneStackTop + lines + style::kDoneStackBottom;
}

QList<DownloadedEpisodeItemView *> DownloadedCell::episodeViews() const
{
    return m_stack->findChildren<DownloadedEpisodeItemView *>(QString(), Qt::FindDirectChildrenOnly);
}

void DownloadedCell::setDidReceivedDownloadedMovie(std::optional<DownloadedMovie> record)
{
    if (!record)
        return;
    m_record = std::move(record);
    m_seasonTitle->hide();
    const std::optional<QString> poster = download::localPathOfField(m_record->moviePosterURL);
    // The poster the download stored: the one picture that is the application's own file.
    ui::RemoteImageLoader::shared().setImage(m_poster, poster ? QUrl::fromLocalFile(*poster) : QUrl(), {}, {},
        net::AddressOrigin::OwnFile);
    m_title->setText(m_record->movieTitle.value_or(QString()));
    while (QLayoutItem *entry = m_stackLayout->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
    for (const DownloadedEpoisode &episode : m_record->episodes) {
        auto *line = new DownloadedEpisodeItemView(episode, m_stack);
        line->downloadedMovie = m_record;
        line->delegate = delegate;
        line->setFixedHeight(style::kDoneLineHeight);
        m_stackLayout->addWidget(line);
        auto *separator = new QWidget(m_stack);
        separator->setFixedHeight(style::kDoneSeparatorHeight);
        fill(separator, AppColor::primaryLighter);
        m_stackLayout->addWidget(separator);
    }
    m_stack->setVisible(!m_record->episodes.empty());
    layoutViews();
}

void DownloadedCell::handleToDelete()
{
    if (!m_record)
        return;
    if (DownloadedDelegate *target = delegate.get())
        target->didDeleteDownloadedMovie(*m_record);
}

void DownloadedCell::prepareForReuse()
{
    ui::TableViewCell::prepareForReuse();
    m_record.reset();
}

void DownloadedCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    layoutViews();
}

void DownloadedCell::layoutViews()
{
    const int w = width();
    m_poster->setGeometry(12, style::kDonePosterTop, style::kDonePosterWidth, style::kDonePosterHeight);
    const int centre = style::kDonePosterTop + style::kDonePosterHeight / 2;
    const int textX = 12 + style::kDonePosterWidth + 12;
    const int trashX = w - 12 - style::kDoneTrashSize;
    m_title->setGeometry(textX, centre - style::kDoneTitleOffset - style::kDoneTitleHeight / 2,
                         std::max(0, trashX - textX - 6), style::kDoneTitleHeight);
    m_seasonTitle->setGeometry(textX, centre + style::kDoneTitleOffset - style::kDoneTitleHeight / 2,
                               std::max(0, trashX - textX - 6), style::kDoneTitleHeight);
    m_trash->setGeometry(trashX, style::kDonePosterTop, style::kDoneTrashSize, style::kDoneTrashSize);
    const int stackTop = style::kDonePosterTop + style::kDonePosterHeight + style::kDoneStackTop;
    m_stack->setGeometry(12, stackTop, std::max(0, w - 24), std::max(0, height() - stackTop - style::kDoneStackBottom));
}

} // namespace lumo
