<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Loading...</source>
        <translation>بارکردن...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>هەڵە</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>سەرکەوتوو بوو</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>چوونەژوورەوە</translation>
    </message>
    <message>
        <source>You need login to use this feature</source>
        <translation>بۆ بەکارهێنانی ئەم تایبەتمەندییە پێویستە بچیتە ژوورەوە</translation>
    </message>
    <message>
        <source>Please wait while fetching data...</source>
        <translation>تکایە چاوەڕێ بکە تا زانیارییەکان دێن...</translation>
    </message>
    <message>
        <source>Connection Not Available</source>
        <translation>پەیوەندی بەردەست نییە</translation>
    </message>
    <message>
        <source>No internet connection</source>
        <translation>پەیوەندی ئینتەرنێت نییە</translation>
    </message>
    <message>
        <source>Try Again!</source>
        <translation>دووبارە هەوڵ بدەرەوە!</translation>
    </message>
    <message>
        <source>English</source>
        <translation>ئینگلیزی</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>عەرەبی</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>هیچ زانیارییەک نییە</translation>
    </message>
    <message>
        <source>See All</source>
        <translation>بینینی هەموو</translation>
    </message>
    <message>
        <source>Application update</source>
        <translation>نوێکردنەوەی بەرنامە</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>نوێکردنەوە</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Watch History</source>
        <translation>مێژووی سەیرکردن</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>دڵخوازەکان</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>ئاگادارکردنەوەکان</translation>
    </message>
    <message>
        <source>Social Wall</source>
        <translation>دیواری کۆمەڵایەتی</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>داواکارییەکان</translation>
    </message>
    <message>
        <source>Change Language</source>
        <translation>گۆڕینی زمان</translation>
    </message>
    <message>
        <source>Profile Settings</source>
        <translation>ڕێکخستنەکانی پرۆفایل</translation>
    </message>
    <message>
        <source>Player Settings</source>
        <translation>ڕێکخستنەکانی لێدەر</translation>
    </message>
    <message>
        <source>Company Information</source>
        <translation>زانیاری کۆمپانیا</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>پەیوەندیمان پێوە بکە</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>چوونەدەرەوە</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>پاشەکەوتکردن</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>بەستەر</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>ناونیشانی IP</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>وڵات</translation>
    </message>
    <message>
        <source>City</source>
        <translation>شار</translation>
    </message>
    <message>
        <source>Belongs To</source>
        <translation>سەر بە</translation>
    </message>
    <message>
        <source>ISP</source>
        <translation>دابینکەری ئینتەرنێت</translation>
    </message>
    <message>
        <source>Support KESH</source>
        <translation>پشتگیری KESH</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>جۆری ئامێر</translation>
    </message>
    <message>
        <source>App Version</source>
        <translation>وەشانی بەرنامە</translation>
    </message>
    <message>
        <source>OS Version</source>
        <translation>وەشانی سیستەم</translation>
    </message>
    <!-- Texts that several areas show -->
    <message>
        <source>Please wait while fetch data</source>
        <translation>تکایە چاوەڕێ بکە تا زانیارییەکان دەهێنرێن</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>لێدان</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>وەستاندن</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>داخستن</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>ناردن</translation>
    </message>
    <message>
        <source>You are still logged in: this device could not save the logout. Check that it has free space and that its settings file can be written, then try again.</source>
        <translation type="unfinished">هێشتا لە ژوورەوەیت: ئەم ئامێرە نەیتوانی چوونەدەرەوەکە پاشەکەوت بکات. دڵنیابە کە شوێنی بەتاڵی هەیە و فایلی ڕێکخستنەکان دەتوانرێت بنووسرێت، پاشان دووبارە هەوڵ بدەرەوە.</translation>
    </message>
    <message>
        <source>The language was not changed: this device could not save it. Check that it has free space and that its settings file can be written, then try again.</source>
        <translation type="unfinished">زمان نەگۆڕدرا: ئەم ئامێرە نەیتوانی پاشەکەوتی بکات. دڵنیابە کە شوێنی بەتاڵی هەیە و فایلی ڕێکخستنەکان دەتوانرێت بنووسرێت، پاشان دووبارە هەوڵ بدەرەوە.</translation>
    </message>
</context>
</TS>
