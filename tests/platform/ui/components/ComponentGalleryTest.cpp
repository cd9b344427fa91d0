#include "support/ui/ScreenTester.h"

#include "platform/ui/assets/Assets.h"
#include "platform/ui/components/Alert.h"
#include "platform/ui/components/AnimationView.h"
#include "platform/ui/components/NotificationBanner.h"
#include "platform/ui/components/PageIndicator.h"
#include "platform/ui/components/ProgressOverlay.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace lumo::ui;

namespace {

/// The shared components together on one phone-sized window, for review in both directions.
class ComponentGalleryTest : public ::testing::TestWithParam<const char *> {
protected:
    void TearDown() override
    {
        BannerQueue::defaultQueue().removeAll();
        applyInterfaceLanguage(QStringLiteral("en"));
    }
};

} // namespace

TEST_P(ComponentGalleryTest, RendersAndMirrorsInTheLanguage)
{
    const QString language = QString::fromLatin1(GetParam());
    ASSERT_TRUE(applyInterfaceLanguage(language));
    registerFontNames();

    QWidget window;
    window.resize(390, 844);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("MyBackgroundColor")).value_or(Qt::white));
    window.setPalette(palette);
    lumo::test::ScreenTester tester(&window);

    auto *loading = new AnimationView(&window);
    loading->setGeometry(95, 120, 200, 200);
    loading->setAnimation(QStringLiteral("Loading"));
    loading->setCurrentFrame(10);
    auto *text = new QLabel(localizedText(QStringLiteral("Please wait while fetching data...")), &window);
    text->setGeometry(20, 320, 350, 30);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(namedColor(QStringLiteral("MyWhiteColor")).value_or(Qt::white).name()));
    text->setFont(namedFont(language == QLatin1String("ar") ? QStringLiteral("DINNextLTArabic-Regular")
                                                            : QStringLiteral("ProximaNova-Semibold"), 14));
    auto *dots = new PageIndicator(&window);
    dots->setGeometry(95, 370, 200, 20);
    dots->setNumberOfPages(5);
    dots->setCurrentPage(1);
    dots->setCurrentDotColor(namedColor(QStringLiteral("MyOrangeColor")).value_or(Qt::white));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *banner = new NotificationBanner(localizedText(QStringLiteral("Success")), QStringLiteral("The Matrix"),
        NotificationBanner::Style::Success);
    banner->setBannerHeight(120);
    banner->show(&window, NotificationBanner::Position::Bottom);

    QPointer<Alert> alert = new Alert(localizedText(QStringLiteral("Login")),
        localizedText(QStringLiteral("You need login to use this feature")));
    alert->addAction({localizedText(QStringLiteral("OK")), AlertAction::Style::Default, {}});
    alert->addAction({localizedText(QStringLiteral("Cancel")), AlertAction::Style::Cancel, {}});
    alert->present(&window);
    tester.advance(1);

    // The cancel action leads: on the left in English, on the right in Arabic and Kurdish.
    const int ok = alert->button(0)->mapTo(&window, QPoint()).x();
    const int cancel = alert->button(1)->mapTo(&window, QPoint()).x();
    if (isRightToLeftLanguage(language))
        EXPECT_GT(cancel, ok);
    else
        EXPECT_LT(cancel, ok);
    EXPECT_EQ(dots->dotCentre(0).x() > dots->dotCentre(1).x(), isRightToLeftLanguage(language));

    const QString path = tester.screenshot(QStringLiteral("components_") + language);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_GT(QFileInfo(path).size(), 1000);

    alert->dismiss(false);
    ProgressOverlay overlay;
    overlay.setIndicator(ProgressOverlay::Indicator::Error);
    overlay.setText(localizedText(QStringLiteral("Error")));
    overlay.setDetailText(QStringLiteral("Server error"));
    overlay.showIn(&window, false);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("overlay_") + language).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ComponentGalleryTest, ::testing::Values("en", "ar", "ku"),
    [](const auto &info) { return std::string(info.param); });
