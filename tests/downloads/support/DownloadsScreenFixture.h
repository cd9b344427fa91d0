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
    void SetUp() override
    {
        DownloadFixture::SetUp();
        Localization::shared().setLanguageCode(language());
        QGuiApplication::setLayoutDirection(language() == "ar" ? Qt::RightToLeft : Qt::LeftToRight);
        Application::shared().setSupportsScenes(false);
        window.reset(Application::shared().makeWindow());
        window->resize(390, 844);
        pager = new DownloadingPagingViewController;
        nav = new ui::NavigationController(pager);
        window->setRootViewController(nav);
        window->show();
        tester.setRoot(window.get());
        settle();
    }
    void TearDown() override
    {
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
