#pragma once

#include "details/MovieViewModel.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QHBoxLayout;

namespace lumo {

class LumoDoruduBoldLabel;
class LumoDoruduButton;
class LumoDoruduImageView;
class LumoDoruduLabel;

/// What an action tile of the details page does.
enum class MovieActionType { download = 0, trailer = 1, report = 2 };

/// The English text (and translation key) of an action.
const char *movieActionText(MovieActionType type);

/// One value over one caption ("8.5" over "IMDB" until filled).
class MovieDetailLabelView : public QWidget {
    Q_OBJECT

public:
    struct Info {
        QString title;
        QString value;
    };

    explicit MovieDetailLabelView(QWidget *parent = nullptr);

    void setInfo(const std::optional<Info> &info);

    LumoDoruduBoldLabel *valueLabel = nullptr;
    LumoDoruduLabel *titleLabel = nullptr;
};

/// The label row: IMDB rating, release, duration and language.
class ContainerMovieDetailLabelsView : public QWidget {
    Q_OBJECT

public:
    explicit ContainerMovieDetailLabelsView(QWidget *parent = nullptr);

    void fill(const MovieViewModel &viewModel);

    MovieDetailLabelView *imdbSectionView = nullptr;
    MovieDetailLabelView *yearSectionView = nullptr;
    MovieDetailLabelView *timeSectionView = nullptr;
    MovieDetailLabelView *languageSectionView = nullptr;
};

/// An icon and a text; a tap anywhere reports the action the tile was made for, whatever
/// language its text is shown in.
class MovieActionView : public QWidget {
    Q_OBJECT

public:
    MovieActionView(const QString &imageName, MovieActionType type, QWidget *parent = nullptr);

    MovieActionType type() const { return m_type; }

    LumoDoruduImageView *iconImageView = nullptr;
    LumoDoruduLabel *titleLabel = nullptr;

signals:
    void didTapMovieAction(MovieActionType type);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MovieActionType m_type;
};

/// The trailer, report and (films only) download tiles.
class ContainerMovieActionView : public QWidget {
    Q_OBJECT

public:
    explicit ContainerMovieActionView(QWidget *parent = nullptr);

    /// A series has no download tile.
    void configure(bool isSeries);

    MovieActionView *trailerView = nullptr;
    MovieActionView *reportView = nullptr;
    MovieActionView *downloadView = nullptr;

signals:
    void didTapMovieAction(MovieActionType type);
};

/// The story text; its height follows the text.
class StoryMovieView : public QWidget {
    Q_OBJECT

public:
    explicit StoryMovieView(QWidget *parent = nullptr);

    void fill(const MovieViewModel &viewModel);

    LumoDoruduLabel *storyLabel = nullptr;
};

/// The comments count and the button to the comments screen.
class CommentView : public QWidget {
    Q_OBJECT

public:
    explicit CommentView(QWidget *parent = nullptr);

    /// Writes the count ("12 Comments").
    void fill(const MovieViewModel &viewModel);

    LumoDoruduButton *showCommentButton = nullptr;
    LumoDoruduLabel *numberOfCommentsLabel = nullptr;

signals:
    void showComments();
};

} // namespace lumo
