#include "details/views/HeaderViews.h"

#include "details/DetailsStyle.h"
#include "playback/settings/MovieManager.h"
#include "platform/ui/assets/Assets.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/IconRules.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace lumo {
namespace st = details_style;

namespace {

LumoDoruduButtonWithIcon *headerButton(const char *image, const char *name, QWidget *parent)
{
    auto *button = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QString::fromLatin1(image), true, false,
                                                QRect(), 0, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(st::kHeaderButton, st::kHeaderButton);
    return button;
}

} // namespace

GenreButton::GenreButton(const QString &genre, QWidget *parent)
    : LumoDoruduButton(genre, AppColor::white, AppColor::clear, true, false, true, QRect(),
                       byIdiom(st::kGenreFontPhone, st::kGenreFontTablet), st::kGenreRadius, st::kGenreInset, parent)
{
    setObjectName(QStringLiteral("genreButton"));
    setFixedHeight(byIdiom(st::kGenreHeightPhone, st::kGenreHeightTablet));
}

void GenreButton::paintEvent(QPaintEvent *event)
{
    LumoDoruduButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A border thinner than one device pixel would fade away: it is drawn one pixel wide then.
    const double width = std::max(st::kGenreBorderWidth, 1.0 / devicePixelRatioF());
    painter.setPen(QPen(appColor(AppColor::white), width));
    painter.setBrush(Qt::NoBrush);
    const double half = width / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), cornerRadius(), cornerRadius());
}

HeaderNavigationMovieDetailsView::HeaderNavigationMovieDetailsView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("headerNavigationMovieDetailsView"));
    backButton = headerButton("back", "backButton", this);
    scissorButton = headerButton("scissor", "scissorButton", this);
    favoriateButton = headerButton("star", "favoriateButton", this);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(st::kHeaderSpacing);
    row->addWidget(backButton, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(scissorButton, 0, Qt::AlignTop);
    row->addWidget(favoriateButton, 0, Qt::AlignTop);

    connect(backButton, &QAbstractButton::clicked, this, &HeaderNavigationMovieDetailsView::didTapBack);
    connect(scissorButton, &QAbstractButton::clicked, this, &HeaderNavigationMovieDetailsView::handleScissorButtonTapped);
    connect(favoriateButton, &QAbstractButton::clicked, this, [this] { emit didTapFavorite(favoriateButton); });
    rotateForRightToLeftLanguage(backButton);
    updateScissorTint(scissorButton);
    hide();
}

void HeaderNavigationMovieDetailsView::setFavouriteStar(bool filled)
{
    m_starFilled = filled;
    favoriateButton->setIcon(ui::namedIcon(filled ? QStringLiteral("fillStar") : QStringLiteral("star")));
    favoriateButton->update();
}

void HeaderNavigationMovieDetailsView::handleScissorButtonTapped()
{
    MovieManager &prefs = MovieManager::shared();
    prefs.setIsScissor(!prefs.isScissor());
    updateScissorTint(scissorButton);
}

MovieTitleWithGenresView::MovieTitleWithGenresView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("movieTitleWithGenresView"));
    movieTitleLabel = new LumoDoruduBoldLabel(AppColor::white, QString(), Qt::AlignHCenter, std::nullopt, QRect(),
                                              byIdiom(st::kTitleFontPhone, st::kTitleFontTablet), this);
    movieTitleLabel->setObjectName(QStringLiteral("movieTitleLabel"));
    movieTitleLabel->setWordWrap(true);
    viewsLabel = new LumoDoruduLabel(AppColor::orange, QString(), Qt::AlignHCenter, std::nullopt, QRect(),
                                     byIdiom(st::kViewsFontPhone, st::kViewsFontTablet), 1, this);
    viewsLabel->setObjectName(QStringLiteral("viewsLabel"));
    m_stack = new QVBoxLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(st::kStripSpacing);
    m_stack->addWidget(movieTitleLabel);
    m_stack->addWidget(viewsLabel);
}

int MovieTitleWithGenresView::heightForRows(int rows)
{
    // Each row 20 with its spacing 14, the title and views 30 each (or a line of their font when
    // taller: the tablet's text is 1.4 times larger), plus the spacing between them.
    const int title = std::max(st::kTitleRowHeight, boldLabelLineHeight(byIdiom(st::kTitleFontPhone, st::kTitleFontTablet)));
    const int views = std::max(st::kTitleRowHeight, labelLineHeight(byIdiom(st::kViewsFontPhone, st::kViewsFontTablet)));
    return rows * st::kGenreRowHeight + title + (rows + 1) * st::kGenreRowSpacing + views;
}

void MovieTitleWithGenresView::fillContent()
{
    if (!didReceivedMovieViewModel)
        return;
    const MovieViewModel &vm = *didReceivedMovieViewModel;
    movieTitleLabel->setText(vm.movie ? vm.movie->name() : QString());
    viewsLabel->setText(vm.viewsText().value_or(QString()));

    for (const QPointer<QWidget> &row : m_rows)
        delete row.data();
    m_rows.clear();
    const Texts genres = vm.movie ? vm.movie->genreList() : Texts{};
    const qsizetype count = qsizetype(genres.size());
    for (qsizetype start = 0; start < count; start += st::kGenresPerRow) {
        auto *row = new QWidget(this);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        const qsizetype end = std::min<qsizetype>(start + st::kGenresPerRow, count);
        // A short last row stands centred between two spacers.
        const bool centred = end - start <= 2;
        if (centred)
            line->addStretch(1);
        for (qsizetype i = start; i < end; ++i) {
            const QString genre = genres[size_t(i)];
            auto *button = new GenreButton(genre, row);
            line->addWidget(button, 1);
            connect(button, &QAbstractButton::clicked, this, [this, genre] { emit didTapGenre(genre); });
        }
        if (centred)
            line->addStretch(1);
        m_stack->insertWidget(m_stack->count() - 1, row);
        m_rows << row;
    }
    if (summationHeightSubViewsCompletion)
        summationHeightSubViewsCompletion(heightForRows(int(m_rows.size())));
}

} // namespace lumo
