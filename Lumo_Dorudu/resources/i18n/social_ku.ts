<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <!-- Failed uploads and comments -->
    <message>
        <source>Error with fetching data</source>
        <translation>هەڵەیەک لە هێنانی زانیارییەکاندا ڕوویدا</translation>
    </message>
    <message>
        <source>Something wen't wrong, try again please.</source>
        <translation>شتێک هەڵە بوو، تکایە دووبارە هەوڵ بدەرەوە.</translation>
    </message>
    <!-- Post composer -->
    <message>
        <source>Username</source>
        <translation>ناوی بەکارهێنەر</translation>
    </message>
    <message>
        <source>Hi User what's on your mind</source>
        <translation>سڵاو، چی لە مێشکتدایە؟</translation>
    </message>
    <message>
        <source>Hi </source>
        <translation>سڵاو </translation>
    </message>
    <message>
        <source> what's on your mind</source>
        <translation>، چی لە مێشکتدایە؟</translation>
    </message>
    <message>
        <source>Post</source>
        <translation>بڵاوکردنەوە</translation>
    </message>
    <message>
        <source>Add a photo or a video</source>
        <translation>زیادکردنی وێنە یان ڤیدیۆ</translation>
    </message>
    <message>
        <source>Choose a photo or a video</source>
        <translation>وێنەیەک یان ڤیدیۆیەک هەڵبژێرە</translation>
    </message>
    <message>
        <source>Photos and videos</source>
        <translation>وێنە و ڤیدیۆکان</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>وێنەکان</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>ڤیدیۆکان</translation>
    </message>
    <message>
        <source>Please enter post description or image at least</source>
        <translation>تکایە لانیکەم وەسفێک یان وێنەیەک بۆ پۆستەکە بنووسە</translation>
    </message>
    <message>
        <source>Please add a photo or a video to your post</source>
        <translation>تکایە وێنەیەک یان ڤیدیۆیەک بۆ پۆستەکەت زیاد بکە</translation>
    </message>
    <message>
        <source>This file is neither a photo nor a video that can be posted</source>
        <translation>ئەم فایلە وێنە یان ڤیدیۆیەک نییە کە بتوانرێت بڵاو بکرێتەوە</translation>
    </message>
    <message>
        <source>This file is larger than %1 MB, the most a post can carry</source>
        <translation>ئەم فایلە لە %1 مێگابایت گەورەترە، کە زۆرترین قەبارەیە بۆ پۆستێک</translation>
    </message>
    <message>
        <source>Your post was not published</source>
        <translation>پۆستەکەت بڵاو نەکرایەوە</translation>
    </message>
    <message>
        <source>The text is too long: at most %1 characters</source>
        <translation>دەقەکە زۆر درێژە: زۆرترین %1 پیت</translation>
    </message>
    <!-- Social wall -->
    <message>
        <source>Delete</source>
        <translation>سڕینەوە</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>ڕاپۆرتکردن</translation>
    </message>
    <message>
        <source>Delete post</source>
        <translation>سڕینەوەی پۆست</translation>
    </message>
    <message>
        <source>Are you sure to delete this post?</source>
        <translation>دڵنیایت لە سڕینەوەی ئەم پۆستە؟</translation>
    </message>
    <message>
        <source>Please wait while deleting post...</source>
        <translation>تکایە چاوەڕێ بکە تا پۆستەکە دەسڕدرێتەوە...</translation>
    </message>
    <message>
        <source>Post deleted successfully</source>
        <translation>پۆستەکە بە سەرکەوتوویی سڕایەوە</translation>
    </message>
    <message>
        <source>Report was sent successfully</source>
        <translation>ڕاپۆرتەکە بە سەرکەوتوویی نێردرا</translation>
    </message>
    <message>
        <source>Report not send</source>
        <translation>ڕاپۆرتەکە نەنێردرا</translation>
    </message>
    <message>
        <source>This photo cannot be shown.</source>
        <translation>ناتوانرێت ئەم وێنەیە پیشان بدرێت.</translation>
    </message>
    <message>
        <source>This video cannot be played right now.</source>
        <translation>ئێستا ناتوانرێت ئەم ڤیدیۆیە لێبدرێت.</translation>
    </message>
    <!-- Profile and follow lists -->
    <message>
        <source>Posts</source>
        <translation>پۆستەکان</translation>
    </message>
    <message>
        <source>Followers</source>
        <translation>شوێنکەوتووان</translation>
    </message>
    <message>
        <source>Followings</source>
        <translation>بەدوادا دەچێت</translation>
    </message>
</context>
</TS>
