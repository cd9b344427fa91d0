/*
 * Builds one phone-sized page holding a sample of each styled shell widget, shows an illustration
 * over its lower part, and screenshots it once per language parameter. Each run sets up the device
 * scope and the layout direction for the language before the page is built. It then checks that
 * the screenshot file loads as an image and that the title found by name sits at the leading edge.
 * Last, it puts the direction back to English and runs pending deletions, so the next parameter
 * does not start with this page's leftovers.
 */
#include "shell/theme/DeviceScope.h"

#include "platform/ui/rtl/LayoutDirection.h"
#include "shell/helpers/IllustrationManager.h"
#include "shell/helpers/LottieManager.h"
#include "shell/helpers/ScreenHelpers.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"
#include "shell/widgets/LumoDoruduView.h"
#include "support/ui/ScreenTester.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

using lumo::AppColor;

/// Every styled widget on one phone-sized page, for reviewing the look in each language.
class Gallery : public QWidget {
public:
    Gallery()
    {
        // The width of 390 is what the mirrored check depends on: QRect::right() is left + width -
        // 1, so a title flush with the right side of a page-wide parent reports 0 + 390 - 1 = 389.
        resize(390, 844);
        // Without auto-fill the palette's Window colour would not be painted, and the screenshot
        // would show the default window colour instead of the app background.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, lumo::appColor(AppColor::background));
        setPalette(p);
        // Looked up through localization so the button's text follows the language under test,
        // while the header title below stays a literal.
        const QString seeAll = lumo::Localization::shared().text("See All");

        auto *header = new lumo::HeaderSectionTableView(QRect(0, 10, 390, 40), this);
        header->titleLabel()->setText(QStringLiteral("Trending"));
        header->seeAllButton()->setText(seeAll);

        // The card's children below are placed in the card's own coordinates, so their rectangles
        // start at x 0 inside it.
        auto *card = new lumo::LumoDoruduView(AppColor::primary, false, QRect(10, 60, 370, 120), 12, 1, this);
        auto *title = new lumo::LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Season 1 - Episode 3"),
                                                    Qt::AlignLeading, std::nullopt, QRect(0, 8, 370, 30), 18, card);
        // The object name lets a test reach this label with findChild.
        title->setObjectName(QStringLiteral("galleryTitle"));
        auto *padded = new lumo::LumoDoruduLabel(AppColor::white, QStringLiteral("Padded label, padding 10"),
                                                 Qt::AlignLeading, std::nullopt, QRect(0, 40, 370, 40), 14, 0.8, card);
        // Padding is set after construction, so it applies to a label that already has its frame.
        padded->setPadding(10);
        auto *progress = new lumo::LumoProgressView(card);
        progress->setGeometry(12, 88, 200, 24);

        // No pointer is kept: the page is the parent, so Qt deletes the button with the page.
        new lumo::LumoDoruduButton(QStringLiteral("Play"), AppColor::white, AppColor::orange, true, false, false,
                                   QRect(10, 190, 120, 40), 16, 8, 5, this);
        auto *back = new lumo::LumoDoruduButtonWithIcon(AppColor::white, AppColor::primaryLighter,
                                                        QStringLiteral("back"), true, false, QRect(140, 190, 40, 40), 20,
                                                        this);
        back->setObjectName(QStringLiteral("galleryBack"));
        new lumo::LumoDoruduButtonWithIcon(AppColor::orange, AppColor::clear, QStringLiteral("plus10"), true, false,
                                           QRect(190, 190, 40, 40), 0, this);

        auto *field = new lumo::LumoDoruduTextField(QStringLiteral("Phone number"), AppColor::white,
                                                    AppColor::primaryLighter, QStringLiteral("menu"),
                                                    lumo::ReturnKeyType::next, 8, 40, this);
        field->setGeometry(10, 240, 370, 44);
        auto *text = new lumo::LumoDoruduTextView(QStringLiteral("Write your request"), AppColor::white,
                                                  AppColor::primaryLighter, 8, this);
        text->setGeometry(10, 294, 370, 80);

        auto *pager = new lumo::HeaderPagerButtons(QRect(10, 384, 370, 40), this);
        auto *pagerButton = new QWidget(pager);
        pagerButton->setGeometry(0, 0, 185, 40);
        // The separator is added to a plain child of the pager, so it is drawn at that child's
        // trailing edge and follows the layout direction.
        lumo::addTrailingSeparator(pagerButton);

        new lumo::UnableWriteCommentView(QRect(10, 434, 370, 50), this);

        // Covers y 420 to 844, so it overlaps the pager and the comment view above its lower edge.
        // Being the last child created, it stacks above them, and the illustration shown in it
        // draws over them.
        emptyArea = new QWidget(this);
        emptyArea->setGeometry(0, 420, 390, 424);
    }

    // Public so the test body can hand it to IllustrationManager for show and hide.
    QWidget *emptyArea;
};

// The parameter is a language code, used for the direction, the device scope and the screenshot
// name.
class WidgetGallery : public ::testing::TestWithParam<const char *> {};

TEST_P(WidgetGallery, ScreenshotInEachLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    // Lives for the whole test body, so it outlasts the inner block where the page is destroyed.
    lumo::test::DeviceScope scope(language);
    // Applied before the page is built so every widget is laid out in this direction from the
    // start.
    lumo::ui::applyLanguageDirection(language);
    {
        // Kept in an inner block so the page is destroyed before the direction is reset and
        // deletions are flushed.
        Gallery gallery;
        lumo::test::ScreenTester tester(&gallery);
        gallery.show();
        lumo::IllustrationManager::shared().show(lumo::Localization::shared().text("No internet connection"),
                                                 gallery.emptyArea);
        // The language goes into the file name, so each parameter writes its own screenshot.
        const QString path = tester.screenshot(QStringLiteral("shell-widgets-%1").arg(language));
        // ASSERT stops the test here, so QImage is never built from an empty path.
        ASSERT_FALSE(path.isEmpty());
        EXPECT_FALSE(QImage(path).isNull());

        // Mirrored languages put the title on the right and turn nothing by themselves.
        auto *title = gallery.findChild<QWidget *>(QStringLiteral("sectionTitleLabel"));
        // Of the parameters, only "en" is expected at the left; every other code is checked for
        // the right edge at 389.
        if (language == QLatin1String("en"))
            EXPECT_EQ(title->x(), 0);
        else
            EXPECT_EQ(title->geometry().right(), 389);
        // Hidden while the area still exists, before the page leaves scope.
        lumo::IllustrationManager::shared().hide(gallery.emptyArea);
    }
    // Resets the direction so later tests in the same binary start left-to-right.
    lumo::ui::applyLanguageDirection(QStringLiteral("en"));
    lumo::test::ScreenTester::flushDeletes();
}

// The name generator makes the parameter itself the test name suffix, e.g.
// Languages/WidgetGallery.ScreenshotInEachLanguage/ar.
INSTANTIATE_TEST_SUITE_P(Languages, WidgetGallery, ::testing::Values("en", "ar"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
