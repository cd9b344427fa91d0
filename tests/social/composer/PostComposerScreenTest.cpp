// The post composer against the local content service: photos and videos uploaded from their
// files, refused posts, a failed upload that keeps everything, with English and Arabic screenshots.
#include "details/support/DetailsSandbox.h"
#include "shell/support/ScreenFixture.h"

#include "platform/l10n/Localization.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/rtl/LayoutDirection.h"
#include "platform/ui/rtl/Translations.h"
#include "shell/navigation/ControllerType.h"
#include "shell/push/NotificationCenter.h"
#include "shell/widgets/CompositeViews.h"
#include "shell/widgets/LumoDoruduButton.h"
#include "shell/widgets/LumoDoruduView.h"
#include "social/composer/AddSocialWallViewController.h"
#include "social/composer/PostTextView.h"
#include "support/ui/Alerts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::waitUntil;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sampleMedia(const QString &relative)
{
    return qEnvironmentVariable("LUMO_SANDBOX_MEDIA") + QLatin1Char('/') + relative;
}

class PostComposerScreenTest : public test::DetailsSandbox<test::ScreenFixture> {
protected:
    // The base SetUp runs first, so the stubs below are installed on a fully prepared sandbox and
    // screen.
    void SetUp() override
    {
        test::DetailsSandbox<test::ScreenFixture>::SetUp();
        MediaPlayer::setDefaultAudioOutput(QStringLiteral("null"));
        // The stub records the filter string it was offered and answers at once, inside the tap,
        // with whatever nextFile holds; an empty nextFile stands for a dialog the viewer
        // cancelled.
        ImagePickerController::setFileChooser([this](QWidget *, const QString &filters, auto chosen) {
            offeredFilters = filters;
            chosen(nextFile);
        });
        // The handle is kept so TearDown can remove the connection, since the lambda captures this
        // and must not be called after the fixture is gone.
        connect = QObject::connect(&NotificationCenter::defaultCenter(), &NotificationCenter::posted,
                                   [this](const QString &name) {
                                       // Only the wall-update notification is counted; any other
                                       // name posted during a test leaves wallUpdates unchanged.
                                       if (name == QLatin1String(kUpdateSocialWallNotification))
                                           ++wallUpdates;
                                   });
    }
    // Undoes what tests change, before the base TearDown: the notification hook, the chooser stub
    // and the language. The language is reset even for tests that never changed it, so a failed
    // Arabic test cannot leave the next one right to left.
    void TearDown() override
    {
        QObject::disconnect(connect);
        ImagePickerController::setFileChooser({});
        Localization::shared().setLanguageCode(QStringLiteral("en"));
        ui::applyInterfaceLanguage(QStringLiteral("en"));
        ui::applyLanguageDirection(QStringLiteral("en"));
        test::DetailsSandbox<test::ScreenFixture>::TearDown();
    }

    // dynamic_cast yields null when something other than the composer ends up on top, which every
    // test asserts right away; settle lets layout run before geometry is read.
    AddSocialWallViewController *openComposer()
    {
        opener->navigate(ControllerType::addSocialWall{});
        auto *screen = dynamic_cast<AddSocialWallViewController *>(nav->topViewController());
        settle();
        return screen;
    }

    /// Picks `path` through the media button, as the viewer does in the file dialog.
    bool choose(const QString &path)
    {
        // nextFile must be set before the tap because the stub answers inside it. The result only
        // says whether the tap landed, so callers check the picked media themselves.
        nextFile = path;
        const bool tapped = tester.tap(QStringLiteral("addImagePost"));
        settle(0.1);
        return tapped;
    }

    /// The media of `post` as the service serves it.
    QByteArray storedMedia(const QJsonObject &post) const
    {
        // Fetches the URL held in the post's s_content field; any status other than 200 gives an
        // empty array.
        const test::HttpReply reply = test::httpGet(post.value("s_content").toString());
        return reply.status == 200 ? reply.body : QByteArray();
    }

    /// Taps Post and waits for the upload to end, the test clock running meanwhile.
    bool postAndWaitWhile(const std::function<bool()> &running, int ms = 30000)
    {
        // Returns false without waiting when the tap is refused, as it is while the button is
        // disabled.
        if (!tester.tap(QStringLiteral("addPostButton")))
            return false;
        // Each poll advances the test clock by 50 ms so the screen's timers fire, until running()
        // turns false or ms passes. Callers pass either the composer's liveness (it closes on
        // success) or isUploading (it stays on failure).
        return waitUntil([&] {
            tester.advance(0.05);
            return !running();
        }, ms);
    }

