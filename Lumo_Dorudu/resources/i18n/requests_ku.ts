<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Public requests</source>
        <translation>داواکارییە گشتییەکان</translation>
    </message>
    <message>
        <source>My requests</source>
        <translation>داواکارییەکانم</translation>
    </message>
    <message>
        <source>Request Form</source>
        <translation>فۆرمی داواکاری</translation>
    </message>
    <message>
        <source>IMDB ID</source>
        <translation>ناسنامەی IMDB</translation>
    </message>
    <message>
        <source>imdb id</source>
        <translation>ناسنامەی imdb</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>وردەکارییەکان</translation>
    </message>
    <message>
        <source>write your message here</source>
        <translation>نامەکەت لێرە بنووسە</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>داواکردن</translation>
    </message>
    <message>
        <source>Request was added successfully</source>
        <translation>داواکارییەکە بە سەرکەوتوویی زیادکرا</translation>
    </message>
    <message>
        <source>Admin</source>
        <translation>بەڕێوەبەر</translation>
    </message>
    <message>
        <source>User</source>
        <translation>بەکارهێنەر</translation>
    </message>
</context>
</TS>
