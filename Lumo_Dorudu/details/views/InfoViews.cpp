#include "details/views/InfoViews.h"

#include "details/DetailsStyle.h"
#include "details/views/Painting.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/assets/Assets.h"
#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace lumo {
namespace st = details_style;

namespace {

QString localized(const char *key)
{
    return Localization::shared().text(key);
}

/// A rounded card in a theme colour behind a row of the page.
class CardWidget : public QWidget {
public:
    CardWidget(AppColor color, double radius, QWidget *parent) : QWidget(parent), m_color(color), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent *) override { paintRoundedCard(this, appColor(m_color), m_radius); }

private:
    AppColor m_color;
    double m_radius;
};

} // namespace

const char *movieActionText(MovieActionType type)
{
    switch (type) {
    case MovieActionType::download:
        return "Download movie";
    case MovieActionType::trailer:
        return "Watch trailer";
    case MovieActionType::report:
        break;
    }
    return "Report movie";
}

MovieDetailLabelView::MovieDetailLabelView(QWidget *parent) : QWidget(parent)
{
    valueLabel = new LumoDoruduBoldLabel(AppColor::orange, QStringLiteral("8.5"), Qt::AlignHCenter, std::nullopt, QRect(),
                                         byIdiom(16.0, 20.0), this);
    valueLabel->setObjectName(QStringLiteral("detailValueLabel"));
    titleLabel = new LumoDoruduLabel(AppColor::white, QStringLiteral("IMDB"), Qt::AlignHCenter, std::nullopt, QRect(),
                                     byIdiom(14.0, 16.0), 0.7, this);
    titleLabel->setObjectName(QStringLiteral("detailTitleLabel"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(6, 0, 6, 0);
    stack->setSpacing(2);
    stack->addStretch(1);
    stack->addWidget(valueLabel);
    stack->addWidget(titleLabel);
    stack->addStretch(1);
}

void MovieDetailLabelView::setInfo(const std::optional<Info> &info)
{
    titleLabel->setText(info ? info->title : QString());
    valueLabel->setText(info ? info->value : QString());
}

ContainerMovieDetailLabelsView::ContainerMovieDetailLabelsView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("containerMovieDetailLabelsView"));
    auto *card = new CardWidget(AppColor::primaryLighter, 14, this);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(4);
    for (MovieDetailLabelView **pair : {&imdbSectionView, &yearSectionView, &timeSectionView, &languageSectionView}) {
        *pair = new MovieDetailLabelView(card);
        row->addWidget(*pair, 1);
    }
    imdbSectionView->setObjectName(QStringLiteral("imdbSectionView"));
    yearSectionView->setObjectName(QStringLiteral("yearSectionView"));
    timeSectionView->setObjectName(QStringLiteral("timeSectionView"));
    languageSectionView->setObjectName(QStringLiteral("languageSectionView"));
    hide();
}

void ContainerMovieDetailLabelsView::fill(const MovieViewModel &viewModel)
{
    const Movie movie = viewModel.movie.value_or(Movie{});
    imdbSectionView->setInfo(MovieDetailLabelView::Info{QStringLiteral("IMDB"), movie.imdbrate.value_or(QString())});
    yearSectionView->setInfo(MovieDetailLabelView::Info{localized("RELEASE"), movie.year.value_or(QString())});
    timeSectionView->setInfo(MovieDetailLabelView::Info{localized("MIN"), movie.durationText()});
    languageSectionView->setInfo(MovieDetailLabelView::Info{localized("LANG"), movie.firstLanguage()});
}

