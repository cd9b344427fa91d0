// The home screen driven headless in the launched application: fill, update alert, tabs without
// live TV, retry after a failed configuration fetch, the favourite star's login gate, "See All"
// and screenshots of the home filled from the local content service.
#include "browse/support/HomeScreenFixture.h"
#include "shell/helpers/ScreenHelpers.h"

#include "browse/cells/MovieCollectionViewCell.h"
#include "browse/home/HomeTableViewCell.h"
#include "browse/tagcategory/Tag_Category_ViewController.h"
#include "platform/ui/components/CarouselView.h"
#include "platform/ui/components/PageIndicator.h"
#include "platform/ui/components/SideMenuContainer.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/image/RemoteImageLoader.h"
#include "support/ClosedPort.h"
#include "support/sandbox/SandboxProcess.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduView.h"

#include <QtWidgets/QLabel>
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <algorithm>

using namespace lumo;
using namespace lumo::test;

namespace {

class HomeScreenTest : public HomeScreenFixture {
protected:
    /// Poster cells of every strip row on screen; fails the test when an item reaching into its
    /// strip's view has no cell.
    QList<QPointer<MovieCollectionViewCell>> postersOnScreen()
    {
        // The visible rows are walked and non-strip rows, such as the live-TV row, are skipped.
        // Only items whose rect meets the strip's visible span are taken. QPointer lets callers
        // see a cell that was deleted later.
        QList<QPointer<MovieCollectionViewCell>> posters;
        ui::TableView *table = home->homeTableView();
        for (const ui::IndexPath &path : table->indexPathsForVisibleItems()) {
            auto *row = qobject_cast<HomeTableViewCell *>(table->cellForRow(path));
            if (!row)
                continue;
            ui::CollectionView *strip = row->collectionView();
            // The span is in content coordinates: an offset of (150, 0) and a 400×200 viewport
            // cover x from 150 to 549.
            const QRect span(strip->contentOffset(), strip->viewport()->size());
            for (int item = 0; item < strip->numberOfItems(0); ++item) {
                if (!strip->rectForItem({0, item}).intersects(span))
                    continue;
                auto *cell = qobject_cast<MovieCollectionViewCell *>(strip->cellForItem({0, item}));
                // A visible item without a visible cell is reported with its section and item, but
                // the walk goes on, so one report can name every gap.
                EXPECT_TRUE(cell && cell->isVisible()) << "section " << path.section << ", item " << item;
                if (cell)
                    posters << cell;
            }
        }
        return posters;
    }
    int findButton(const ui::Alert *alert, const QString &title)
    {
        // The result is -1 when the alert has no button with this title.
        return int(buttonTitles(alert).indexOf(title));
    }
};

TEST_F(HomeScreenTest, FilledHomeShowsTopBarSliderSectionsAndTheLiveTvRowSecond)
{
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    EXPECT_TRUE(home->homeTableViewHeader()->isVisible());
    ui::TableView *table = home->homeTableView();
    // The fixture's default home gives four sections: strips at 0, 2 and 3, and the live-TV row at
    // 1.
    ASSERT_EQ(table->numberOfSections(), 4);
    EXPECT_TRUE(qobject_cast<HomeOptionsTVTableViewCell *>(table->cellForRow({1, 0})));
    EXPECT_TRUE(qobject_cast<HomeTableViewCell *>(table->cellForRow({0, 0})));
    // The tab bar is revealed with all five tabs.
    MainTabbarController *tabs = mainTabBarController();
    EXPECT_FALSE(tabs->isTabBarHidden());
    EXPECT_EQ(tabs->viewControllers().size(), 5);
    EXPECT_DOUBLE_EQ(tabs->tabBarAlpha(), 1.0);
    // No update offered by the scripted service.
    EXPECT_TRUE(alerts().isEmpty());
    // A second appearance runs neither the set-up nor the chain again.
    const int checks = int(config.paths().count("/check"));
    // Selecting another tab and then kHomeIndex again makes the home appear a second time.
    tabs->setSelectedIndex(0);
    tabs->setSelectedIndex(MainTabbarController::kHomeIndex);
    tester.advance(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(config.paths().count("/check"), checks);
}

TEST_F(HomeScreenTest, WithoutLiveTvTheDownloadsTabGoesAndNoLiveTvRowShows)
{
    // This /check reply turns live TV off, as the results below show: no downloads tab and no
    // live-TV row.
    config.on("/check", ScriptedService::Reply{200, checkReplyFor(api, QString::fromLatin1(kVersion), true, false)});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    MainTabbarController *tabs = mainTabBarController();
    QStringList names;
    for (ui::ViewController *vc : tabs->viewControllers())
        names << vc->objectName();
    // The names are joined into one std::string, so a mismatch prints as a single readable line.
    EXPECT_EQ(names.join(' ').toStdString(), "MovieViewController SeriesViewController homeContainer ProfileViewController");
    // Three sections: only the strips, with no live-TV row among them.
    EXPECT_EQ(home->homeTableView()->numberOfSections(), 3);
    EXPECT_FALSE(qobject_cast<HomeOptionsTVTableViewCell *>(home->homeTableView()->cellForRow({1, 0})));
}

TEST_F(HomeScreenTest, WithNoSectionsTheLiveTvRowIsTheFirstAndOnlyRowAndOpensLiveTv)
{
    // The home list is empty, so the live-TV row is the only section.
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, "[]"});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    ui::TableView *table = home->homeTableView();
    ASSERT_EQ(table->numberOfSections(), 1);
    // The list put the live-TV row first; the table draws it there, not as an empty strip.
    ui::TableViewCell *row = table->cellForRow({0, 0});
    ASSERT_TRUE(qobject_cast<HomeOptionsTVTableViewCell *>(row));
    EXPECT_FALSE(qobject_cast<HomeTableViewCell *>(row));
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    tester.advance(1.0);
    ui::ViewController *top = home->navigationController()->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->objectName(), "MainTVViewController");
}

