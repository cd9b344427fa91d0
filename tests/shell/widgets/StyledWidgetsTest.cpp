/*
 * Checks the layout and styling rules of the app's custom widgets: padding, line spacing, colours
 * with alpha, insets, icon scaling, placeholder placement, progress bar insets, section headers
 * and the shared no-data label. Most tests use the StyledWidgets fixture. Its DeviceScope puts the
 * interface in English on a phone with its own defaults and restores that state when the test
 * ends, so a test can switch to the tablet idiom without affecting later tests. The expected
 * rectangles are worked out from the widget sizes each test gives, so changing a size means
 * recomputing them.
 */
#include "shell/theme/DeviceScope.h"

#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"
#include "shell/widgets/LumoDoruduView.h"
#include "support/ui/ScreenTester.h"

#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace {

using lumo::AppColor;

class StyledWidgets : public ::testing::Test {
protected:
    // Built before each test body and destroyed after it, which undoes any idiom change made by
    // the tablet tests.
    lumo::test::DeviceScope scope;
};

TEST_F(StyledWidgets, LabelPaddingGrowsIntrinsicSizeOnEverySide)
{
    // Uses a short and a long text, so the padding is checked as a fixed addition rather than a
    // proportion of the text.
    for (const char *text : {"Hi", "Provider information"}) {
        lumo::LumoDoruduLabel plain(AppColor::white, QString::fromLatin1(text), Qt::AlignLeading, std::nullopt,
                                    QRect(), 16, 1);
        lumo::LumoDoruduLabel padded(AppColor::white, QString::fromLatin1(text), Qt::AlignLeading, std::nullopt,
                                     QRect(), 16, 1);
        padded.setPadding(10);
        // Padding of 10 on each of the four sides adds 20 to the width and 20 to the height.
        EXPECT_EQ(padded.sizeHint(), plain.sizeHint() + QSize(20, 20)) << text;
    }
}

TEST_F(StyledWidgets, LineSpacingWidensTheGapsOfTheTextTheLabelHolds)
{
    auto label = [](const QString &text) {
        auto made = std::make_unique<lumo::LumoDoruduLabel>(AppColor::white, text, Qt::AlignLeading, std::nullopt,
                                                            QRect(), 12, 1);
        made->setWordWrap(false);
        return made;
    };
    const QString twoLines = QStringLiteral("New on Lumo\nWatch <it> now");
    const auto plain = label(twoLines);
    const auto spaced = label(twoLines);
    lumo::setLineSpacing(spaced.get(), 8);
    // Two lines have one gap between them, so a spacing of 8 must add at least 8 to the height,
    // while the width stays within 2 of the plain label's.
    EXPECT_GE(spaced->sizeHint().height(), plain->sizeHint().height() + 8);
    EXPECT_NEAR(spaced->sizeHint().width(), plain->sizeHint().width(), 2) << "same font, same words";
    QTextDocument shown;
    // The spaced label's text is read back as HTML. The "<it>" in the source must come back as
    // text, which shows the spacing step escapes it.
    shown.setHtml(spaced->text());
    EXPECT_EQ(shown.toPlainText(), twoLines) << "markup characters of plain text stay text";

    // Without text there is nothing to space: the label stays as it was, and so does text set later.
    const auto empty = label(QString());
    lumo::setLineSpacing(empty.get(), 8);
    EXPECT_TRUE(empty->text().isEmpty());
    empty->setText(twoLines);
    // Text set after the call gets no extra spacing, so the size matches the plain label's.
    EXPECT_EQ(empty->sizeHint(), plain->sizeHint());
}

TEST_F(StyledWidgets, LabelTextColourCarriesAlpha)
{
    lumo::LumoDoruduLabel label(AppColor::orange, QStringLiteral("x"), Qt::AlignCenter, std::nullopt, QRect(), 14, 0.4);
    const QColor color = label.palette().color(QPalette::WindowText);
    EXPECT_EQ(color.rgb(), lumo::appColor(AppColor::orange).rgb());
    // The colour keeps orange's RGB, and its alpha comes from the 0.4 passed to the constructor.
    EXPECT_NEAR(color.alphaF(), 0.4, 0.01);
    EXPECT_TRUE(label.wordWrap());
}