    /// The first post of the wall's first page, as the service lists it.
    QJsonObject newestPost() const
    {
        // Takes the first entry of data on page 1 of the listSocials reply, which the tests read
        // as the post they just made.
        const test::HttpReply reply = test::httpGet(sandbox->base() + QStringLiteral("new_system/api/v1/listSocials?page=1"));
        return reply.json().object().value("data").toArray().first().toObject();
    }

    // The path the chooser stub answers with on its next call.
    QString nextFile;
    // The filter string the chooser was last offered.
    QString offeredFilters;
    // How many wall-update notifications were posted since SetUp.
    int wallUpdates = 0;
    QMetaObject::Connection connect;
};

TEST_F(PostComposerScreenTest, APhotoPostIsStreamedFromItsFileWithProgressAndClosesTheComposer)
{
    signIn();
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    // The QPointer turns null when the composer is deleted, which is how the test sees it close.
    QPointer<AddSocialWallViewController> alive(screen);
    // A PNG with transparency and its own metadata is sent as an upright, opaque JPEG.
    QTemporaryDir dir;
    // A fully transparent 120×80 ARGB image carrying a Location text entry; both the alpha and the
    // entry are checked below to be gone from the converted file.
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setText(QStringLiteral("Location"), QStringLiteral("secret place"));
    const QString source = dir.filePath(QStringLiteral("holiday.png"));
    ASSERT_TRUE(picture.save(source));
    ASSERT_TRUE(choose(source));
    // The chooser is offered both photo and video patterns in one filter string.
    EXPECT_TRUE(offeredFilters.contains(QLatin1String("*.png")) && offeredFilters.contains(QLatin1String("*.mp4")));
    ASSERT_TRUE(screen->mediaToBeUpload && screen->mediaToBeUpload->isImage);
    // The video-only container stays hidden for a photo; it shows for a video in the next test.
    EXPECT_FALSE(screen->containerMediaTypeView->isVisible());
    // mediaFile names the converted file, not holiday.png, so these checks read what will actually
    // be uploaded.
    const QByteArray jpeg = fileBytes(screen->mediaToBeUpload->mediaFile);
    ASSERT_TRUE(jpeg.startsWith("\xff\xd8"));
    EXPECT_FALSE(jpeg.contains("secret place"));
    // A pixel that was transparent comes out white, which shows the image was flattened onto white
    // rather than onto black.
    EXPECT_EQ(QImage::fromData(jpeg).pixelColor(5, 5), QColor(Qt::white));

    // The plus and ampersand are characters a form body must escape; s_body is checked to hold
    // them verbatim.
    ASSERT_TRUE(tester.type(QStringLiteral("growingTextField"), QStringLiteral("From the hills + valleys & more")));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_composer_en")).isEmpty());
    // The service holds its answer a moment: the progress shows the whole form sent meanwhile.
    ASSERT_EQ(sandbox->control({{"slow", QJsonArray{"addSocialPost"}}, {"slow_ms", 1500}}).status, 200);
    ASSERT_TRUE(tester.tap(QStringLiteral("addPostButton")));
    // While uploading, Post and the media button are both disabled, and a second tap on Post is
    // refused.
    EXPECT_TRUE(screen->isUploading());
    EXPECT_FALSE(screen->addPostBottomBarView->addPostButton->isEnabled());
    EXPECT_FALSE(screen->addPostBottomBarView->addImagePost->isEnabled());
    EXPECT_FALSE(tester.tap(QStringLiteral("addPostButton"))) << "a second Post cannot start a second upload";
    // Progress reaches 1.0 while isUploading is still true, so the bar counts the form bytes sent
    // and not the reply. alive is checked first so a closed composer is never read.
    ASSERT_TRUE(waitUntil([&] { return alive && screen->progressView->progress() >= 1.0f; }, 20000));
    EXPECT_TRUE(screen->isUploading());
    // Only advancing the test clock lets the composer finish and close; the wait ends when the
    // QPointer clears.
    ASSERT_TRUE(waitUntil([&] {
        tester.advance(0.05);
        return !alive;
    }, 30000)) << "the composer closes once the post is published";
    EXPECT_EQ(wallUpdates, 1);
    // One notification and exactly one request: the refused second tap sent nothing.
    EXPECT_EQ(requestsTo("addSocialPost").size(), 1);

    const QJsonObject newest = newestPost();
    // The bytes served back are compared with the converted JPEG, not with the PNG that was
    // picked.
    EXPECT_TRUE(storedMedia(newest) == jpeg) << "the service received the chosen photo's bytes exactly";
    EXPECT_EQ(newest.value("s_body").toString(), QStringLiteral("From the hills + valleys & more"));
    EXPECT_EQ(newest.value("s_type").toString(), QStringLiteral("image"));
}