class UpdateAlertTest : public HomeScreenTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpdateAlertTest, FoundUpdateOffersCancelOnlyWhenNotForcedAndComesBackOnActivation)
{
    const int force = GetParam();
    // The version check reports an update found, with this case's force.
    api.on("/new_system/api/v1/version", ScriptedService::Reply{200, updateReply("found", force)});
    ASSERT_TRUE(launchHome());
    // The update check goes out after the fill; its alert follows the reply.
    EXPECT_TRUE(waitForAlert());

    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->title(), "Application update");
    EXPECT_EQ(shown[0]->message(), "Version 3 is out");
    QStringList titles = buttonTitles(shown[0]);
    titles.sort();
    // Forced, only UPDATE is offered; optional, CANCEL is offered too.
    EXPECT_EQ(titles, force ? QStringList({"UPDATE"}) : QStringList({"CANCEL", "UPDATE"}));

    // The viewer leaves the alert (and, forced, the application for the download page).
    tapAlertButton(shown[0], findButton(shown[0], force ? "UPDATE" : "CANCEL"));
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ(openedUrls.size(), force ? 1 : 0);
    // Losing the foreground shows nothing; coming back shows the alert again.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    tester.advance(1.0);
    EXPECT_TRUE(alerts().isEmpty());
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    tester.advance(1.0);
    shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->message(), "Version 3 is out");
    tapAlertButton(shown[0], findButton(shown[0], "UPDATE"));
    // Forced: both taps opened the link, so two; optional: only this tap did, so one.
    ASSERT_EQ(openedUrls.size(), force ? 2 : 1);
    EXPECT_EQ(openedUrls.last().toString(), "https://example.invalid/get");
}

