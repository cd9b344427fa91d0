#include "platform/ui/components/DockedInputBar.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace lumo::ui;

namespace {

double sendOpacity(const InputBar &bar)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(bar.sendButton()->graphicsEffect());
    return effect ? effect->opacity() : -1;
}

class DockedInputBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(390, 600);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QWidget host;
};

} // namespace

TEST_F(DockedInputBarTest, SendIsOfferedOnlyForTextBeyondWhiteSpace)
{
    struct Case {
        const char *typed;
        bool sendable;
    };
    const Case cases[] = {{"", false}, {"   ", false}, {"\n\t ", false}, {"a", true}, {"  hello  ", true}, {"سلام", true}};
    for (const Case &c : cases) {
        InputBar bar;
        bar.setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(bar.sendButton()->isEnabled(), c.sendable) << c.typed;
        EXPECT_DOUBLE_EQ(sendOpacity(bar), c.sendable ? 1.0 : 0.4) << c.typed;
    }
}

TEST_F(DockedInputBarTest, SendHandsOverTheTextAndKeepsIt)
{
    auto *bar = new InputBar({}, &host);
    bar->show();
    QSignalSpy sent(bar, &InputBar::sendPressed);

    QTest::keyClicks(bar->textView(), QStringLiteral("first"));
    QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), QStringLiteral("first"));
    // The owner clears it once the message was accepted; a failed send keeps what was typed.
    EXPECT_EQ(bar->text(), QStringLiteral("first"));

    QTest::keyClick(bar->textView(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(sent.count(), 2);
    // A plain Return is a new line, not a send.
    QTest::keyClick(bar->textView(), Qt::Key_Return);
    EXPECT_EQ(sent.count(), 2);
    EXPECT_EQ(bar->text(), QStringLiteral("first\n"));

    bar->clear();
    QTest::keyClick(bar->textView(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(sent.count(), 2);
    EXPECT_FALSE(bar->sendButton()->isEnabled());
}

TEST_F(DockedInputBarTest, GrowsWithItsLinesUpToTheLimit)
{
    InputBarAppearance appearance;
    appearance.maxVisibleLines = 3;
    auto *bar = new InputBar(appearance, &host);
    bar->resize(390, bar->sizeHint().height());
    bar->show();
    QSignalSpy heights(bar, &InputBar::heightChanged);
    const int oneLine = bar->sizeHint().height();

    bar->setText(QStringLiteral("1\n2"));
    const int twoLines = bar->sizeHint().height();
    EXPECT_GT(twoLines, oneLine);
    bar->setText(QStringLiteral("1\n2\n3"));
    const int threeLines = bar->sizeHint().height();
    EXPECT_GT(threeLines, twoLines);
    bar->setText(QStringLiteral("1\n2\n3\n4\n5\n6"));
    EXPECT_EQ(bar->sizeHint().height(), threeLines);
    bar->clear();
    EXPECT_EQ(bar->sizeHint().height(), oneLine);

    ASSERT_EQ(heights.count(), 3);
    EXPECT_EQ(heights.last().at(0).toInt(), oneLine);
}

TEST_F(DockedInputBarTest, DockStaysAcrossTheHostBottomAndAboveTheKeyboard)
{
    BottomDock dock(&host);
    QSignalSpy docked(&dock, &BottomDock::dockedHeightChanged);
    auto *bar = new InputBar;
    dock.setAccessory(bar);
    const int barHeight = bar->sizeHint().height();

    EXPECT_EQ(bar->parentWidget(), &host);
    EXPECT_EQ(bar->geometry(), QRect(0, 600 - barHeight, 390, barHeight));
    EXPECT_EQ(dock.dockedHeight(), barHeight);

    host.resize(500, 700);
    EXPECT_EQ(bar->geometry(), QRect(0, 700 - barHeight, 500, barHeight));

    dock.setBottomOffset(250);
    EXPECT_EQ(bar->geometry().bottom(), 700 - 250 - 1);
    EXPECT_EQ(dock.dockedHeight(), barHeight + 250);

    // A child added later does not cover the bar.
    auto *late = new QLabel(QStringLiteral("late"), &host);
    late->setGeometry(host.rect());
    late->show();
    EXPECT_EQ(host.childAt(bar->geometry().center()), bar->textView()->viewport());

    // Growing text lifts the bar's top, its bottom stays.
    bar->setText(QStringLiteral("1\n2\n3"));
    EXPECT_GT(bar->height(), barHeight);
    EXPECT_EQ(bar->geometry().bottom(), 700 - 250 - 1);

    dock.setBottomOffset(0);
    auto *notice = new QLabel(QStringLiteral("Log in to comment"));
    dock.setAccessory(notice);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->geometry().bottom(), 700 - 1);
    EXPECT_EQ(dock.dockedHeight(), notice->sizeHint().height());
    ASSERT_FALSE(docked.isEmpty());
    EXPECT_EQ(docked.last().at(0).toInt(), notice->sizeHint().height());
}