TEST_F(PostComposerScreenTest, AVideoIsSentAsStoredAndTextOfSpacesCounts)
{
    signIn();
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    QPointer<AddSocialWallViewController> alive(screen);
    const QString video = sampleMedia(QStringLiteral("video/video-240p.mp4"));
    // The sample media come from the directory named by the environment variable; without it the
    // path cannot exist.
    ASSERT_TRUE(QFile::exists(video)) << "LUMO_SANDBOX_MEDIA names the sample media";
    ASSERT_TRUE(choose(video));
    ASSERT_TRUE(screen->mediaToBeUpload && !screen->mediaToBeUpload->isImage);
    // A video is uploaded from the picked path itself, with no converted copy.
    EXPECT_EQ(screen->mediaToBeUpload->mediaFile, video);
    EXPECT_TRUE(screen->containerMediaTypeView->isVisible());
    // The preview shows the video's first frame once it is drawn.
    EXPECT_TRUE(waitUntil([&] { return !screen->imageView->image().isNull(); }, 20000));

    // Three spaces count as text: the post is accepted and s_body keeps them untrimmed.
    ASSERT_TRUE(tester.type(QStringLiteral("growingTextField"), QStringLiteral("   ")));
    // Success closes the composer, so the wait is on its liveness.
    ASSERT_TRUE(postAndWaitWhile([&] { return bool(alive); }));
    EXPECT_EQ(wallUpdates, 1);
    const QJsonObject newest = newestPost();
    // The stored video must match the source file byte for byte.
    EXPECT_TRUE(storedMedia(newest) == fileBytes(video)) << "the service received the video file's bytes exactly";
    EXPECT_EQ(newest.value("s_type").toString(), QStringLiteral("video"));
    EXPECT_EQ(newest.value("s_body").toString(), QStringLiteral("   "));
}

TEST_F(PostComposerScreenTest, AVideoPickedOnABusyMachineStillShowsItsFirstFrame)
{
    signIn();
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    // The application is busy for a moment right after the pick, as on a loaded machine: the
    // player's paused first frame is not drawn before the player stops waiting for it.
    ImagePickerController::setFileChooser([](QWidget *, const QString &, auto chosen) {
        chosen(sampleMedia(QStringLiteral("video/video-240p.mp4")));
        QThread::msleep(1000);
    });
    // There is no settle here; the blocking happens inside the tap itself.
    ASSERT_TRUE(tester.tap(QStringLiteral("addImagePost")));
    ASSERT_TRUE(screen->mediaToBeUpload && !screen->mediaToBeUpload->isImage);
    ASSERT_TRUE(waitUntil([&] { return !screen->imageView->image().isNull(); }, 20000));
    const QImage still = screen->imageView->image();
    // qGray runs 0 to 255; a black frame sits near 0, so a centre value above 24 means the video's
    // own frame was drawn.
    EXPECT_GT(qGray(still.pixel(still.width() / 2, still.height() / 2)), 24) << "the video's own frame, not black";
}

