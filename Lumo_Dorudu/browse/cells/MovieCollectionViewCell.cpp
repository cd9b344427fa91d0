#include "browse/cells/MovieCollectionViewCell.h"

#include "browse/BrowseStyle.h"
#include "browse/cells/FavoriteToggle.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "shell/root/RootLookups.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QtMath>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace lumo {
namespace {

namespace st = browse_style;

bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }

std::function<void()> &loginRequiredHandler()
{
    static std::function<void()> handler = [] { presentLoginRequiredAlert(); };
    return handler;
}

/// The dark round disc behind the star (the blur of the phone, drawn as a translucent dark circle).
class StarDisc : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20, 170));
        p.drawEllipse(rect());
    }
};

} // namespace

/// The orange band turned by 45 degrees across the cell's top-left corner, with the label text.
/// Widgets cannot be rotated, so the band is painted over the whole cell and clipped by it.
class PosterRibbon : public QWidget {
public:
    explicit PosterRibbon(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("labelViewOnCell"));
    }
    QString text = QStringLiteral("مدبلج عربي");
    int creationWidth = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double w = creationWidth > 0 ? creationWidth : width();
        const double bandHeight = isPad() ? st::kRibbonHeightTablet : st::kRibbonHeightPhone;
        const double bandWidth = w + 2 * st::kRibbonOverhang;
        const QPointF centre(width() / 2.0, height() / 2.0 - w / st::kRibbonLift - bandHeight / 2.0);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(centre);
        p.rotate(-45);
        const QRectF band(-bandWidth / 2, -bandHeight / 2, bandWidth, bandHeight);
        p.fillRect(band, QColor(255, 165, 0));
        QFont font = this->font();
        font.setBold(true);
        font.setPointSizeF(st::kRibbonFontSize * (isPad() ? 1.4 : 1.0));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(-w / 2, -15, w, 30), Qt::AlignCenter, text);
    }
};

MovieCollectionViewCell::MovieCollectionViewCell(QWidget *parent)
    : ui::CollectionViewCell(parent)
{
    setObjectName(QStringLiteral("MovieCollectionViewCell"));
    const bool pad = isPad();
    m_disc = pad ? st::kStarDiscTablet : st::kStarDiscPhone;

    m_posterImageView = new LumoDoruduImageView(AppColor::clear, QImage(), QRect(), st::kPosterRadius, contentView());
    m_posterImageView->setObjectName(QStringLiteral("posterImageView"));
    m_posterImageView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_posterImageView->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_blurEffect = new StarDisc(contentView());
    m_blurEffect->setObjectName(QStringLiteral("blurEffect"));
    m_blurEffect->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_blurEffect->hide();

    m_favoriateButton = new LumoDoruduButtonWithIcon(AppColor::white, AppColor::clear, QStringLiteral("star"), true,
                                                     true, QRect(), 10, contentView());
    m_favoriateButton->setObjectName(QStringLiteral("favoriateButton"));
    connect(m_favoriateButton, &QAbstractButton::clicked, this, &MovieCollectionViewCell::handleAddMovieToFavoriate);

    m_ribbon = new PosterRibbon(contentView());
    layoutParts();
}

MovieCollectionViewCell::~MovieCollectionViewCell() = default;

void MovieCollectionViewCell::setLoginRequiredHandler(std::function<void()> handler)
{
    loginRequiredHandler() = handler ? std::move(handler) : [] { presentLoginRequiredAlert(); };
}

QWidget *MovieCollectionViewCell::labelViewOnCell() const
{
    return m_ribbon;
}

QString MovieCollectionViewCell::labelOnLabelViewOnCell() const
{
    return m_ribbon->text;
}

void MovieCollectionViewCell::setDidReceivedSectionMovieDetailsViewModel(std::shared_ptr<const MovieCellProtocol> viewModel)
{
    m_viewModel = std::move(viewModel);
    if (!m_viewModel)
        return;
    QPointer<MovieCollectionViewCell> self(this);
    const auto revealStar = [self](const ui::RemoteImageLoader::Result &) {
        if (!self)
            return;
        self->m_blurEffect->show();
        self->m_favoriateButton->show();
    };
    const std::optional<QUrl> poster = m_viewModel->posterURL();
    if (poster) {
        ui::RemoteImageLoader::shared().setImage(m_posterImageView, *poster, QImage(), revealStar);
    } else {
        // No address: the poster stays empty, but the load "finishes" all the same.
        ui::RemoteImageLoader::shared().cancel(m_posterImageView);
        m_posterImageView->setImage(QImage());
        revealStar({});
    }
    m_ribbon->setVisible(!m_viewModel->isLabelHidden());
    m_ribbon->text = m_viewModel->labelText();
    m_ribbon->update();
    setStar(m_viewModel->isFavorite());
}

void MovieCollectionViewCell::setStar(bool filled)
{
    m_filledStar = filled;
    m_favoriateButton->setIcon(ui::namedIcon(filled ? QStringLiteral("fillStar") : QStringLiteral("star")));
    m_favoriateButton->setProperty("imageName", filled ? "fillStar" : "star");
}

void MovieCollectionViewCell::handleTapGresture()
{
    if (!m_viewModel)
        return;
    if (MovieDetailsProtocol *host = movieDetailsDelegate.get())
        host->showMovieDetails(m_viewModel->movieId());
}

void MovieCollectionViewCell::handleAddMovieToFavoriate()
{
    if (FavoriteToggle::needsLogin()) {
        if (loginRequiredHandler())
            loginRequiredHandler()();
        return;
    }
    if (!m_viewModel)
        return;
    const bool wasFavorite = m_viewModel->isFavorite();
    const qint64 movieId = m_viewModel->movieId();
    QPointer<MovieCollectionViewCell> self(this);
    FavoriteToggle::send(movieId, wasFavorite, this, [self, movieId](bool newFlag) {
        if (!self)
            return;
        // A cell reused for another title meanwhile keeps that title's star.
        if (self->m_viewModel && self->m_viewModel->movieId() == movieId)
            self->setStar(newFlag);
        if (MovieDetailsProtocol *host = self->movieDetailsDelegate.get())
            host->updateFavorite(movieId, newFlag);
    });
}

void MovieCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    ui::CollectionViewCell::resizeEvent(event);
    layoutParts();
}

void MovieCollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    ui::CollectionViewCell::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        handleTapGresture();
}

void MovieCollectionViewCell::layoutParts()
{
    // The ribbon's place follows the width the cell was first laid out with.
    if (m_creationWidth < 0 && width() > 0)
        m_creationWidth = width();
    m_ribbon->creationWidth = m_creationWidth;
    m_posterImageView->setGeometry(rect());
    const QRect disc(width() - st::kStarInset - m_disc, st::kStarInset, m_disc, m_disc);
    m_blurEffect->setGeometry(disc);
    const int star = isPad() ? st::kStarTablet : st::kStarPhone;
    QRect starFrame(0, 0, star, star);
    starFrame.moveCenter(disc.center());
    m_favoriateButton->setGeometry(starFrame);
    m_ribbon->setGeometry(rect());
    m_ribbon->raise();
    m_favoriateButton->raise();
    // Clip the poster's and ribbon's corners to the cell.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), st::kPosterRadius, st::kPosterRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace lumo
