#pragma once

#include "downloads/support/DownloadFixture.h"

#include "core/support/ScopedDefaults.h"
#include "downloads/lists/DownloadCell.h"
#include "downloads/lists/DownloadViewController.h"
#include "downloads/paging/DownloadingPagingViewController.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/Window.h"
#include "shell/launch/Application.h"
#include "support/ui/Alerts.h"
#include "support/ui/ScreenTester.h"

#include <QtGui/QGuiApplication>

#include <algorithm>

namespace lumo::test {

/// The downloads tab in a phone-sized window, on the test clock, over the fixture's own documents
/// folder, store and registry.
class DownloadsScreenFixture : public DownloadFixture {
protected:
    /// The interface language the screen is built in.
    virtual QString language() const { return QStringLiteral("en"); }
    /// The screen the navigation controller opens on: the downloads tab's pager.
    virtual ui::ViewController *makeScreen()
    {
        pager = new DownloadingPagingViewController;
        return pager;
    }
    void SetUp() override
    {
        DownloadFixture::SetUp();
        Localization::shared().setLanguageCode(language());
        QGuiApplication::setLayoutDirection(language() == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        Application::shared().setSupportsScenes(false);
        window.reset(Application::shared().makeWindow());
        window->resize(390, 844);
        nav = new ui::NavigationController(makeScreen());
        window->setRootViewController(nav);
        window->show();
        tester.setRoot(window.get());
        settle();
    }
    void TearDown() override
    {
        // A download still running would finish into the next test's folders.
        for (const auto &group : DownloadManager::shared().arrayOfDownloadItems)
            for (const auto &item : group->arrayOfDownloadItem)
                item->cancel();
        window.reset();
        ScreenTester::flushDeletes();
        Application::shared().setSupportsScenes(true);
        Localization::shared().reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        DownloadFixture::TearDown();
    }
    void settle(double seconds = 0.5)
    {
        tester.advance(seconds);
        QCoreApplication::processEvents();
        tester.advance(0.01);
    }
    DownloadViewController *page(int index) { return pager->arrayOfDownloads().at(index); }
    void show(int index)
    {
        pager->moveToPage(index);
        settle(2.5); // the finished page re-reads the library 2.0 s after it appears
    }
    /// The rows of the table of page `index`.
    template<class Cell>
    QList<Cell *> rows(int index)
    {
        QList<Cell *> out;
        for (Cell *cell : page(index)->downloadTableView()->findChildren<Cell *>())
            if (cell->isVisible())
                out << cell;
        std::sort(out.begin(), out.end(), [](Cell *a, Cell *b) {
            return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
        });
        return out;
    }
    /// Confirms the one alert on screen with its button `title`.
    void confirm(const QString &title)
    {
        const auto alerts = presentedAlerts(window.get());
        ASSERT_EQ(alerts.size(), 1);
        const int index = int(alertButtonTitles(alerts.front()).indexOf(title));
        ASSERT_GE(index, 0) << title.toStdString();
        tapAlertButton(tester, alerts.front(), index);
        settle();
    }
    std::shared_ptr<DownloadItems> group(const std::shared_ptr<DownloadItem> &item)
    {
        return DownloadManager::shared().groupOf(item.get());
    }

    ScopedDefaults defaults;
    ScreenTester tester;
    std::unique_ptr<ui::Window> window;
    DownloadingPagingViewController *pager = nullptr;
    ui::NavigationController *nav = nullptr;
};

} // namespace lumo::test