TEST_F(StyledWidgets, ButtonInsetsCompactOrAllRound)
{
    auto make = [](bool compact) {
        return std::make_unique<lumo::LumoDoruduButton>(QStringLiteral("See All"), AppColor::orange, AppColor::clear,
                                                        true, false, compact, QRect(), 14, 0, 5);
    };
    const auto compact = make(true);
    const auto regular = make(false);
    // (left, top, right, bottom): the phone's (top 0, left 5, bottom 3, right 5).
    EXPECT_EQ(compact->contentInsets(), QMargins(5, 0, 5, 3));
    EXPECT_EQ(regular->contentInsets(), QMargins(5, 5, 5, 5));
    // Compact insets add 0 + 3 = 3 vertically and regular ones add 5 + 5 = 10, so the regular
    // button is 7 taller and equally wide.
    EXPECT_EQ(regular->sizeHint() - compact->sizeHint(), QSize(0, 7));
}

TEST_F(StyledWidgets, ButtonHiddenFlagAndFrameAreApplied)
{
    lumo::LumoDoruduButton button(QStringLiteral("Go"), AppColor::white, AppColor::orange, true, true, false,
                                  QRect(3, 4, 100, 30), 16, 8, 5);
    // The fifth argument, true here, leaves the button hidden, and the given rect becomes its
    // geometry.
    EXPECT_TRUE(button.isHidden());
    EXPECT_EQ(button.geometry(), QRect(3, 4, 100, 30));
    EXPECT_EQ(button.backgroundColor(), lumo::appColor(AppColor::orange));
}

TEST_F(StyledWidgets, IconButtonGrowsItsImageOnTablet)
{
    auto make = [] {
        return std::make_unique<lumo::LumoDoruduButtonWithIcon>(AppColor::white, AppColor::clear, QStringLiteral("menu"),
                                                                true, false, QRect(0, 0, 40, 40), 0);
    };
    EXPECT_EQ(make()->imageScale(), 1.0);
    // The idiom is read when each button is built. The first button therefore keeps scale 1.0, and
    // only the button made after this line is a tablet button.
    lumo::DeviceInfo::current().setUserInterfaceIdiom(lumo::InterfaceIdiom::pad);
    const auto tablet = make();
    EXPECT_EQ(tablet->imageScale(), 1.2);
    EXPECT_EQ(tablet->geometry().size(), QSize(40, 40)) << "the button's layout does not change";

    lumo::LumoDoruduButtonWithIcon missing(AppColor::white, AppColor::clear, QStringLiteral("noSuchImage"), true, false,
                                           QRect(0, 0, 40, 40), 0);
    // An unknown image name gives a null icon and a null rendering instead of failing.
    EXPECT_TRUE(missing.icon().isNull());
    EXPECT_TRUE(missing.renderedImage(QSize(40, 40)).isNull());
}

TEST_F(StyledWidgets, TextFieldLeftIconOnlyWithAnIconName)
{
    lumo::LumoDoruduTextField plain(std::nullopt, AppColor::white, AppColor::primary, std::nullopt,
                                    lumo::ReturnKeyType::done, 8, 40);
    // Without an icon name no left view is made, but the container width of 40 is still kept.
    EXPECT_EQ(plain.leftView(), nullptr);
    EXPECT_EQ(plain.containerWidth(), 40);
    EXPECT_TRUE(plain.placeholderText().isEmpty());

    lumo::LumoDoruduTextField withIcon(QStringLiteral("Phone number"), AppColor::white, AppColor::primary,
                                       QStringLiteral("menu"), lumo::ReturnKeyType::next, 8, 40);
    withIcon.resize(300, 50);
    ASSERT_NE(withIcon.leftView(), nullptr);
    EXPECT_EQ(withIcon.leftView()->size(), QSize(40, 40));
    auto *icon = withIcon.findChild<QWidget *>(QStringLiteral("textFieldIcon"));
    ASSERT_NE(icon, nullptr);
    // The 20 by 20 icon sits in the 40 by 40 left view at x 5 and y 10. The y value centres it
    // vertically: (40 - 20) / 2 = 10.
    EXPECT_EQ(icon->geometry(), QRect(5, 10, 20, 20));
    EXPECT_EQ(withIcon.placeholderText(), QStringLiteral("Phone number"));
    EXPECT_EQ(withIcon.textMargins().left(), 40) << "typed text starts after the icon";
}

