#pragma once

#include "browse/grid/PagedGridScreen.h"
#include "browse/personal/PersonalListViewModel.h"
#include "platform/ui/components/TabbedPager.h"
#include "shell/base/RouterProtocols.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <memory>

namespace lumo {

/// Announced by a favourites or history page after every successful load.
inline constexpr const char *ENABLE_VIEW_TO_INTERACTION = "ENABLE_VIEW_TO_INTERACTION";

/// One page (films or series) of the favourites or the watch history: a paged poster grid over
/// the list of its kind. A chosen title goes to the screen that opened the pager.
class PersonalPage : public PagedGridScreen {
    Q_OBJECT

public:
    /// The opener of the pager; told when a title is chosen.
    WeakDelegate<ReceivedEventFromMovieDetailsProtocol> delegate;

    PersonalListViewModelType *listViewModel() const { return m_viewModel.get(); }

    /// Asks the current page of the list, or the next one when paging.
    void fetchList(bool showsErrorAsAlert, bool isPaging = false);
    /// The list arrived: the bar comes back and the grid shows it.
    void reloadList();

    void showMovieDetails(qint64 movieId) override;
    /// The viewer's change is written into the list, so the star and a second tap agree with it.
    void updateFavorite(qint64 movieId, bool isFavorite) override;

signals:
    /// An empty state (no connection, or a failed first load) now stands in this page.
    void emptyStateShown();

protected:
    /// `leavesBeforeDetails`: the pager goes from the stack before the details open.
    PersonalPage(std::unique_ptr<PersonalListViewModelType> viewModel, bool leavesBeforeDetails, QObject *parent);

    void viewDidLoad() override;
    void loadFirstPage() override { fetchList(false); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<PersonalListViewModelType> m_viewModel;
    bool m_leavesBeforeDetails;
};

/// The pager around the films and series pages of the favourites or the watch history. Its bar
/// and its view stay closed until a page has loaded ("ENABLE_VIEW_TO_INTERACTION"), or until a
/// page shows an empty state, so that its "Try Again!" and Back stay reachable.
class PersonalPager : public ui::TabbedPager {
    Q_OBJECT

public:
    QWidget *headerTabmanButtons() const { return m_header; }
    QWidget *bar() const { return buttonBar(); }

    /// Opens the pager to touches and shows its bar and the navigation bar, which from then on
    /// comes back at every appearance (Back from a title's details among them).
    void handleViewInteraction();

protected:
    /// `titleKey` is the navigation title's text key.
    PersonalPager(const char *titleKey, QObject *parent);

    /// Takes the two pages, films first, each reporting to `opener`.
    void setPagesFor(const QList<PersonalPage *> &pages, const WeakDelegate<ReceivedEventFromMovieDetailsProtocol> &opener);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void setupHeaderTabmanButtons();
    void setupViewInteraction();

    const char *m_titleKey;
    QPointer<QWidget> m_header;
};

} // namespace lumo
