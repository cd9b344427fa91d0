#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "platform/ui/lists/ReusableCell.h"

#include <QtCore/QPointer>
#include <QtGui/QPolygonF>

#include <functional>
#include <memory>

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class LumoDoruduView;

/// The poster cell of every title grid and strip: the poster, a star on a dark disc in the top
/// trailing corner (favourite toggle behind the login gate) and an orange diagonal ribbon across
/// the top-left corner with the category's label. A tap elsewhere opens the title.
class MovieCollectionViewCell : public ui::CollectionViewCell {
    Q_OBJECT

public:
    explicit MovieCollectionViewCell(QWidget *parent = nullptr);
    ~MovieCollectionViewCell() override;

    /// The host told about taps and accepted favourite changes; held weakly.
    WeakMovieDetails movieDetailsDelegate;

    /// Configures the cell (nothing happens for an empty view model).
    void setDidReceivedSectionMovieDetailsViewModel(std::shared_ptr<const MovieCellProtocol> viewModel);
    const std::shared_ptr<const MovieCellProtocol> &didReceivedSectionMovieDetailsViewModel() const { return m_viewModel; }

    LumoDoruduButtonWithIcon *favoriateButton() const { return m_favoriateButton; }
    LumoDoruduImageView *posterImageView() const { return m_posterImageView; }
    /// The orange ribbon; laid out level and drawn turned by 45 degrees about its centre.
    LumoDoruduView *labelViewOnCell() const { return m_labelViewOnCell; }
    /// The ribbon's text, a child of the ribbon.
    LumoDoruduBoldLabel *labelOnLabelViewOnCell() const { return m_labelOnLabelViewOnCell; }
    /// The side of the round disc behind the star.
    double widthHeightBlurEffect() const { return m_widthHeightBlurEffect; }
    QWidget *blurEffect() const { return m_blurEffect; }
    /// The width the ribbon's height on the cell is worked out from: the cell's first real width
    /// (0 until the cell has been given a size).
    int creationWidth() const { return qMax(0, m_creationWidth); }
    /// Where the ribbon lies on the cell once turned, in the cell's coordinates (before clipping).
    QPolygonF ribbonOnCell() const;
    /// Whether the star shows the filled image.
    bool showsFilledStar() const { return m_filledStar; }
    /// Whether a favourite request for the title shown awaits its answer, whichever cell sent it
    /// (further taps are not sent).
    bool isSendingFavorite() const;

    /// What the star does for a logged-out viewer (the login-required alert on the tab bar).
    static void setLoginRequiredHandler(std::function<void()> handler);

public slots:
    void handleAddMovieToFavoriate();
    void handleTapGresture();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setStar(bool filled);
    void layoutParts();

    std::shared_ptr<const MovieCellProtocol> m_viewModel;
    LumoDoruduButtonWithIcon *m_favoriateButton = nullptr;
    LumoDoruduImageView *m_posterImageView = nullptr;
    LumoDoruduView *m_labelViewOnCell = nullptr;
    LumoDoruduBoldLabel *m_labelOnLabelViewOnCell = nullptr;
    QWidget *m_blurEffect = nullptr;
    double m_widthHeightBlurEffect = 0;
    int m_creationWidth = -1;
    bool m_filledStar = false;
};

} // namespace lumo