TEST_F(StyledWidgets, TextViewPlaceholderSitsAtTheTopLeadingCorner)
{
    lumo::LumoDoruduTextView view(QStringLiteral("Write a comment"), AppColor::white, AppColor::primary, 8);
    view.resize(300, 120);
    view.show();
    auto *placeholder = view.placeholderLabel();
    EXPECT_EQ(placeholder->text(), QStringLiteral("Write a comment"));
    EXPECT_EQ(placeholder->geometry().topLeft(), QPoint(0, 4));
    EXPECT_EQ(placeholder->height(), 25);
    EXPECT_TRUE(placeholder->isVisible());
    // The placeholder is the screen's to hide; typing does not hide it by itself.
    view.setPlainText(QStringLiteral("a"));
    EXPECT_TRUE(placeholder->isVisible());
}

TEST_F(StyledWidgets, ViewAndImageViewTakeTheirColours)
{
    lumo::LumoDoruduView card(AppColor::primary, true, QRect(0, 0, 10, 10), 12, 0.5);
    EXPECT_TRUE(card.isHidden());
    // The background keeps primary's RGB and takes 0.5 as its alpha; the true argument hides the
    // view.
    EXPECT_EQ(card.backgroundColor().rgb(), lumo::appColor(AppColor::primary).rgb());
    EXPECT_NEAR(card.backgroundColor().alphaF(), 0.5, 0.01);

    lumo::LumoDoruduImageView image(AppColor::clear, QImage(), QRect(0, 0, 120, 180), 8);
    EXPECT_TRUE(image.image().isNull());
    EXPECT_EQ(image.geometry(), QRect(0, 0, 120, 180));
}

TEST_F(StyledWidgets, ProgressBarIsInsetAndCentred)
{
    lumo::LumoProgressView view;
    view.resize(200, 24);
    view.show(); // hidden widgets get their resize when shown
    // An inset of 6 on each side of 200 leaves 188. A bar 3 high in 24 is centred at (24 - 3) / 2
    // = 10.5, which lands on 10.
    EXPECT_EQ(view.progressView()->geometry(), QRect(6, 10, 188, 3));
    // A new progress view starts at 0.5, and setProgress clamps 1.7 down to 1.0.
    EXPECT_FLOAT_EQ(view.progressView()->progress(), 0.5f);
    view.progressView()->setProgress(1.7f);
    EXPECT_FLOAT_EQ(view.progressView()->progress(), 1.0f);
}

class SectionHeader : public ::testing::TestWithParam<Qt::LayoutDirection> {
protected:
    lumo::test::DeviceScope scope;
};