TEST_F(HomeScreenTest, AnUpdateWhoseAddressDoesNotParseClosesTheAlertAndOpensNothing)
{
    // force is 1, so UPDATE is the only button and sits at index 0, which the tap below relies on.
    api.on("/new_system/api/v1/version", ScriptedService::Reply{200, jsonText(
        "{'code':'found','message':'Version 3 is out','version':'3.0.0','url':'not an address','force':1}")});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(waitForAlert());
    tapAlertButton(alerts().first(), 0);
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_TRUE(openedUrls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Force, UpdateAlertTest, ::testing::Values(0, 1),
                         [](const auto &info) { return info.param ? std::string("Forced") : std::string("Optional"); });

TEST_F(HomeScreenTest, FailedConfigurationFetchShowsTryAgainWhichRunsTheChainAgain)
{
    // The configuration fetch answers 503, so the chain stops before /check.
    config.on("/remote-config", ScriptedService::Reply{503, "{}"});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(showsEmptyState());
    EXPECT_EQ(IllustrationManager::shared().label()->text(), "Something wen't wrong, try again please.");
    EXPECT_FALSE(home->homeNavigationView()->isVisible());
    EXPECT_FALSE(config.paths().contains("/check"));

    // The home's routes are put back on both services, so the retry can fill the home.
    installHomeRoutes(config, api, QString::fromLatin1(kVersion));
    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    runLoadGate();
    EXPECT_TRUE(isFilled());
    EXPECT_FALSE(showsEmptyState());
    EXPECT_EQ(home->homeTableView()->numberOfSections(), 4);
}

TEST_F(HomeScreenTest, FavouriteStarAsksForLoginFirstThenMarksTheTitleInEverySection)
{
    // addFavorite answers "done", so a request that goes out succeeds.
    api.on("/new_system/api/v1/addFavorite", ScriptedService::Reply{200, jsonText("{'code':'done'}")});
    ASSERT_TRUE(launchHome());
    // Title 99 is the second poster of every section; title 100 the first of section 0 only.
    MovieCollectionViewCell *cell = posterCell(0, 1);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->didReceivedSectionMovieDetailsViewModel()->movieId(), 99);
    // The star shows once the poster load has ended (here it fails: no such poster).
    ASSERT_TRUE(waitUntil([&] { return cell->favoriateButton()->isVisible(); }));

    QTest::mouseClick(cell->favoriateButton(), Qt::LeftButton);
    tester.advance(1.0);
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->message(), "You need login to use this feature");
    // Logged out, the tap only shows the login alert and sends no request.
    EXPECT_FALSE(api.paths().contains("/new_system/api/v1/addFavorite"));
    tapAlertButton(shown[0], findButton(shown[0], "Cancel"));

    // With a token in the store, the next tap passes the login check and sends the request.
    store.setValue(QStringLiteral("auth"), QStringLiteral("viewer-token"));
    QTest::mouseClick(cell->favoriateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cell->showsFilledStar(); }));
    const auto &request = api.requests().last();
    EXPECT_EQ(request.path, "/new_system/api/v1/addFavorite");
    // The request names the title by its id in the movie_id query item.
    EXPECT_EQ(request.query.queryItemValue("movie_id"), "99");
    // Every section that holds title 99 marks it; the others' titles and the live-TV entry stay.
    const auto sections = home->homeViewModel()->sectionsListVM();
    ASSERT_EQ(sections->count(), 4);
    // Sections 0, 2 and 3 each hold two titles with 99 second, and only 99 is marked; the first
    // title of each stays unmarked.
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        const auto &titles = sections->sections[size_t(i)].titles();
        ASSERT_EQ(titles.size(), 2u);
        EXPECT_EQ(titles[1].id, 99);
        EXPECT_EQ(titles[1].isFav, 1);
        EXPECT_EQ(titles[0].isFav, 0);
    }
    // The live-TV row at index 1 holds no titles, so nothing in it is marked.
    EXPECT_TRUE(sections->sections[1].titles().empty());
}

TEST_F(HomeScreenTest, AStripScrolledInOneRowStaysInThatRowWhenTheTableReusesItsCell)
{
    // More rows than the screen holds, more posters than a row shows.
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, longSectionsReply(8, 8)});
    ASSERT_TRUE(launchHome());
    ui::TableView *table = home->homeTableView();
    const auto strip = [table](int section) {
        auto *row = qobject_cast<HomeTableViewCell *>(table->cellForRow({section, 0}));
        return row ? row->collectionView() : nullptr;
    };
    ui::CollectionView *first = strip(0);
    ASSERT_TRUE(first);
    // The drag goes from the centre 150 px to the left in ten 15 px moves, which scrolls the strip
    // forward and raises its content offset x.
    const QPoint from = first->viewport()->rect().center();
    QTest::mousePress(first->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(first->viewport(), from - QPoint(15 * step, 0));
    QTest::mouseRelease(first->viewport(), Qt::LeftButton, Qt::NoModifier, from - QPoint(150, 0));
    const int dragged = first->contentOffset().x();
    ASSERT_GT(dragged, 0);

    // Scrolling the table away from the first rows lets it reuse their cells for later sections.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("homeTableView")));
    ASSERT_TRUE(tester.scroll(QStringLiteral("homeTableView"), 60));
    for (int section = 0; section < table->numberOfSections(); ++section) {
        // Each section is brought to the top and laid out; rows without a strip, such as the
        // live-TV row, are skipped. Only section 0 may keep the dragged offset; any other row
        // showing it would mean that a reused cell kept the offset.
        table->scrollToItem({section, 0}, ui::ScrollPosition::Top, false);
        QCoreApplication::processEvents();
        if (ui::CollectionView *row = strip(section)) {
            EXPECT_EQ(row->contentOffset().x(), section == 0 ? dragged : 0) << "section " << section;
        }
    }
}

