#pragma once

#include "details/MovieViewModel.h"
#include "shell/widgets/LumoDoruduButton.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduButtonWithIcon;
class LumoDoruduLabel;

/// The details page's top bar: back, the family-mode clip toggle and the favourite star.
/// Hidden until the title has loaded; the page answers its signals.
/// A genre of the title block: its name in a clear rounded button with a thin white border.
class GenreButton : public LumoDoruduButton {
public:
    GenreButton(const QString &genre, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HeaderNavigationMovieDetailsView : public QWidget {
    Q_OBJECT

public:
    explicit HeaderNavigationMovieDetailsView(QWidget *parent = nullptr);

    LumoDoruduButtonWithIcon *backButton = nullptr;
    LumoDoruduButtonWithIcon *scissorButton = nullptr;
    LumoDoruduButtonWithIcon *favoriateButton = nullptr;

    /// Shows "fillStar" for a favourite, else "star".
    void setFavouriteStar(bool filled);
    bool isStarFilled() const { return m_starFilled; }

signals:
    void didTapBack();
    void didTapFavorite(LumoDoruduButtonWithIcon *button);

private:
    void handleScissorButtonTapped();

    bool m_starFilled = false;
};

/// The title, one button per genre in rows of four, and the views count.
class MovieTitleWithGenresView : public QWidget {
    Q_OBJECT

public:
    explicit MovieTitleWithGenresView(QWidget *parent = nullptr);

    std::optional<MovieViewModel> didReceivedMovieViewModel;
    /// Told the height the block needs after each fill.
    std::function<void(int height)> summationHeightSubViewsCompletion;

    LumoDoruduBoldLabel *movieTitleLabel = nullptr;
    LumoDoruduLabel *viewsLabel = nullptr;

    /// Fills the texts and rebuilds the genre rows from the view model.
    void fillContent();
    /// The height of a block with `rows` genre rows.
    static int heightForRows(int rows);

signals:
    void didTapGenre(const QString &genre);

private:
    QVBoxLayout *m_stack = nullptr;
    QList<QPointer<QWidget>> m_rows;
};

} // namespace lumo