MovieActionView::MovieActionView(const QString &imageName, MovieActionType type, QWidget *parent)
    : QWidget(parent), m_type(type)
{
    auto *card = new CardWidget(AppColor::primaryLighter, 10, this);
    iconImageView = new LumoDoruduImageView(AppColor::clear, ui::namedIcon(imageName).pixmap(48, 48).toImage(), QRect(), 0, card);
    iconImageView->setFixedSize(st::kActionIcon, st::kActionIcon);
    titleLabel = new LumoDoruduLabel(AppColor::white, localized(movieActionText(type)), Qt::AlignHCenter, std::nullopt,
                                     QRect(), byIdiom(st::kActionFontPhone, st::kActionFontTablet), 1, card);
    titleLabel->setObjectName(QStringLiteral("movieActionTitleLabel"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(2);
    row->addStretch(1);
    row->addWidget(iconImageView);
    row->addWidget(titleLabel);
    row->addStretch(1);
    setCursor(Qt::PointingHandCursor);
}

void MovieActionView::mouseReleaseEvent(QMouseEvent *event)
{
    if (rect().contains(event->position().toPoint()))
        emit didTapMovieAction(m_type);
    QWidget::mouseReleaseEvent(event);
}

ContainerMovieActionView::ContainerMovieActionView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("containerMovieActionView"));
    trailerView = new MovieActionView(QStringLiteral("youtube"), MovieActionType::trailer, this);
    trailerView->setObjectName(QStringLiteral("trailerActionView"));
    downloadView = new MovieActionView(QStringLiteral("download"), MovieActionType::download, this);
    downloadView->setObjectName(QStringLiteral("downloadActionView"));
    reportView = new MovieActionView(QStringLiteral("report"), MovieActionType::report, this);
    reportView->setObjectName(QStringLiteral("reportActionView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (MovieActionView *tile : {trailerView, downloadView, reportView}) {
        row->addWidget(tile, 1);
        connect(tile, &MovieActionView::didTapMovieAction, this, &ContainerMovieActionView::didTapMovieAction);
    }
    hide();
}

void ContainerMovieActionView::configure(bool isSeries)
{
    downloadView->setVisible(!isSeries);
}

StoryMovieView::StoryMovieView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("storyMovieView"));
    auto *heading = new LumoDoruduBoldLabel(AppColor::white, localized("Story"), Qt::AlignLeading, std::nullopt, QRect(),
                                            byIdiom(22.0, 24.0), this);
    storyLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignLeading, std::nullopt, QRect(),
                                     byIdiom(16.0, 18.0), 1, this);
    storyLabel->setObjectName(QStringLiteral("storyValueLabel"));
    storyLabel->setWordWrap(true);
    keepOnReadingSide(heading);
    keepOnReadingSide(storyLabel);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(st::kStripSpacing);
    stack->addWidget(heading);
    stack->addWidget(storyLabel);
    hide();
}

void StoryMovieView::fill(const MovieViewModel &viewModel)
{
    storyLabel->setText(viewModel.movie ? viewModel.movie->story.value_or(QString()) : QString());
}

CommentView::CommentView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("commentView"));
    auto *card = new CardWidget(AppColor::primaryLighter, 10, this);
    showCommentButton = new LumoDoruduButton(localized("Show Comments"), AppColor::white, AppColor::clear, true, false,
                                             false, QRect(), byIdiom(14.0, 16.0), 0, 5, card);
    showCommentButton->setObjectName(QStringLiteral("showCommentButton"));
    numberOfCommentsLabel = new LumoDoruduLabel(AppColor::white, QString(), Qt::AlignHCenter, std::nullopt, QRect(),
                                                byIdiom(12.0, 14.0), 1, card);
    numberOfCommentsLabel->setObjectName(QStringLiteral("numberOfCommentsLabel"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    row->addWidget(showCommentButton);
    row->addStretch(1);
    row->addWidget(numberOfCommentsLabel);
    connect(showCommentButton, &QAbstractButton::clicked, this, &CommentView::showComments);
    hide();
}

void CommentView::fill(const MovieViewModel &viewModel)
{
    numberOfCommentsLabel->setText(viewModel.commentsCountText().value_or(QString()) + QLatin1Char(' ') + localized("Comments"));
}

} // namespace lumo
