#include "browse/cells/MovieCollectionViewCell.h"

#include "browse/BrowseStyle.h"
#include "browse/cells/FavoriteToggle.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/assets/Assets.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "platform/ui/lists/ListScrollView.h"
#include "shell/base/ShellSeams.h"
#include "shell/helpers/InFlightIds.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtCore/QtMath>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>
#include <QtWidgets/QGraphicsEffect>

#include <algorithm>

namespace lumo {
namespace {

namespace st = browse_style;

bool isPad() { return DeviceInfo::current().userInterfaceIdiom() == InterfaceIdiom::pad; }

/// The titles whose favourite request is on its way: one per title, whichever cell shows it.
InFlightIds &favoritesInFlight()
{
    static InFlightIds ids;
    return ids;
}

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

/// The ribbon's level frame on a cell of size `cell` first sized `creationWidth` wide: 40 past each
/// side, its bottom creationWidth / 1.44 above the cell's centre.
QRect ribbonFrame(const QSize &cell, int creationWidth, bool pad)
{
    const int height = pad ? st::kRibbonHeightTablet : st::kRibbonHeightPhone;
    const int bottom = qRound(cell.height() / 2.0 - creationWidth / st::kRibbonLift);
    return QRect(-st::kRibbonOverhang, bottom - height, cell.width() + 2 * st::kRibbonOverhang, height);
}

/// Draws the ribbon with its text turned about the ribbon's centre. A widget cannot be rotated,
/// but an effect may draw the widget's picture as it likes; the cell's clipping then leaves a
/// diagonal band across its corner.
class RibbonTurn : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    static QTransform turnAbout(const QRectF &rect)
    {
        const QPointF centre = rect.center();
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(st::kRibbonAngle);
        turn.translate(-centre.x(), -centre.y());
        return turn;
    }

    QRectF boundingRectFor(const QRectF &rect) const override { return turnAbout(rect).mapRect(rect); }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (picture.isNull())
            return;
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setTransform(turnAbout(sourceBoundingRect(Qt::LogicalCoordinates)), true);
        painter->drawPixmap(offset, picture);
        painter->restore();
    }
};

} // namespace

MovieCollectionViewCell::MovieCollectionViewCell(QWidget *parent)
    : ui::CollectionViewCell(parent)
{
    setObjectName(QStringLiteral("MovieCollectionViewCell"));
    const bool pad = isPad();
    m_widthHeightBlurEffect = pad ? st::kStarDiscTablet : st::kStarDiscPhone;

    // Back to front: poster, disc, star, ribbon.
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

    m_labelViewOnCell = new LumoDoruduView(AppColor::orange, false, QRect(), 0, 1.0, contentView());
    m_labelViewOnCell->setObjectName(QStringLiteral("labelViewOnCell"));
    m_labelViewOnCell->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labelViewOnCell->setGraphicsEffect(new RibbonTurn(m_labelViewOnCell));
    m_labelOnLabelViewOnCell = new LumoDoruduBoldLabel(AppColor::white, QStringLiteral("مدبلج عربي"), Qt::AlignCenter,
                                                       std::nullopt, QRect(), st::kRibbonFontSize, m_labelViewOnCell);
    m_labelOnLabelViewOnCell->setObjectName(QStringLiteral("labelOnLabelViewOnCell"));
    m_labelOnLabelViewOnCell->setWordWrap(false);
    layoutParts();
}

MovieCollectionViewCell::~MovieCollectionViewCell() = default;

void MovieCollectionViewCell::setLoginRequiredHandler(std::function<void()> handler)
{
    loginRequiredHandler() = handler ? std::move(handler) : [] { presentLoginRequiredAlert(); };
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
    m_labelViewOnCell->setHidden(m_viewModel->isLabelHidden());
    m_labelOnLabelViewOnCell->setText(m_viewModel->labelText());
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
    // One request per title at a time: taps while it is on its way are not sent, from this cell
    // or another showing the title, so the star ends on the answer to the one request that went.
    const qint64 movieId = m_viewModel->movieId();
    if (!favoritesInFlight().begin(movieId))
        return;
    const bool wasFavorite = m_viewModel->isFavorite();
    QPointer<MovieCollectionViewCell> self(this);
    FavoriteToggle::send(
        movieId, wasFavorite, this,
        [self, movieId](bool newFlag) {
            if (!self)
                return;
            // A cell reused for another title meanwhile keeps that title's star.
            if (self->m_viewModel && self->m_viewModel->movieId() == movieId)
                self->setStar(newFlag);
            if (MovieDetailsProtocol *host = self->movieDetailsDelegate.get())
                host->updateFavorite(movieId, newFlag);
        },
        [movieId] { favoritesInFlight().end(movieId); });
}

bool MovieCollectionViewCell::isSendingFavorite() const
{
    return m_viewModel && favoritesInFlight().contains(m_viewModel->movieId());
}

void MovieCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    ui::CollectionViewCell::resizeEvent(event);
    layoutParts();
}

void MovieCollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    ui::CollectionViewCell::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !ui::ListScrollView::isDraggedAround(this))
        handleTapGresture();
}

void MovieCollectionViewCell::layoutParts()
{
    // The ribbon's height on the cell follows the width the cell was made for: the first size it
    // is given. A cell made without a parent reads 640 x 480 before then, which would lift the
    // ribbon far above the poster.
    if (m_creationWidth < 0 && testAttribute(Qt::WA_Resized) && width() > 0)
        m_creationWidth = width();
    const bool pad = isPad();
    m_posterImageView->setGeometry(rect());
    const int side = qRound(m_widthHeightBlurEffect);
    const QRect disc(width() - st::kStarInset - side, st::kStarInset, side, side);
    m_blurEffect->setGeometry(disc);
    const int star = pad ? st::kStarTablet : st::kStarPhone;
    QRect starFrame(0, 0, star, star);
    starFrame.moveCenter(disc.center());
    m_favoriateButton->setGeometry(starFrame);
    const QRect ribbon = ribbonFrame(size(), creationWidth(), pad);
    m_labelViewOnCell->setGeometry(ribbon);
    // The band's middle sits about on the cell's top edge, so text centred on it would be half cut
    // off. Slide the text along the band to the middle of the stretch that crosses the cell: the
    // band's middle line meets the leading edge sqrt(2) * x before its centre (x, y) and the top
    // edge sqrt(2) * y after it.
    const QPointF centre = QRectF(ribbon).center();
    const int slide = std::clamp(qRound((centre.y() - centre.x()) / M_SQRT2), -st::kRibbonOverhang, st::kRibbonOverhang);
    const int textHeight = atLeastOneLine(m_labelOnLabelViewOnCell, st::kRibbonTextHeight);
    m_labelOnLabelViewOnCell->setGeometry(st::kRibbonOverhang + slide, (ribbon.height() - textHeight) / 2, width(),
                                          textHeight);
    // Clip the poster's and ribbon's corners to the cell.
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), st::kPosterRadius, st::kPosterRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QPolygonF MovieCollectionViewCell::ribbonOnCell() const
{
    const QRectF frame(m_labelViewOnCell->geometry());
    return RibbonTurn::turnAbout(frame).map(QPolygonF(frame));
}

} // namespace lumo
