<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Cast to</source>
        <translation>ناردن بۆ</translation>
    </message>
    <message>
        <source>Searching for receivers…</source>
        <translation>گەڕان بۆ ئامێرەکانی پیشاندان…</translation>
    </message>
    <message>
        <source>No receiver found on this network</source>
        <translation>هیچ ئامێرێکی پیشاندان لەم تۆڕەدا نەدۆزرایەوە</translation>
    </message>
    <message>
        <source>Casting to this receiver</source>
        <translation>ناردن بۆ ئەم ئامێرە</translation>
    </message>
    <message>
        <source>Casting to %1</source>
        <translation>ناردن بۆ %1</translation>
    </message>
    <message>
        <source>Stop Casting</source>
        <translation>ڕاگرتنی ناردن</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>پەیوەندیکردن…</translation>
    </message>
    <message>
        <source>Chromecast dosen't support casting content saved in your device</source>
        <translation>ئامێری پیشاندان ناردنی ناوەڕۆکی پاشەکەوتکراو لە ئامێرەکەت پشتگیری ناکات</translation>
    </message>
    <message>
        <source>DISMISS</source>
        <translation>داخستن</translation>
    </message>
    <message>
        <source>Casting failed</source>
        <translation>ناردن سەرکەوتوو نەبوو</translation>
    </message>
    <message>
        <source>Could not cast to %1.</source>
        <translation>نەتوانرا بۆ %1 بنێردرێت.</translation>
    </message>
</context>
</TS>
