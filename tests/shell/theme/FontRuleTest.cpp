/*
 * Checks which font face and point size each themed widget picks for a given language and for a
 * phone or tablet idiom. Each parameter case builds one widget inside a DeviceScope. The scope
 * sets the language and idiom for that case and puts back English on a phone afterwards. The case
 * then compares the widget's font with the one themeFont gives for the expected face and size. The
 * helper tests show two more rules: only the exact code "ar" switches to the Arabic face, and a
 * widget's face is fixed when it is constructed.
 */
#include "shell/theme/DeviceScope.h"

#include "shell/theme/Fonts.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "shell/widgets/LumoDoruduTextField.h"
#include "shell/widgets/LumoDoruduTextView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using lumo::AppColor;

// One case. The factory runs only after the scope is set, because the widgets read the language
// and idiom when they are built. expectedSize is in the theme's own units and is converted with
// qtPointSize before it is compared.
struct FontCase {
    const char *name;
    const char *language;
    bool tablet;
    std::function<QWidget *()> make;
    const char *expectedFace;
    double expectedSize;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FontCase &c, std::ostream *os) { *os << c.name; }

// When face is given, the label uses it instead of the language's default face, as the
// LabelGivenFaceWinsInArabic case expects.
QWidget *label(double size, std::optional<QString> face = std::nullopt)
{
    return new lumo::LumoDoruduLabel(AppColor::white, QStringLiteral("Text"), Qt::AlignLeading, face, QRect(), size, 1);
}
QWidget *boldLabel(double size)
{
    return new lumo::LumoDoruduBoldLabel(AppColor::white, QStringLiteral("Text"), Qt::AlignLeading, std::nullopt,
                                         QRect(), size);
}
QWidget *button(double size)
{
    return new lumo::LumoDoruduButton(QStringLiteral("Go"), AppColor::white, AppColor::orange, true, false, false,
                                      QRect(), size, 8, 5);
}
QWidget *field()
{
    return new lumo::LumoDoruduTextField(QStringLiteral("Phone"), AppColor::white, AppColor::primary, std::nullopt,
                                         lumo::ReturnKeyType::next, 8, 40);
}
QWidget *textView()
{
    return new lumo::LumoDoruduTextView(QStringLiteral("Write"), AppColor::white, AppColor::primary, 8);
}
QWidget *textViewPlaceholder()
{
    auto *view = new lumo::LumoDoruduTextView(QStringLiteral("Write"), AppColor::white, AppColor::primary, 8);
    auto *holder = new QWidget;
    view->setParent(holder);
    // The placeholder label is what the case looks at; the holder keeps the text view alive with it.
    view->placeholderLabel()->setProperty("fontCaseTarget", true);
    return holder;
}

class FontRule : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontRule, PicksFaceAndSize)
{
    const FontCase &c = GetParam();
    lumo::test::DeviceScope scope(QString::fromLatin1(c.language), c.tablet);
    std::unique_ptr<QWidget> widget(c.make());
    QWidget *target = widget.get();
    // Looks through all descendants for the marked child. If no child is marked, the widget itself
    // is checked.
    for (QWidget *child : widget->findChildren<QWidget *>()) {
        if (child->property("fontCaseTarget").toBool())
            target = child;
    }
    const QFont expected = lumo::themeFont(QString::fromLatin1(c.expectedFace), c.expectedSize);
    EXPECT_EQ(target->font().families(), expected.families());
    // The widget's pointSizeF is compared with the converted expected size, so a tablet case can
    // give 22.4 (16 scaled by 1.4) and still match within 1e-9.
    EXPECT_NEAR(target->font().pointSizeF(), lumo::qtPointSize(c.expectedSize), 1e-9);
}

// On a tablet, labels, bold labels and buttons expect 1.4 times the phone size: 16 becomes 22.4,
// 20 becomes 28 and 14 becomes 19.6. Text fields and text views do not scale this way; they expect
// 16 on a phone and 20 on a tablet. Kurdish keeps the Latin faces.
INSTANTIATE_TEST_SUITE_P(Widgets, FontRule,
    ::testing::Values(
        FontCase{"LabelEnglishPhone", "en", false, [] { return label(16); }, "ProximaNova-Semibold", 16},
        FontCase{"LabelTabletGrows", "en", true, [] { return label(16); }, "ProximaNova-Semibold", 22.4},
        FontCase{"LabelArabic", "ar", false, [] { return label(16); }, "DINNextLTArabic-Regular", 16},
        FontCase{"LabelKurdishKeepsLatinFace", "ku", false, [] { return label(16); }, "ProximaNova-Semibold", 16},
        FontCase{"LabelGivenFaceWinsInArabic", "ar", false,
                 [] { return label(12, QStringLiteral("ProximaNova-Semibold")); }, "ProximaNova-Semibold", 12},
        FontCase{"BoldLabelEnglish", "en", false, [] { return boldLabel(18); }, "Avenir", 18},
        FontCase{"BoldLabelKurdish", "ku", true, [] { return boldLabel(20); }, "Avenir", 28},
        FontCase{"BoldLabelArabic", "ar", false, [] { return boldLabel(18); }, "DINNextLTArabic-Regular", 18},
        FontCase{"ButtonTablet", "en", true, [] { return button(14); }, "ProximaNova-Semibold", 19.6},
        FontCase{"ButtonArabic", "ar", false, [] { return button(14); }, "DINNextLTArabic-Regular", 14},
        FontCase{"TextFieldPhoneFixed", "en", false, field, "ProximaNova-Semibold", 16},
        FontCase{"TextFieldTabletFixed", "en", true, field, "ProximaNova-Semibold", 20},
        FontCase{"TextFieldArabic", "ar", false, field, "DINNextLTArabic-Regular", 16},
        FontCase{"TextViewTablet", "en", true, textView, "ProximaNova-Semibold", 20},
        FontCase{"TextViewPlaceholderPhone", "en", false, textViewPlaceholder, "ProximaNova-Semibold", 14},
        // 16 for a tablet, then the label's own tablet factor on top.
        FontCase{"TextViewPlaceholderTablet", "en", true, textViewPlaceholder, "ProximaNova-Semibold", 22.4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FontRuleHelpers, ExactlyArabicCodeSelectsArabicFace)
{
    {
        lumo::test::DeviceScope scope(QStringLiteral("ar"));
        EXPECT_EQ(lumo::fontNameFor(QStringLiteral("Avenir")), QStringLiteral("DINNextLTArabic-Regular"));
    }
    {
        lumo::test::DeviceScope scope(QStringLiteral("ku"));
        EXPECT_EQ(lumo::fontNameFor(QStringLiteral("Avenir")), QStringLiteral("Avenir"));
    }
}

TEST(FontRuleHelpers, FontIsChosenWhenBuiltNotLater)
{
    lumo::test::DeviceScope scope(QStringLiteral("ar"));
    std::unique_ptr<QWidget> before(label(16));
    // Switching the language after the first label is built must leave that label's font
    // unchanged. The second label, built in English, must get a different family.
    lumo::Localization::shared().setLanguageCode(QStringLiteral("en"));
    std::unique_ptr<QWidget> after(label(16));
    EXPECT_NE(before->font().families(), after->font().families());
    EXPECT_EQ(before->font().families(), lumo::themeFont(QStringLiteral("DINNextLTArabic-Regular"), 16).families());
}

} // namespace
