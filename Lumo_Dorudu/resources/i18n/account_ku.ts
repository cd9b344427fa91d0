<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Profile settings</source>
        <translation>ڕێکخستنەکانی پرۆفایل</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>نێر</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>مێ</translation>
    </message>
    <message>
        <source>User information was updated successfully</source>
        <translation>زانیارییەکانی بەکارهێنەر بە سەرکەوتوویی نوێکرانەوە</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>ئیمەیڵ</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>ناوی تەواو</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>ڕۆژی لەدایکبوون</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>وشەی نهێنی</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>ناونیشان</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>فەیسبووک</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>ئینستاگرام</translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation>تویتەر</translation>
    </message>
    <message>
        <source>Bio</source>
        <translation>دەربارە</translation>
    </message>
    <message>
        <source>Family mode</source>
        <translation>دۆخی خێزان</translation>
    </message>
    <message>
        <source>You are not logged in: this device could not save the login in its settings. Check that it has free space and that its settings file can be written, then try again.</source>
        <translation type="unfinished">نەچوویتە ژوورەوە: ئەم ئامێرە نەیتوانی چوونەژوورەوەکە لە ڕێکخستنەکانیدا پاشەکەوت بکات. دڵنیابە کە شوێنی بەتاڵی هەیە و فایلی ڕێکخستنەکان دەتوانرێت بنووسرێت، پاشان دووبارە هەوڵ بدەرەوە.</translation>
    </message>
</context>
</TS>
