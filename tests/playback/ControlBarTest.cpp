// The player's control overlay laid out at phone widths: every control has its own place.
#include "playback/player/CustomControlView.h"

#include "core/support/ScopedDefaults.h"
#include "support/ui/ScreenTester.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ControlBarTest, NoTwoControlsOverlapAtPhoneWidths)
{
    test::ScopedDefaults defaults;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
    for (const bool scissor : {true, false})
    for (const int width : {320, 340, 360, 375, 390, 414, 430}) {
        SCOPED_TRACE(testing::Message() << (direction == Qt::RightToLeft ? "right to left" : "left to right")
                                        << (scissor ? ", with scissor" : ", without scissor") << ", width " << width);
        QApplication::setLayoutDirection(direction);
        QWidget host;
        host.resize(width, 390);
        auto *controls = new CustomControlView(&host);
        controls->scissorButton->setVisible(scissor);
        controls->setGeometry(host.rect());
        host.show();
        controls->setTimes(4000, 7200);  // the widest times: "1:06:40" of "2:00:00"

        const QList<QWidget *> all = {
            controls->minusFontSizeButton, controls->plusFontSizeButton, controls->prevButton,
            controls->playLumoDoruduButton, controls->nextButton, controls->minus10SecondsButton,
            controls->plus10SecondsButton, controls->scissorButton, controls->expandButton,
            controls->timeSlider, controls->currentTimeLabel, controls->totalTimeLabel,
            controls->closeButton, controls->titleMovie, controls->castButton,
            controls->subTitleButton, controls->settingsButton,
        };
        QList<std::pair<QWidget *, QRect>> placed;
        for (QWidget *w : all) {
            if (!w->isVisibleTo(&host))
                continue;
            const QRect r(w->mapTo(&host, QPoint()), w->size());
            EXPECT_TRUE(host.rect().contains(r)) << w->objectName().toStdString() << " leaves the screen";
            placed.append({w, r});
        }
        EXPECT_EQ(placed.size(), all.size() - (scissor ? 0 : 1));
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                    << placed[i].first->objectName().toStdString() << " and "
                    << placed[j].first->objectName().toStdString() << " overlap";
        if (width == 320 && scissor) {
            test::ScreenTester tester(&host);
            tester.screenshot(QStringLiteral("player-controls-320-%1")
                                  .arg(direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr")));
        }
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace
} // namespace lumo
