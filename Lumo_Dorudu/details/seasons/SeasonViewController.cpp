#include "details/seasons/SeasonViewController.h"

#include "browse/cells/MovieCellProtocol.h"
#include "details/DetailsStyle.h"
#include "details/QualityMenu.h"
#include "details/seasons/EpisodeLastSeen.h"
#include "details/views/Painting.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/helpers/ListFactories.h"
#include "shell/navigation/ControllerType.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace lumo {
namespace st = details_style;

namespace {
constexpr const char *kEpisodeCellId = "EPISODE_TABLE_VIEW_CELL_ID";
constexpr int kRowInset = 12;
constexpr int kRowRadius = 10;
} // namespace

EpisodeTableViewCell::EpisodeTableViewCell(QWidget *parent) : ui::TableViewCell(parent)
{
    setObjectName(QStringLiteral("episodeCell"));
    const int poster = byIdiom(st::kEpisodePosterPhone, st::kEpisodePosterTablet);
    moviePosterImageView = new LumoDoruduImageView(AppColor::orange, QImage(), QRect(), poster / 2.0, contentView());
    moviePosterImageView->setContentMode(ui::ImageView::ContentMode::ScaleToFill);
    episodeNameLabel = new LumoDoruduBoldLabel(AppColor::lightGrey, QStringLiteral("Episode 01"), Qt::AlignLeading,
                                               std::nullopt, QRect(), byIdiom(16.0, 18.0), contentView());
    episodeNameLabel->setObjectName(QStringLiteral("episodeNameLabel"));
    movieNameLabel = new LumoDoruduBoldLabel(AppColor::lightGrey, QStringLiteral("Episode 01"), Qt::AlignLeading,
                                             std::nullopt, QRect(), byIdiom(12.0, 14.0), contentView());
    movieNameLabel->setObjectName(QStringLiteral("movieNameLabel"));
    keepOnReadingSide(episodeNameLabel);
    keepOnReadingSide(movieNameLabel);
    const int disc = byIdiom(st::kEpisodeDownloadPhone, st::kEpisodeDownloadTablet);
    containerDownloadButton = new LumoDoruduView(AppColor::primary, false, QRect(), disc / 2.0, 1, contentView());
    downloadButton = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("downloadIcon"), true,
                                                  false, QRect(), 0, containerDownloadButton);
    downloadButton->setObjectName(QStringLiteral("episodeDownloadButton"));
    connect(downloadButton, &QAbstractButton::clicked, this, [this] {
        if (m_episode && didTapDownload)
            didTapDownload(*m_episode, downloadButton);
    });
    styleRow(false);
}

void EpisodeTableViewCell::setDidReceivedEpisodeViewModel(const std::optional<EpisodeViewModel> &viewModel)
{
    m_episode = viewModel;
    const QString poster = viewModel && viewModel->movie ? viewModel->movie->posterAddress() : QString();
    if (const std::optional<QUrl> address = posterAddress(poster)) {
        ui::RemoteImageLoader::shared().setImage(moviePosterImageView, *address);
    } else {
        ui::RemoteImageLoader::shared().cancel(moviePosterImageView);
        moviePosterImageView->setImage(QImage());
    }
    episodeNameLabel->setText(viewModel ? viewModel->displayName() : QString());
    movieNameLabel->setText(viewModel && viewModel->movie ? viewModel->movie->name() : QString());
    if (!didReceivedSeasonViewModel)
        return;
    const QString series = viewModel && viewModel->movie ? viewModel->movie->name() : QString();
    const std::optional<EpisodeLastSeen> seen =
        EpisodeLastSeen::find(db::sharedObjectStore(), series, didReceivedSeasonViewModel->seasonTitle());
    if (!seen)
        styleRow(false);
    else
        styleRow(viewModel && seen->episodeTitle && *seen->episodeTitle == viewModel->displayName());
}

void EpisodeTableViewCell::styleRow(bool highlighted)
{
    m_marked = highlighted;
    update();
}

void EpisodeTableViewCell::paintEvent(QPaintEvent *)
{
    if (!m_marked)
        return;
    paintRoundedCard(this, appColor(AppColor::orange), kRowRadius);
}