TEST_P(SectionHeader, TitleLeadsAndSeeAllTrails)
{
    QWidget holder;
    holder.setLayoutDirection(GetParam());
    auto *header = new lumo::HeaderSectionTableView(QRect(0, 0, 390, 40), &holder);
    header->titleLabel()->setText(QStringLiteral("Trending"));
    header->seeAllButton()->setText(QStringLiteral("See All"));
    holder.show();
    const QRect title = header->titleLabel()->geometry();
    const QRect seeAll = header->seeAllButton()->geometry();
    // A 30-point row five points down, grown to a whole line of the font where the face needs it
    // and then moved up as far as it must to end inside the header.
    const int titleLine = header->titleLabel()->fontMetrics().height();
    // In this 40-high header, a font line of 33 would give a height of 33 and a top of min(5, 7) =
    // 5. A line of 38 would give a top of min(5, 2) = 2.
    EXPECT_EQ(title.height(), std::max(30, titleLine));
    EXPECT_EQ(title.top(), std::min(5, 40 - title.height()));
    const int seeAllLine = header->seeAllButton()->fontMetrics().height();
    EXPECT_EQ(seeAll.height(), std::max(30, seeAllLine));
    EXPECT_EQ(seeAll.top(), std::min(5, 40 - seeAll.height()));
    EXPECT_GT(title.width(), 0);
    EXPECT_EQ(seeAll.width(), header->seeAllButton()->sizeHint().width()) << "follows the title set after construction";
    // The right edge is 389 because QRect::right is left plus width minus one, and the header is
    // 390 wide. In right-to-left the title and See All swap ends.
    if (GetParam() == Qt::LeftToRight) {
        EXPECT_EQ(title.left(), 0);
        EXPECT_EQ(seeAll.right(), 389);
    } else {
        EXPECT_EQ(title.right(), 389);
        EXPECT_EQ(seeAll.left(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, SectionHeader, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft),
                         [](const auto &info) { return info.param == Qt::LeftToRight ? "LeftToRight" : "RightToLeft"; });

TEST(SectionHeaderTitle, IsWholeInEveryHeaderOfEitherIdiom)
{
    // Each of the four pairings of idiom and home or other header is checked, with a tablet width
    // of 820, to show the title is not cut at the top or bottom.
    for (const bool tablet : {false, true}) {
        for (const bool home : {false, true}) {
            lumo::test::DeviceScope scope(QStringLiteral("en"), tablet);
            const int height = lumo::HeaderSectionTableView::heightFor(home);
            lumo::HeaderSectionTableView header(QRect(0, 0, tablet ? 820 : 390, height));
            header.titleLabel()->setText(QStringLiteral("Foreign Films"));
            header.show();
            const QRect title = header.titleLabel()->geometry();
            EXPECT_GE(title.height(), header.titleLabel()->fontMetrics().height()) << tablet << home;
            EXPECT_GE(title.top(), 0) << tablet << home;
            EXPECT_LE(title.bottom(), header.rect().bottom()) << tablet << home;
        }
    }
}

TEST_F(StyledWidgets, SectionHeaderHeights)
{
    // Phones get 35 for the home header and 40 for other headers; a tablet gets 50 for both.
    EXPECT_EQ(lumo::HeaderSectionTableView::heightFor(true), 35);
    EXPECT_EQ(lumo::HeaderSectionTableView::heightFor(false), 40);
    lumo::DeviceInfo::current().setUserInterfaceIdiom(lumo::InterfaceIdiom::pad);
    EXPECT_EQ(lumo::HeaderSectionTableView::heightFor(true), 50);
    EXPECT_EQ(lumo::HeaderSectionTableView::heightFor(false), 50);
}

TEST_F(StyledWidgets, LoggedOutNoticeKeepsItsFixedText)
{
    // The language is set to Arabic before the notice is built, yet its text is the fixed English
    // one. Its label is inset 12 on each side, so it is 300 - 24 = 276 wide.
    lumo::Localization::shared().setLanguageCode(QStringLiteral("ar"));
    lumo::UnableWriteCommentView notice(QRect(0, 0, 300, 50));
    EXPECT_EQ(notice.titleLabel()->text(), QStringLiteral("You can not add comment until login"));
    EXPECT_EQ(notice.titleLabel()->geometry(), QRect(12, 0, 276, 50));
}

TEST_F(StyledWidgets, NoDataLabelStandsInOneTableAtATime)
{
    auto &shared = lumo::AddBackgroundTableViewLabel::shared();
    QWidget first;
    first.resize(390, 600);
    // Showing the label twice in the same table must not add a second label. The label centres a
    // 200 by 40 rect in 390 by 600, at ((390 - 200) / 2, (600 - 40) / 2) = (95, 280).
    shared.show(&first);
    shared.show(&first);
    EXPECT_EQ(first.findChildren<QLabel *>(QStringLiteral("noDataLabel")).size(), 1);
    EXPECT_EQ(shared.label()->geometry(), QRect(95, 280, 200, 40));
    EXPECT_FALSE(shared.label()->isHidden());

    shared.label()->hide(); // the table got rows
    auto second = std::make_unique<QWidget>();
    second->resize(200, 200);
    // The one shared label moves: it leaves the first table and is shown again in the second, even
    // though it had been hidden.
    shared.show(second.get());
    EXPECT_TRUE(first.findChildren<QLabel *>(QStringLiteral("noDataLabel")).isEmpty());
    EXPECT_EQ(shared.label()->parentWidget(), second.get());
    EXPECT_FALSE(shared.label()->isHidden());

    // The table it stood in is destroyed with it; the next show makes a new one.
    second.reset();
    // The new label is placed in the first table and carries the default "No data" text.
    shared.show(&first);
    EXPECT_EQ(shared.label()->parentWidget(), &first);
    EXPECT_EQ(shared.label()->text(), QStringLiteral("No data"));
}

} // namespace

namespace {

TEST(WidgetTexts, ListTextsHaveArabicAndKurdishTranslations)
{
    for (const char *language : {"ar", "ku"}) {
        lumo::test::DeviceScope scope(QString::fromLatin1(language));
        // Each key must have a translation in both languages; empty text, or text equal to the
        // key, counts as missing.
        for (const char *key : {"No data", "See All", "Please wait while fetching data..."}) {
            const QString text = lumo::Localization::shared().text(key);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_NE(text, QString::fromLatin1(key)) << language << ": " << key;
        }
    }
}

} // namespace