TEST_F(HomeScreenTest, SeeAllOpensTheGridOfTheSectionsTagAndPagesOnScroll)
{
    // Page p answers with ids 10p and 10p + 1, so page 1 gives 10 and 11 and page 2 gives 20 and
    // 21. next_page_url is always set, so the grid keeps asking for more.
    api.on("/new_system/api/v1/homeView/*", [](const ScriptedService::Request &r) {
        const int page = r.query.queryItemValue("page").toInt();
        return ScriptedService::Reply{200, QStringLiteral(R"({"current_page":%1,"next_page_url":"more","data":[{"id":%2},{"id":%3}]})")
                                               .arg(page).arg(page * 10).arg(page * 10 + 1).toUtf8()};
    });
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(tester.tap(QStringLiteral("seeAll2"))); // section S1 (the live-TV row is section 1)
    tester.advance(1.0);
    auto *grid = qobject_cast<Tag_Category_ViewController *>(home->navigationController()->topViewController());
    ASSERT_TRUE(grid);
    tester.advance(ParentViewController::kLoadGateDelay);
    ASSERT_TRUE(waitUntil([&] { return grid->tag_Category_CollectionView()->numberOfItems(0) == 2; }));
    // The grid asks by the section's tag, tag1, with type=tag.
    EXPECT_EQ(api.requests().last().path, "/new_system/api/v1/homeView/tag1");
    EXPECT_EQ(api.requests().last().query.queryItemValue("type"), "tag");
    // The section's title stands white at the trailing end of the bar, as every screen's title.
    auto *title = qobject_cast<QLabel *>(navigationTitleLabel(home->navigationController()));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "S1");
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The title's centre lies right of the bar's middle.
    EXPECT_GT(title->geometry().center().x(), title->parentWidget()->width() / 2);

    // Scrolling the grid to its end asks for page 2, which brings the count to four.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("tag_Category_CollectionView")));
    ASSERT_TRUE(waitUntil([&] { return grid->tag_Category_CollectionView()->numberOfItems(0) == 4; }));
    EXPECT_EQ(api.requests().last().query.queryItemValue("page"), "2");
}

TEST_F(HomeScreenTest, OfflineSeeAllKeepsBackWithinReach)
{
    ASSERT_TRUE(launchHome());
    // The service goes away after the home has filled.
    qputenv("LUMO_PROBE_URL", closedLocalUrl().toUtf8());
    ASSERT_TRUE(tester.tap(QStringLiteral("seeAll2")));
    tester.advance(1.0);
    ui::NavigationController *navigation = home->navigationController();
    auto *grid = qobject_cast<Tag_Category_ViewController *>(navigation->topViewController());
    ASSERT_TRUE(grid);
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "the grid hides its bar until its titles are in";
    tester.advance(ParentViewController::kLoadGateDelay);
    const auto showsNoConnection = [&] {
        auto *label = grid->view()->findChild<QLabel *>(QStringLiteral("illustrationLabel"));
        return label && label->isVisible() && label->text() == QStringLiteral("No internet connection");
    };
    ASSERT_TRUE(waitUntil(showsNoConnection));
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->view()->findChild<QWidget *>(QStringLiteral("illustrationTryAgainButton")));
    // Back is there to leave the grid while the service is away.
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // Also once the grid's own bar set-up, a hop through the background queue, has run again: it
    // comes after the offline state when the grid goes away and comes back (another tab), or on a
    // slow machine.
    QWidget *title = navigationTitleLabel(navigation);
    // Disappearing and appearing without animation runs the grid's bar set-up again; the title
    // label is replaced when it does, which the wait below detects.
    for (const bool appearing : {false, true}) {
        grid->beginAppearanceTransition(appearing, false);
        grid->endAppearanceTransition();
    }
    ASSERT_TRUE(waitUntil([&] { return navigationTitleLabel(navigation) != title; }));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    ASSERT_TRUE(tester.tap(QStringLiteral("navigationBackButton")));
    tester.advance(1.0);
    EXPECT_FALSE(qobject_cast<Tag_Category_ViewController *>(navigation->topViewController()));
    // Back leaves only the home on the stack.
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

