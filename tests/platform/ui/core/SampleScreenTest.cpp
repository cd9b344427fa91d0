#include "platform/ui/core/NavigationBar.h"
#include "platform/ui/core/NavigationController.h"
#include "platform/ui/core/TabBar.h"
#include "platform/ui/core/TabBarController.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/lists/TableView.h"
#include "support/ui/ScreenTester.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace lumo::ui;

namespace {

struct SampleTexts {
    QString title;
    QString search;
    QStringList rows;
};

class SampleCell : public TableViewCell {
public:
    SampleCell()
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 4, 16, 4);
        swatch = new QLabel(this);
        swatch->setFixedSize(36, 36);
        text = new QLabel(this);
        row->addWidget(swatch);
        row->addWidget(text, 1);
    }
    void prepareForReuse() override
    {
        TableViewCell::prepareForReuse();
        text->clear();
    }
    QLabel *swatch;
    QLabel *text;
};

/// A small list screen: a search field above a table, as the catalogue screens are built.
class SampleScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit SampleScreen(SampleTexts texts) : m_texts(std::move(texts)) { setTitle(m_texts.title); }

    int numberOfRows(TableView *, int) override { return 200; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell = static_cast<SampleCell *>(table->dequeueReusableCell("SAMPLE_CELL_ID", path));
        cell->text->setText(m_texts.rows[path.row % m_texts.rows.size()] + QLatin1Char(' ') + QString::number(path.row + 1));
        cell->swatch->setStyleSheet(QStringLiteral("background: %1;")
                                        .arg(QColor::fromHsv((path.row * 37) % 360, 160, 220).name()));
        return cell;
    }
    int heightForRow(TableView *, const IndexPath &) override { return 52; }
    void didSelectRow(TableView *, const IndexPath &path) override { lastSelected = path.row; }

    QLineEdit *search = nullptr;
    TableView *table = nullptr;
    int lastSelected = -1;

protected:
    QWidget *loadView() override
    {
        auto *root = new QWidget;
        auto *column = new QVBoxLayout(root);
        column->setContentsMargins(0, NavigationBar::kHeight + 8, 0, 0); // below the floating bar
        search = new QLineEdit(root);
        search->setObjectName("searchField");
        search->setPlaceholderText(m_texts.search);
        column->addWidget(search);
        table = new TableView(root);
        table->registerCell<SampleCell>("SAMPLE_CELL_ID");
        table->setContentInset({0, 0, 0, TabBar::kHeight});
        column->addWidget(table, 1);
        return root;
    }
    void viewDidLoad() override
    {
        table->setDataSource(this);
        table->setDelegate(this);
    }

private:
    SampleTexts m_texts;
};

struct Built {
    std::unique_ptr<Window> window;
    TabBarController *tabs;
    SampleScreen *screen;
};

Built buildSample(const SampleTexts &texts)
{
    Built b{std::make_unique<Window>(), new TabBarController, new SampleScreen(texts)};
    QList<ViewController *> tabs;
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaPlay, QStyle::SP_DirHomeIcon, QStyle::SP_ComputerIcon,
                                            QStyle::SP_ArrowDown, QStyle::SP_FileIcon};
    for (int i = 0; i < 5; ++i) {
        ViewController *vc = i == 0 ? static_cast<ViewController *>(new NavigationController(b.screen)) : new ViewController;
        const QIcon icon = b.window->style()->standardIcon(icons[i]);
        vc->setTabBarItem({QString(), icon, icon, QStringLiteral("tab%1").arg(i)});
        tabs.append(vc);
    }
    b.tabs->setViewControllers(tabs);
    b.window->setRootViewController(b.tabs);
    b.window->show();
    return b;
}

class SampleScreenTest : public ::testing::Test {
protected:
    void TearDown() override { QApplication::setLayoutDirection(Qt::LeftToRight); }
    lumo::test::ScreenTester tester;
};

TEST_F(SampleScreenTest, EnglishScreenshotWithTypingAndSelection)
{
    Built b = buildSample({"Home", "Search", {"Episode", "Trailer", "Season"}});
    tester.setRoot(b.window.get());
    EXPECT_TRUE(tester.type("searchField", "dune"));
    EXPECT_EQ(b.screen->search->text(), "dune");

    ReusableCell *third = b.screen->table->cellForRow({0, 2});
    ASSERT_NE(third, nullptr);
    third->setObjectName("thirdRow");
    EXPECT_TRUE(tester.tap("thirdRow"));
    EXPECT_EQ(b.screen->lastSelected, 2);

    const QString path = tester.screenshot("sample_screen_en");
    ASSERT_FALSE(path.isEmpty());
    const QImage shot(path);
    EXPECT_EQ(shot.size(), QSize(390, 844) * b.window->devicePixelRatio());
}

TEST_F(SampleScreenTest, ArabicScreenshotIsMirrored)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    Built b = buildSample({QStringLiteral("الرئيسية"), QStringLiteral("بحث"),
                           {QStringLiteral("حلقة"), QStringLiteral("إعلان"), QStringLiteral("موسم")}});
    tester.setRoot(b.window.get());
    TabBar *bar = b.tabs->tabBar();
    EXPECT_GT(bar->button(0)->x(), bar->button(4)->x()) << "the first tab sits at the right";
    SampleCell *cell = static_cast<SampleCell *>(b.screen->table->cellForRow({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_GT(cell->swatch->x(), cell->text->x()) << "row contents read from the right";
    const QString path = tester.screenshot("sample_screen_ar");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_FALSE(QImage(path).isNull());
}

} // namespace
