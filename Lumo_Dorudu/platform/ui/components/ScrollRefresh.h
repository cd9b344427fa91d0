#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QAbstractScrollArea;
class QLabel;
class QWidget;

namespace lumo::ui {

class ProgressIndicator;

/// Pull-to-refresh for a scroll view: pulling down (a drag or the wheel) past kTriggerDistance
/// while the content is at its top starts refreshing and calls the handler once; the owner ends
/// it with endRefreshing() when its reload is done. Lives as a child of the scroll view.
class RefreshHeader : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Pulling, Refreshing };

    /// Adds a header to `area` (replacing one added before) and returns it.
    static RefreshHeader *attach(QAbstractScrollArea *area, std::function<void()> handler);
    /// The header of `area`, if it has one.
    static RefreshHeader *of(QAbstractScrollArea *area);

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    /// Starts refreshing as if pulled (calls the handler); nothing while already refreshing.
    void beginRefreshing();
    /// Ends refreshing. The time of the last refresh is updated, and a load-more footer of the same
    /// scroll view in its no-more-data state is reset, only when asked.
    void endRefreshing(bool updateLastRefreshDate = true, bool resetFooter = true);
    QDateTime lastRefreshDate() const { return m_lastRefresh; }
    /// How far the content is pulled right now, in pixels.
    int pullDistance() const { return m_pull; }

    static constexpr int kTriggerDistance = 60;
    static constexpr int kHeaderHeight = 50;

signals:
    void stateChanged(State state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RefreshHeader(QAbstractScrollArea *area, std::function<void()> handler);
    bool atTop() const;
    void setState(State state);
    void setPull(int pull);

    QPointer<QAbstractScrollArea> m_area;
    // The filter compares with this, never with m_area: while the scroll view is being destroyed
    // its viewport still sends events, and m_area then no longer points to a scroll view.
    QPointer<QWidget> m_viewport;
    std::function<void()> m_handler;
    State m_state = State::Idle;
    QWidget *m_view = nullptr;
    ProgressIndicator *m_spinner = nullptr;
    QLabel *m_label = nullptr;
    QDateTime m_lastRefresh;
    bool m_pressed = false;
    double m_pressY = 0;
    int m_pull = 0;
    int m_wheelPull = 0;
};

/// Load-more for a scroll view: reaching the end of the content calls the handler once and
/// waits in the loading state until endLoading(); in the no-more-data state it stays quiet.
/// Until the list's first page has arrived (pageArrived()) it stays quiet as well: a further
/// page asked before the first would come in its place.
class LoadMoreFooter : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Loading, NoMoreData };

    static LoadMoreFooter *attach(QAbstractScrollArea *area, std::function<void()> handler);
    static LoadMoreFooter *of(QAbstractScrollArea *area);

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    void beginLoading();
    void endLoading();
    void endLoadingWithNoMoreData();
    void resetNoMoreData();

    /// The list starts again (a new search, a refresh that empties it): load-more waits for its
    /// first page, and a load under way ends, since its page belonged to the list before.
    void awaitFirstPage();
    /// A page of the list has arrived. The first one after attaching or awaitFirstPage() lets
    /// load-more ask again, and takes back a "no more data" said of the list before.
    void pageArrived();
    bool isAwaitingFirstPage() const { return m_awaitingFirstPage; }

    /// Pixels before the end at which loading starts.
    static constexpr int kTriggerDistance = 40;

signals:
    void stateChanged(State state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LoadMoreFooter(QAbstractScrollArea *area, std::function<void()> handler);
    void scrolled();
    void setState(State state);

    QPointer<QAbstractScrollArea> m_area;
    QPointer<QWidget> m_viewport; ///< as in RefreshHeader
    std::function<void()> m_handler;
    State m_state = State::Idle;
    bool m_awaitingFirstPage = true;
    QWidget *m_view = nullptr;
    bool m_pressed = false;
    double m_pressY = 0;
};

} // namespace lumo::ui
