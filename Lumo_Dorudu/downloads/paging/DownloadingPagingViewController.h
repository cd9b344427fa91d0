#pragma once

#include "platform/ui/components/TabbedPager.h"

namespace lumo {

class DownloadViewController;

/// The downloads tab: running films, running series and finished downloads, under the bar
/// buttons "Movies", "Series" and "Downloaded".
class DownloadingPagingViewController : public ui::TabbedPager {
    Q_OBJECT

public:
    explicit DownloadingPagingViewController(QObject *parent = nullptr);

    /// The three pages, in page order.
    QList<DownloadViewController *> arrayOfDownloads() const { return m_pages; }
    /// The localised bar title of page `index` (any index past the second is the finished page).
    static QString barTitle(int index);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QList<DownloadViewController *> m_pages;
};

} // namespace lumo