// ---- against the local content service ----

class HomeOnLocalServiceTest : public HomeScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    static void SetUpTestSuite()
    {
        // One sandbox serves both language cases and is started once per suite, after its posters
        // are written.
        sandbox = new SandboxProcess;
        // Posters as the media script makes them: a colour and a number each.
        QDir().mkpath(sandbox->mediaDir() + "/posters");
        for (int i = 1; i <= 12; ++i) {
            QImage image(300, 450, QImage::Format_RGB32);
            // The hue for poster i is (i × 29) mod 360: 29 for poster 1 and 348 for poster 12.
            image.fill(QColor::fromHsv((i * 29) % 360, 160, 200));
            QPainter p(&image);
            p.setPen(Qt::white);
            p.setFont(QFont(QStringLiteral("Sans"), 90, QFont::Bold));
            p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
            p.end();
            // The number is padded to two digits, from poster-01.jpg to poster-12.jpg.
            image.save(sandbox->mediaDir() + QStringLiteral("/posters/poster-%1.jpg").arg(i, 2, 10, QChar('0')), "JPG");
        }
        // A failed start leaves sandbox set, which is why each test checks running() again before
        // using it.
        ASSERT_TRUE(sandbox->start()) << sandbox->output().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete sandbox;
        sandbox = nullptr;
    }
    static inline SandboxProcess *sandbox = nullptr;
};

