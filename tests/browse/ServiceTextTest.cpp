// Texts of the service shown on the home as typed: a section title that carries markup naming a
// picture on the viewer's own disk shows its characters and draws no picture.

#include "browse/support/HomeScreenFixture.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduLabel.h"
#include "support/ui/Markup.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QLabel>

using namespace lumo;
using namespace lumo::test;

namespace {

class HomeServiceTextTest : public HomeScreenFixture {};

TEST_F(HomeServiceTextTest, ASectionTitleWithMarkupShowsAsTypedAndDrawsNoLocalPicture)
{
    MarkupProbe probe;
    ASSERT_TRUE(probe.ready());
    const QString title = probe.text(QStringLiteral("Heading"));
    const QJsonArray sections{QJsonObject{{"title", title}, {"tag", "t"},
                                          {"data", QJsonObject{{"data", QJsonArray{QJsonObject{{"id", 1}}}}}}}};
    api.on("/new_system/api/v1/home", ScriptedService::Reply{200, QJsonDocument(sections).toJson()});
    ASSERT_TRUE(launchHome());
    ASSERT_TRUE(isFilled());
    auto *header = tester.find<HeaderSectionTableView>(QStringLiteral("sectionHeader0"));
    ASSERT_TRUE(header);
    expectShownAsTyped(header->titleLabel(), title);
    tester.screenshot(QStringLiteral("home-section-title-with-markup"));

    // No label of the launched application leaves the choice to Qt's guess: any of them may
    // show a text from the service.
    for (QLabel *label : window->findChildren<QLabel *>())
        EXPECT_NE(label->textFormat(), Qt::AutoText) << label->objectName().toStdString() << " in "
                                                     << (label->parentWidget() ? label->parentWidget()->metaObject()->className() : "");
}

} // namespace