void EpisodeTableViewCell::resizeEvent(QResizeEvent *event)
{
    ui::TableViewCell::resizeEvent(event);
    const int h = height();
    const int poster = byIdiom(st::kEpisodePosterPhone, st::kEpisodePosterTablet);
    const int disc = byIdiom(st::kEpisodeDownloadPhone, st::kEpisodeDownloadTablet);
    auto mirrored = [this](const QRect &r) { return mirroredFor(this, r); };
    moviePosterImageView->setGeometry(mirrored(QRect(kRowInset, (h - poster) / 2, poster, poster)));
    const int textX = kRowInset + poster + kRowInset;
    const int textW = std::max(0, width() - textX - disc - 2 * kRowInset);
    const int nameH = episodeNameLabel->sizeHint().height();
    episodeNameLabel->setGeometry(mirrored(QRect(textX, (h - poster) / 2 + 2, textW, nameH)));
    movieNameLabel->setGeometry(mirrored(QRect(textX, (h - poster) / 2 + 2 + nameH + 5, textW, 20)));
    containerDownloadButton->setGeometry(mirrored(QRect(width() - 4 - disc - kRowInset / 2, (h - disc) / 2, disc, disc)));
    downloadButton->setGeometry(4, 4, disc - 8, disc - 8);
}

int SeasonDataSource::numberOfSections(ui::TableView *)
{
    return seasonViewModel ? int(seasonViewModel->episodeCount()) : 0;
}

int SeasonDataSource::numberOfRows(ui::TableView *, int)
{
    return 1;
}

ui::TableViewCell *SeasonDataSource::cellForRow(ui::TableView *table, const ui::IndexPath &path)
{
    auto *cell = static_cast<EpisodeTableViewCell *>(table->dequeueReusableCell(QString::fromLatin1(kEpisodeCellId), path));
    cell->didReceivedSeasonViewModel = seasonViewModel;
    cell->setDidReceivedEpisodeViewModel(seasonViewModel ? seasonViewModel->episodeViewModel(path.section) : std::nullopt);
    QPointer<SeasonViewController> page = seasonDelegate;
    cell->didTapDownload = [page](const EpisodeViewModel &episode, QWidget *sourceView) {
        if (page)
            page->didTapDownload(episode, sourceView);
    };
    return cell;
}

int SeasonDataSource::heightForRow(ui::TableView *, const ui::IndexPath &)
{
    return st::kEpisodeRowHeight;
}

int SeasonDataSource::heightForHeader(ui::TableView *, int)
{
    return st::kEpisodeGapAbove;
}

int SeasonDataSource::heightForFooter(ui::TableView *, int)
{
    return st::kEpisodeGapBelow;
}

void SeasonDataSource::didSelectRow(ui::TableView *, const ui::IndexPath &path)
{
    if (seasonViewModel && seasonDelegate)
        seasonDelegate->didSelectEpisode(path.section);
}

SeasonViewController::SeasonViewController(SeasonViewModel viewModel, QObject *parent)
    : ParentViewController(parent), seasonViewModel(std::move(viewModel))
{
    setObjectName(QStringLiteral("SeasonViewController"));
    m_table = makeTableView<EpisodeTableViewCell>(QString::fromLatin1(kEpisodeCellId), AppColor::clear);
    m_table->setObjectName(QStringLiteral("seasonTableView"));
}

SeasonViewController::~SeasonViewController()
{
    releaseList(m_table);
}

void SeasonViewController::viewDidLoad()
{
    ParentViewController::viewDidLoad();
    m_table->setParent(view());
    m_table->show();
    view()->installEventFilter(this);
    m_dataSource.seasonViewModel = seasonViewModel;
    m_dataSource.seasonDelegate = this;
    m_table->setDataSource(&m_dataSource);
    m_table->setDelegate(&m_dataSource);
    m_table->reloadData();
}

void SeasonViewController::viewWillAppear(bool animated)
{
    ParentViewController::viewWillAppear(animated);
    // The last-seen mark follows a record written while the player was on screen.
    if (m_table)
        m_table->reloadData();
}

bool SeasonViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_table && watched == view() && event->type() == QEvent::Resize)
        m_table->setGeometry(view()->rect().adjusted(kRowInset, kRowInset, -kRowInset, -kRowInset));
    return ParentViewController::eventFilter(watched, event);
}

void SeasonViewController::didSelectEpisode(qsizetype index)
{
    // A store that cannot be written only costs the mark; the episode still plays.
    EpisodeLastSeen::record(db::sharedObjectStore(), seasonViewModel, index);
    navigate(ControllerType::player{
        PlayerListViewModel::episode(seasonViewModel.movie.value_or(Movie{}), seasonViewModel.season, index), std::nullopt});
}

void SeasonViewController::didTapDownload(const EpisodeViewModel &episode, QWidget *sourceView)
{
    QPointer<SeasonViewController> self(this);
    const QString name = episode.displayName();
    const QualitiesRequest request{seasonViewModel.movie ? seasonViewModel.movie->idOrZero() : 0,
                                   seasonViewModel.season.id.value_or(0), episode.key()};
    offerQualities(this, m_qualities, sourceView, request, [self, name](const MediaQuality &chosen) {
        if (self)
            downloadEpisodeFromPage(self, self->seasonViewModel, name, chosen);
    });
}

} // namespace lumo