TEST_P(HomeOnLocalServiceTest, HomeFilledFromTheLocalServiceWithAScreenshot)
{
    const QString language = QString::fromLatin1(GetParam());
    // The suite's service must be up, since its set-up failing does not stop the test by itself.
    ASSERT_TRUE(sandbox && sandbox->running());
    DeviceInfo::current().reset(); // the released version
    useService(sandbox->base());
    // Both the localization and the interface language are switched before launch, so the fill
    // uses the case's language.
    Localization::shared().setLanguageCode(language);
    ui::applyInterfaceLanguage(language);

    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    ui::TableView *table = home->homeTableView();
    EXPECT_EQ(table->numberOfSections(), 6);
    EXPECT_TRUE(qobject_cast<HomeOptionsTVTableViewCell *>(table->cellForRow({1, 0})));
    EXPECT_GT(home->homeSliderDataSource()->numberOfItems(), 0);
    const QString firstTitle = home->homeViewModel()->sectionsListVM()->sections[0].heading();
    // The heading must contain a character from U+0600 to U+06FF exactly when the language is
    // "ar".
    const bool arabicText = firstTitle.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]")));
    EXPECT_EQ(arabicText, language == "ar") << firstTitle.toStdString();

    // The star shows once a poster's load is over; wait for every poster on screen, not just the
    // first, or the picture catches strips with posters still on their way.
    const QList<QPointer<MovieCollectionViewCell>> posters = postersOnScreen();
    ASSERT_FALSE(posters.isEmpty());
    // The wait is up to 10 s, because every poster on screen must finish loading before the
    // screenshot is taken.
    EXPECT_TRUE(waitUntil([&] {
        return std::all_of(posters.cbegin(), posters.cend(),
                           [](const auto &c) { return c && c->favoriateButton()->isVisible(); });
    }, 10000));
    for (const auto &poster : posters) {
        ASSERT_TRUE(poster);
        // A visible star alone does not prove that the picture arrived, so each image is checked
        // as well.
        EXPECT_FALSE(poster->posterImageView()->image().isNull()) << "a poster on screen stays empty";
    }
    tester.advance(1.0);
    QCoreApplication::processEvents();
    // The screenshot is named home-en or home-ar.
    EXPECT_FALSE(tester.screenshot(QStringLiteral("home-%1").arg(language)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeOnLocalServiceTest, ::testing::Values("en", "ar"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace

namespace {

TEST_F(HomeScreenTest, TheLoginTokenIsNeverPrintedWhileTheHomeLoads)
{
    store.setValue(QStringLiteral("auth"), QStringLiteral("tok-SECRET-7788"));
    // The stored id 42 is what the console line checked below names.
    store.setValue(QStringLiteral("id"), qint64(42));
    QStringList lines;
    console::setSink([&](const QString &line) { lines << line; });
    const bool filled = launchHome() && isFilled();
    // The sink is cleared before any ASSERT can return early, so it never outlives the local list
    // it writes into.
    console::setSink({});
    ASSERT_TRUE(filled);
    EXPECT_TRUE(lines.contains(QStringLiteral("Home for viewer 42")));
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral("tok-SECRET-7788"))) << line.toStdString();
}

} // namespace

namespace {

TEST_F(HomeScreenTest, SectionsWithoutTagOfferNoSeeAllAndSectionsWithoutTitlesShowAnEmptyStrip)
{
    // The three sections have an empty tag, no tag at all, and a tag but no data.
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, jsonText(
        "[{'title':'Empty tag','tag':'','data':{'data':[{'id':1}]}},"
        "{'title':'No tag','data':{'data':[{'id':2},{'id':3}]}},"
        "{'title':'No data','tag':'t'}]")});
    ASSERT_TRUE(launchHome());
    ui::TableView *table = home->homeTableView();
    // Four sections: the three from the service at 0, 2 and 3, and the live-TV row at 1.
    ASSERT_EQ(table->numberOfSections(), 4); // the live-TV row is second
    // The table is made 2000 px tall, so every row is laid out and has its See All button.
    table->resize(table->width(), 2000);
    QCoreApplication::processEvents();
    const auto seeAll = [&](int section) { return tester.find<QWidget>(QStringLiteral("seeAll%1").arg(section)); };
    ASSERT_TRUE(seeAll(0) && seeAll(2) && seeAll(3));
    // Sections 0 and 2, whose tag is empty or missing, hide See All; section 3 has tag "t" and
    // shows it.
    EXPECT_FALSE(seeAll(0)->isVisibleTo(table));
    EXPECT_FALSE(seeAll(2)->isVisibleTo(table));
    EXPECT_TRUE(seeAll(3)->isVisibleTo(table));
    auto *strip = qobject_cast<HomeTableViewCell *>(table->cellForRow({3, 0}));
    ASSERT_TRUE(strip);
    // The section without data shows a strip with no items; the one without a tag still shows its
    // two titles.
    EXPECT_EQ(strip->collectionView()->numberOfItems(0), 0);
    strip = qobject_cast<HomeTableViewCell *>(table->cellForRow({2, 0}));
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->collectionView()->numberOfItems(0), 2);
}

TEST_F(HomeScreenTest, DraggingOverAPosterScrollsWithoutOpeningIt)
{
    // Rows long enough to scroll: eight sections of twelve titles.
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, longSectionsReply(8, 12)});
    ASSERT_TRUE(launchHome());
    ui::NavigationController *navigation = home->navigationController();
    struct Drag {
        const char *name;
        QPoint by;
    };
    // Each drag moves 60 px: first along the strip, then down the home.
    const Drag drags[] = {{"along its strip", QPoint(-60, 0)}, {"down the home", QPoint(0, -60)}};
    for (const Drag &drag : drags) {
        SCOPED_TRACE(drag.name);
        const auto posters = postersOnScreen();
        ASSERT_FALSE(posters.isEmpty());
        MovieCollectionViewCell *cell = posters.first();
        const QPoint start = cell->rect().center();
        const QPoint startOnScreen = cell->mapToGlobal(start);
        // Press, move in steps as a mouse does, release with the poster still under the pointer.
        QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, start);
        // The move goes in six steps of drag.by × step / 6; for (-60, 0) these are -10, -20, and
        // so on to -60.
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(cell, start + drag.by * step / 6);
        // The release is at the press point in the cell's own coordinates, so the poster is under
        // the pointer both times.
        QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, start);
        tester.advance(1.0);
        // A changed position on screen shows that the drag scrolled something.
        EXPECT_NE(cell->mapToGlobal(start), startOnScreen) << "the drag did not scroll";
        EXPECT_EQ(navigation->viewControllers().size(), 1) << "a drag opened a title";
    }
    // A press and release in place still opens the title.
    MovieCollectionViewCell *cell = postersOnScreen().first();
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
    tester.advance(1.0);
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(HomeScreenTest, SliderDragMovesTheIndicatorAndTheSideMenuHidesTheTabBar)
{
    ASSERT_TRUE(launchHome());
    HomeTableViewHeader *header = home->homeTableViewHeader();
    // The fixture's slider has two entries, so the page control has two pages.
    EXPECT_EQ(header->homePageControl()->numberOfPages(), 2);
    // The pager's signal is emitted directly, as if a drag ended on page 1.
    emit header->homePagerView()->willEndDragging(1);
    EXPECT_EQ(header->homePageControl()->currentPage(), 1);

    MainTabbarController *tabs = mainTabBarController();
    ASSERT_FALSE(tabs->isTabBarHidden());
    ASSERT_TRUE(tester.tap(QStringLiteral("humburgerButton")));
    tester.advance(1.0);
    EXPECT_TRUE(tabs->isTabBarHidden());
    auto *container = qobject_cast<ui::SideMenuContainer *>(home->parentViewController());
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->isMenuRevealed());
    // The menu is 80 % of the view's width, truncated: a 390 px view gives 312.
    EXPECT_EQ(container->menuWidth(), int(home->view()->width() * 0.8));
    container->hideMenu(true);
    tester.advance(1.0);
    EXPECT_FALSE(tabs->isTabBarHidden());
}

} // namespace

