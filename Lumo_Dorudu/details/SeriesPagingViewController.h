#pragma once

#include "details/MovieViewModel.h"
#include "shell/base/ParentViewController.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

namespace lumo {

namespace ui {
class TabbedPager;
}
class SeasonViewController;

/// The seasons of a series as the pages of a tabbed pager, in the order the server sent them:
/// one tab ("<season title>\nSeason") and one season page per season of the loaded record.
class SeriesPagingViewController : public ParentViewController {
    Q_OBJECT

public:
    explicit SeriesPagingViewController(MovieViewModel movieViewModel, QObject *parent = nullptr);

    MovieViewModel movieViewModel;
    ui::TabbedPager *pager() const { return m_pager; }
    const QList<QPointer<SeasonViewController>> &episodesViewControllers() const { return m_pages; }

    /// The tab title of the season at `index`.
    QString tabTitle(qsizetype index) const;
    /// "the last kingdom" reads "The Last Kingdom".
    static QString capitalisedTitle(const QString &title);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::TabbedPager *m_pager = nullptr;
    QList<QPointer<SeasonViewController>> m_pages;
};

} // namespace lumo