TEST_F(PostComposerScreenTest, AFailedUploadIsReportedAndKeepsTheTextAndTheMedia)
{
    signIn();
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    QPointer<AddSocialWallViewController> alive(screen);
    ASSERT_TRUE(choose(sampleMedia(QStringLiteral("posters/poster-01.jpg"))));
    ASSERT_TRUE(tester.type(QStringLiteral("growingTextField"), QStringLiteral("Second try")));
    // The sandbox now rejects addSocialPost until the fail list is cleared below.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{"addSocialPost"}}}).status, 200);
    // A failed post keeps the composer open, so the wait is on isUploading rather than on its
    // liveness.
    ASSERT_TRUE(postAndWaitWhile([&] { return screen->isUploading(); }));
    settle();
    ASSERT_TRUE(alive);
    // The composer is still the top screen, with one Error alert, its text and media kept, Post
    // enabled again, progress back at 0 and no wall update.
    EXPECT_EQ(nav->topViewController(), screen);
    const auto alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), QStringLiteral("Error"));
    EXPECT_EQ(screen->growingTextField()->toPlainText(), QStringLiteral("Second try"));
    ASSERT_TRUE(screen->mediaToBeUpload.has_value());
    EXPECT_TRUE(screen->addPostBottomBarView->addPostButton->isEnabled());
    EXPECT_EQ(screen->progressView->progress(), 0.0f);
    EXPECT_EQ(wallUpdates, 0);
    // Tapping the alert's first button dismisses it so the retry is not blocked by it.
    test::tapAlertButton(tester, alerts.first(), 0);

    // Sent again once the service takes it.
    ASSERT_EQ(sandbox->control({{"fail", QJsonArray{}}}).status, 200);
    // If the retry does not close the composer, the failure message prints any alert's text, or
    // "no alert", and whether it is still uploading.
    ASSERT_TRUE(postAndWaitWhile([&] { return bool(alive); }))
        << (test::presentedAlerts(window.get()).isEmpty() ? std::string("no alert")
                                                          : test::presentedAlerts(window.get()).first()->message().toStdString())
        << " uploading " << (alive && alive->isUploading());
    // Only the successful retry posts the notification, so the count over the whole test is 1.
    EXPECT_EQ(wallUpdates, 1);
    EXPECT_EQ(newestPost().value("s_body").toString(), QStringLiteral("Second try"));
}

