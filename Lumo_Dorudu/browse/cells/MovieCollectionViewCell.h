#pragma once

#include "browse/cells/MovieCellProtocol.h"
#include "platform/ui/lists/ReusableCell.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

namespace lumo {

class LumoDoruduButtonWithIcon;
class LumoDoruduImageView;
class PosterRibbon;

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
    QWidget *labelViewOnCell() const;
    QString labelOnLabelViewOnCell() const;
    QWidget *blurEffect() const { return m_blurEffect; }
    /// Whether the star shows the filled image.
    bool showsFilledStar() const { return m_filledStar; }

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
    PosterRibbon *m_ribbon = nullptr;
    QWidget *m_blurEffect = nullptr;
    int m_disc = 0;
    int m_creationWidth = -1;
    bool m_filledStar = false;
};

} // namespace lumo
