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
</context>
</TS>
