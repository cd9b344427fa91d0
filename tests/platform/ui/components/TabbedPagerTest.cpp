#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/TabbedPager.h"
#include "platform/ui/core/Window.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

using namespace lumo::ui;

namespace {

class Page : public ViewController {
public:
    Page(QStringList *log, const QString &title) : m_log(log) { setTitle(title); }

protected:
    void viewWillAppear(bool) override { m_log->append(title() + ":willAppear"); }
    void viewDidAppear(bool) override { m_log->append(title() + ":didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(title() + ":willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(title() + ":didDisappear"); }

private:
    QStringList *m_log;
};

class TabbedPagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pager = new TabbedPager;
        pager->setPages({new Page(&log, QStringLiteral("Downloading")), new Page(&log, QStringLiteral("Downloaded")),
            new Page(&log, QStringLiteral("Movies"))});
        window.setRootViewController(pager);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    lumo::ManualScheduler clock;
    QStringList log;
    Window window;
    TabbedPager *pager = nullptr;
};

} // namespace

TEST_F(TabbedPagerTest, ButtonsCarryThePageTitlesAndATapSnapsToItsPage)
{
    ASSERT_NE(pager->button(2), nullptr);
    EXPECT_EQ(pager->button(0)->text(), QStringLiteral("Downloading"));
    EXPECT_EQ(pager->button(2)->text(), QStringLiteral("Movies"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("Downloading:willAppear"), QStringLiteral("Downloading:didAppear")}));
    log.clear();

    std::vector<int> changes;
    QObject::connect(pager, &TabbedPager::currentIndexChanged, [&](int i) { changes.push_back(i); });
    QTest::mouseClick(pager->button(1), Qt::LeftButton);
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(log, (QStringList{QStringLiteral("Downloading:willDisappear"), QStringLiteral("Downloaded:willAppear"),
                       QStringLiteral("Downloading:didDisappear"), QStringLiteral("Downloaded:didAppear")}));
    EXPECT_TRUE(pager->pages()[1]->view()->isVisible());
    EXPECT_FALSE(pager->pages()[0]->view()->isVisible());
    // The page sits under the bar and fills the rest.
    EXPECT_EQ(pager->pages()[1]->view()->geometry(),
        QRect(0, pager->barSettings().height, window.width(), window.height() - pager->barSettings().height));

    QTest::mouseClick(pager->button(1), Qt::LeftButton); // the current page again: nothing
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TabbedPagerTest, SettingsShapeTheBarAndItsButtons)
{
    pager->barSettings().intrinsicButtonWidths = true;
    pager->barSettings().showsIndicator = false;
    pager->barSettings().height = 50;
    PagerButtonSettings fixed = pager->buttonSettings();
    fixed.fixedWidth = 120;
    fixed.fixedHeight = 40;
    fixed.selectedTintColor = QColor(0xf5, 0xa6, 0x23);
    pager->setButtonSettings(0, fixed);
    pager->reloadBar();

    EXPECT_EQ(pager->buttonBar()->height(), 50);
    EXPECT_EQ(pager->button(0)->size(), QSize(120, 40));
    EXPECT_TRUE(pager->button(0)->styleSheet().contains(QStringLiteral("#fff5a623")));
    // Intrinsic widths: the buttons do not stretch over the whole bar.
    EXPECT_LT(pager->button(2)->geometry().right(), window.width() - 20);
    auto *indicator = pager->buttonBar()->findChild<QWidget *>(QStringLiteral("pagerIndicator"));
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isVisible());
}

TEST_F(TabbedPagerTest, IndicatorSitsUnderTheCurrentButton)
{
    auto *indicator = pager->buttonBar()->findChild<QWidget *>(QStringLiteral("pagerIndicator"));
    ASSERT_NE(indicator, nullptr);
    pager->moveToPage(2);
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->x(), pager->button(2)->x());
    EXPECT_EQ(indicator->width(), pager->button(2)->width());
}

TEST_F(TabbedPagerTest, ReplacingThePagesDeletesTheOldOnes)
{
    QPointer<ViewController> old = pager->pages()[0];
    pager->setPages({new Page(&log, QStringLiteral("Requests")), new Page(&log, QStringLiteral("My requests"))});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(pager->currentIndex(), 0);
    EXPECT_EQ(pager->button(1)->text(), QStringLiteral("My requests"));
    EXPECT_EQ(pager->button(2), nullptr);
}