namespace {

TEST_F(HomeScreenTest, GridShowsAFailedFirstPageWithTryAgainAndAFailedNextPageAsAnAlert)
{
    // failing-- > 0 compares before it decrements: with 1, the next request fails and later ones
    // succeed. Setting it to 1 again arms exactly one more failure. Each good page holds one title
    // whose id is the page number.
    int failing = 1; // the next request that fails
    api.on("/new_system/api/v1/homeView/*", [&](const ScriptedService::Request &r) {
        if (failing-- > 0)
            return ScriptedService::Reply{500, "{}"};
        const int page = r.query.queryItemValue("page").toInt();
        return ScriptedService::Reply{200, QStringLiteral(R"({"next_page_url":"more","data":[{"id":%1}]})").arg(page).toUtf8()};
    });
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(tester.tap(QStringLiteral("seeAll0")));
    tester.advance(1.0);
    auto *grid = qobject_cast<Tag_Category_ViewController *>(home->navigationController()->topViewController());
    ASSERT_TRUE(grid);
    tester.advance(ParentViewController::kLoadGateDelay);
    ASSERT_TRUE(waitUntil([&] {
        QWidget *label = IllustrationManager::shared().label();
        // The illustration's label must belong to the grid's view, not the home's.
        return label && label->parentWidget() == grid->view();
    }));
    EXPECT_EQ(IllustrationManager::shared().label()->text(), "Error with fetching data");

    ASSERT_TRUE(tester.tap(QStringLiteral("illustrationTryAgainButton")));
    tester.advance(ParentViewController::kLoadGateDelay);
    ASSERT_TRUE(waitUntil([&] { return grid->tag_Category_CollectionView()->numberOfItems(0) == 1; }));
    // Try Again asks for page 1 again.
    EXPECT_EQ(api.requests().last().query.queryItemValue("page"), "1");

    failing = 1;
    // The count is taken before the scroll, so exactly one more request proves that the failed
    // page was not retried on its own.
    const qsizetype served = api.requests().size();
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("tag_Category_CollectionView")));
    // The alert follows the server's answer with no delay of its own. The clock stays still while
    // the page is on its way: moving it would run out the transfer's time-out, and that alert
    // would stand in for the scripted failure, which the next page would then receive.
    ASSERT_TRUE(waitUntil([&] { return !alerts().isEmpty(); }));
    EXPECT_EQ(api.requests().size(), served + 1);
    EXPECT_EQ(alerts().first()->title(), "Error");
    EXPECT_EQ(alerts().first()->message(), "Error with fetching data");
    // Index 0 closes the alert.
    tapAlertButton(alerts().first(), 0);
    // The failed page is asked again on the next scroll to the end.
    ASSERT_TRUE(tester.scrollToEnd(QStringLiteral("tag_Category_CollectionView")));
    ASSERT_TRUE(waitUntil([&] { return grid->tag_Category_CollectionView()->numberOfItems(0) == 2; }));
    // The next scroll to the end asks for page 2 again, and it succeeds.
    EXPECT_EQ(api.requests().last().query.queryItemValue("page"), "2");
}

} // namespace

