// The download tap of a film's page and of a season page against the local content service: one
// qualities request at a time, and a refused or failed request told in the page's error overlay
// instead of an empty menu or nothing at all.
#include "details/support/DetailsScreenSandbox.h"

#include "details/MovieDetailsViewController.h"
#include "details/SeriesPagingViewController.h"
#include "details/seasons/SeasonViewController.h"
#include "details/views/InfoViews.h"
#include "platform/ui/components/ActionMenu.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "support/ui/DoubleTap.h"

#include <QtCore/QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace lumo::test {
namespace {

constexpr qint64 kFilm = 1;    // "The Silent River"
constexpr qint64 kSeries = 61; // "Desert Winds": season "First" with five episodes

class DownloadMenuTest : public DetailsScreenSandbox {
protected:
    /// Where a download is tapped: the page that tells its failures and the control.
    struct Tapped {
        ParentViewController *page = nullptr;
        QWidget *download = nullptr;
    };

    Tapped filmPage()
    {
        MovieDetailsViewController *details = openDetails(kFilm);
        if (!details)
            return {};
        return {details, details->containerMovieActionView()->downloadView};
    }

    /// The first episode's row of the series' first season page.
    Tapped seasonPage()
    {
        MovieDetailsViewController *details = openDetails(kSeries);
        if (!details || !tester.tap(QStringLiteral("playButton")))
            return {};
        settle();
        auto *seasons = dynamic_cast<SeriesPagingViewController *>(nav->topViewController());
        if (!seasons || seasons->episodesViewControllers().isEmpty())
            return {};
        SeasonViewController *page = seasons->episodesViewControllers().front();
        auto *row = qobject_cast<EpisodeTableViewCell *>(page->seasonTableView()->cellForRow({0, 0}));
        return {page, row ? row->downloadButton : nullptr};
    }

    struct PageCase {
        const char *name;
        std::function<Tapped()> open;
    };
    /// The two pages with a download control.
    std::vector<PageCase> pages()
    {
        return {{"film page", [this] { return filmPage(); }}, {"season page", [this] { return seasonPage(); }}};
    }

    QList<ui::ActionMenu *> menus() const { return window->findChildren<ui::ActionMenu *>(); }

    void closeMenusAndGoBack()
    {
        for (ui::ActionMenu *menu : menus())
            delete menu;
        nav->popToRootViewController(false);
        settle(2.5);
    }

    static bool showsError(const ParentViewController *page)
    {
        return page->hud && page->hud->isShown() && page->hud->indicator() == ui::ProgressOverlay::Indicator::Error;
    }
};

TEST_F(DownloadMenuTest, ADoubleTapWhileTheQualitiesAreSlowAsksOnceAndOpensOneMenu)
{
    for (const PageCase &c : pages()) {
        SCOPED_TRACE(c.name);
        const Tapped tapped = c.open();
        ASSERT_TRUE(tapped.download);
        ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"getSingle"}}, {"slow_ms", 1500}, {"clear_log", true}}).status, 200);

        doubleTap(tapped.download);
        EXPECT_FALSE(tapped.download->isEnabled()) << "the control waits for its answer";
        ASSERT_TRUE(waitUntil([&] { return !menus().isEmpty(); }, 20000));
        // Both taps' requests would have arrived long before the first answer.
        EXPECT_EQ(requestsTo("getSingle").size(), 1);
        settle(0.5);
        ASSERT_EQ(menus().size(), 1);
        EXPECT_EQ(menus().front()->actions().size(), 3);
        EXPECT_TRUE(tapped.download->isEnabled());

        ASSERT_EQ(sandbox->control({{"slow", QJsonArray{}}}).status, 200);
        closeMenusAndGoBack();
    }
}

TEST_F(DownloadMenuTest, ARefusedOrFailedQualitiesRequestIsToldAndOpensNoMenu)
{
    const struct {
        const char *name;
        QJsonObject fault;
        QString told;
    } faults[] = {
        {"refused", {{"refuse", QJsonArray{"getSingle"}}, {"refuse_message", "Not for download today."}},
         QStringLiteral("Not for download today.")},
        {"failed", {{"fail", QJsonArray{"getSingle"}}}, QStringLiteral("Something wen't wrong, try again please.")},
    };
    for (const PageCase &page : pages()) {
        for (const auto &fault : faults) {
            SCOPED_TRACE(std::string(page.name) + ", " + fault.name);
            const Tapped tapped = page.open();
            ASSERT_TRUE(tapped.download);
            ASSERT_EQ(sandbox->control(fault.fault).status, 200);

            QTest::mouseClick(tapped.download, Qt::LeftButton);
            // Whatever the page makes of it: the error overlay, or a menu.
            waitUntil([&] { return showsError(tapped.page) || !menus().isEmpty(); }, 10000);
            settle(0.5);
            EXPECT_TRUE(showsError(tapped.page));
            EXPECT_EQ(tapped.page->hud ? tapped.page->hud->detailText() : QString(), fault.told);
            EXPECT_TRUE(menus().isEmpty()) << "no empty menu";

            // The overlay goes by itself and the control takes the next tap: now the menu comes.
            settle(2.5);
            ASSERT_EQ(sandbox->control({{"reset", true}}).status, 200);
            ASSERT_TRUE(tapped.download->isEnabled());
            QTest::mouseClick(tapped.download, Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return !menus().isEmpty(); }, 20000));
            EXPECT_EQ(menus().front()->actions().size(), 3);
            EXPECT_FALSE(showsError(tapped.page));
            closeMenusAndGoBack();
        }
    }
}

} // namespace
} // namespace lumo::test