TEST_F(PostComposerScreenTest, PostsWithoutTextOrMediaAreRefusedWithAMessage)
{
    signIn();
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    // One refused shape: the text to set, whether a photo is picked first, and the alert message
    // expected.
    struct Case {
        const char *text;
        bool withMedia;
        const char *message;
    };
    // A photo with empty text is refused, and so is text with no media: a post needs both media
    // and non-empty text.
    const Case cases[] = {
        {"", true, "Please enter post description or image at least"},
        {"Words alone", false, "Please add a photo or a video to your post"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The media is cleared each round, so the text-only case does not inherit the photo from
        // the first round.
        screen->mediaToBeUpload.reset();
        if (c.withMedia) {
            ASSERT_TRUE(choose(sampleMedia(QStringLiteral("posters/poster-02.jpg"))));
        }
        // setPlainText puts the text in directly, and an empty string clears what the previous
        // round left.
        screen->growingTextField()->setPlainText(QString::fromUtf8(c.text));
        ASSERT_TRUE(tester.tap(QStringLiteral("addPostButton")));
        settle();
        const auto alerts = test::presentedAlerts(window.get());
        // Exactly one alert is shown; it is dismissed before the next round starts.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->message(), QString::fromUtf8(c.message));
        test::tapAlertButton(tester, alerts.first(), 0);
        // Nothing dimmed, nothing sent: the viewer can put it right and post.
        EXPECT_FALSE(screen->isUploading());
        EXPECT_TRUE(screen->addPostBottomBarView->addPostButton->isEnabled());
        EXPECT_TRUE(screen->addPostBottomBarView->addImagePost->isEnabled());
    }
    // Neither refused case sent a request.
    EXPECT_TRUE(requestsTo("addSocialPost").isEmpty());
}

TEST_F(PostComposerScreenTest, TheTextStopsAt160CharactersAndALaterChoiceReplacesTheMedia)
{
    signIn();
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    PostTextView *text = screen->growingTextField();
    // The height before typing, so growth can be compared with it.
    const int shortHeight = text->height();
    // 170 characters are typed and only the first 160 are kept.
    ASSERT_TRUE(tester.type(QStringLiteral("growingTextField"), QString(170, QLatin1Char('a'))));
    EXPECT_EQ(text->toPlainText().size(), 160);
    EXPECT_GT(text->height(), shortHeight) << "the view grows with its text";
    // A paste is cut too, never inside a character written with two code units.
    text->setPlainText(QString(159, QLatin1Char('b')) + QStringLiteral("\U0001F600 and more"));
    EXPECT_EQ(text->toPlainText(), QString(159, QLatin1Char('b')));

    // Picking a video and then a photo: the later pick replaces the earlier one and the video
    // container hides again.
    ASSERT_TRUE(choose(sampleMedia(QStringLiteral("video/video-240p.mp4"))));
    EXPECT_TRUE(screen->containerMediaTypeView->isVisible());
    ASSERT_TRUE(choose(sampleMedia(QStringLiteral("posters/poster-03.jpg"))));
    EXPECT_FALSE(screen->containerMediaTypeView->isVisible());
    ASSERT_TRUE(screen->mediaToBeUpload && screen->mediaToBeUpload->isImage);
    // The photo's converted path, which the refused file and the cancelled chooser must leave
    // unchanged.
    const QString photo = screen->mediaToBeUpload->mediaFile;

    // A file that is no photo or video is refused and the photo stays.
    QTemporaryDir dir;
    // The .png name lets the file pass the dialog's filter, but its contents cannot be decoded as
    // an image.
    const QString bogus = dir.filePath(QStringLiteral("notes.png"));
    QFile file(bogus);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not an image") > 0);
    file.close();
    ASSERT_TRUE(choose(bogus));
    // The unreadable file raises one alert, which is dismissed before the media is checked.
    const auto alerts = test::presentedAlerts(window.get());
    ASSERT_EQ(alerts.size(), 1);
    test::tapAlertButton(tester, alerts.first(), 0);
    ASSERT_TRUE(screen->mediaToBeUpload.has_value());
    EXPECT_EQ(screen->mediaToBeUpload->mediaFile, photo);
    // Cancelling the chooser changes nothing either.
    ASSERT_TRUE(choose(QString()));
    EXPECT_EQ(screen->mediaToBeUpload->mediaFile, photo);
}

TEST_F(PostComposerScreenTest, ArabicComposerIsMirrored)
{
    // The language is switched before signIn and opening, so the composer is built in Arabic;
    // TearDown switches it back.
    Localization::shared().setLanguageCode(QStringLiteral("ar"));
    ui::applyInterfaceLanguage(QStringLiteral("ar"));
    ui::applyLanguageDirection(QStringLiteral("ar"));
    signIn();
    // The stored nickname is what the placeholder greeting shows, checked below.
    DefaultsStore::standard().setValue(QStringLiteral("userNicName"), QStringLiteral("سارا"));
    AddSocialWallViewController *screen = openComposer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->view()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(screen->addPostBottomBarView->addPostButton->text(), Localization::shared().text("Post"));
    // The translation must differ from the English word, so the previous check cannot pass through
    // a fallback to English.
    EXPECT_NE(Localization::shared().text("Post"), QStringLiteral("Post"));
    // The picture sits on the right, the Post button on the left.
    EXPECT_GT(screen->profileImageView->geometry().left(), screen->view()->width() / 2);
    EXPECT_LT(screen->addPostBottomBarView->addPostButton->geometry().left(),
              screen->addPostBottomBarView->width() / 2);
    // The greeting names the viewer and starts on the right, inside the text view.
    QLabel *greeting = screen->growingTextField()->placeholderLabel();
    EXPECT_TRUE(greeting->text().contains(QStringLiteral("سارا")));
    // The greeting lies wholly inside the text view, with its left edge past the view's middle.
    EXPECT_TRUE(screen->growingTextField()->rect().contains(greeting->geometry()));
    EXPECT_GT(greeting->geometry().left(), screen->growingTextField()->width() / 2);
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_composer_empty_ar")).isEmpty());
    ASSERT_TRUE(choose(sampleMedia(QStringLiteral("video/video-240p.mp4"))));
    // Waiting for the video's first frame keeps the next screenshot from showing an empty preview.
    ASSERT_TRUE(waitUntil([&] { return !screen->imageView->image().isNull(); }, 20000));
    // Typing goes through key events, which carry Latin letters only.
    screen->growingTextField()->insertPlainText(QStringLiteral("مساء الخير من الجبال"));
    EXPECT_FALSE(tester.screenshot(QStringLiteral("social_composer_ar")).isEmpty());
}

TEST(PostTextViewTest, ALongGreetingWrapsWhole)
{
    // A standalone text view whose greeting is too long for one line at 350 pixels.
    PostTextView view(QStringLiteral("Hi sandbox_viewer what's on your mind, and is it a film or a series"), 160, 50);
    view.resize(350, 50);
    view.show();
    // processEvents lets the layout run after show, before sizes are read.
    QCoreApplication::processEvents();
    const QLabel *label = view.placeholderLabel();
    EXPECT_GT(label->width(), 300) << "the greeting uses the box's width";
    // heightForWidth is the height the wrapped text needs at the label's width, so a shorter label
    // would clip a line.
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "no line of the greeting is cut";
}

} // namespace
} // namespace lumo