namespace {

TEST_F(HomeScreenTest, LiveTvRowOpensTheLiveTvScreen)
{
    ASSERT_TRUE(launchHome());
    QWidget *row = home->homeTableView()->cellForRow({1, 0});
    ASSERT_TRUE(qobject_cast<HomeOptionsTVTableViewCell *>(row));
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, row->rect().center());
    tester.advance(1.0);
    ui::ViewController *top = home->navigationController()->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->objectName(), "MainTVViewController");
}

} // namespace

namespace {

/// A poster address of the case: other schemes, a local picture of the viewer's, an SVG sent as a
/// poster and a redirect to a local file; `%1` stands for the service, `%2` for the local picture.
class HomePosterAddressTest : public HomeScreenFixture, public ::testing::WithParamInterface<const char *> {};

std::string posterCaseName(const ::testing::TestParamInfo<const char *> &info)
{
    // The names follow the order of the values in INSTANTIATE_TEST_SUITE_P, ten each. Two
    // addresses use the service's own scheme, so names taken from schemes would collide.
    static const char *const names[] = {"fdclose", "fd", "file", "qrc", "data", "smb", "edl", "av", "svg", "redirectToFile"};
    return names[info.index];
}

TEST_P(HomePosterAddressTest, APosterOfAnotherSchemeOrFormatKeepsItsPlaceholder)
{
    QTemporaryDir local;
    const QString mine = local.filePath(QStringLiteral("mine.png"));
    QImage picture(30, 45, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(mine, "PNG"));
    // The same picture is also encoded into memory and served as /good.png, the poster that must
    // load.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    const QString mineUrl = QUrl::fromLocalFile(mine).toString();
    api.on("/good.png", ScriptedService::Reply{.status = 200, .body = png, .contentType = "image/png"});
    // /poster.jpg is SVG text sent as image/jpeg, pointing at the local picture.
    api.on("/poster.jpg", ScriptedService::Reply{
        .status = 200,
        .body = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                               "width='30' height='45'><image xlink:href='%1' width='30' height='45'/></svg>").arg(mineUrl).toUtf8(),
        .contentType = "image/jpeg"});
    // /moved.jpg answers 302 with a Location that names the local file.
    api.on("/moved.jpg", ScriptedService::Reply{.status = 302, .body = "", .contentType = "text/plain",
                                                .headers = {{"Location", mineUrl.toUtf8()}}});
    const QString base = api.baseUrl();
    const QString poster = QString::fromLatin1(GetParam()).replace("%1", base).replace("%2", mine);
    // One section: title 100 carries the case's poster, and title 101 the service's good.png.
    api.on("/new_system/api/v1/home",
           ScriptedService::Reply{200, QStringLiteral(R"([{"title":"S0","style":"poster","category":0,"tag":"tag0",
               "data":{"current_page":1,"data":[{"id":100,"poster":"%1","isFav":0},{"id":101,"poster":"%2good.png","isFav":0}]}}])")
                                            .arg(poster, base).toUtf8()});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    MovieCollectionViewCell *hostile = posterCell(0, 0);
    MovieCollectionViewCell *good = posterCell(0, 1);
    ASSERT_TRUE(hostile && good);
    // The service's own picture arrives, and no load is left in flight or decoding.
    ASSERT_TRUE(waitUntil([&] {
        return !good->posterImageView()->image().isNull() && ui::RemoteImageLoader::shared().downloadsInFlight() == 0;
    })) << api.paths().join(",").toStdString();
    // The case's poster keeps its empty placeholder.
    EXPECT_TRUE(hostile->posterImageView()->image().isNull()) << poster.toStdString();
    EXPECT_TRUE(isFilled());
}

INSTANTIATE_TEST_SUITE_P(Addresses, HomePosterAddressTest,
                         ::testing::Values("fdclose://4294967299", "fd://3", "file://%2", "qrc:/images/logo.png",
                                           "data:image/png;base64,iVBORw0KGgo=", "smb://server/share/poster.png",
                                           "edl://%2,0,2", "av://lavfi/testsrc", "%1poster.jpg", "%1moved.jpg"),
                         posterCaseName);

} // namespace
