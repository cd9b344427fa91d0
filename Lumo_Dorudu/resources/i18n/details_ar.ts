<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>RELEASE</source>
        <translation>الإصدار</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>دقيقة</translation>
    </message>
    <message>
        <source>LANG</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>القصة</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>الممثلون</translation>
    </message>
    <message>
        <source>Similar Movie</source>
        <translation>أفلام مشابهة</translation>
    </message>
    <message>
        <source>Show Comments</source>
        <translation>عرض التعليقات</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>التعليقات</translation>
    </message>
    <message>
        <source>Download movie</source>
        <translation>تحميل الفلم</translation>
    </message>
    <message>
        <source>Watch trailer</source>
        <translation>مشاهدة الاعلان</translation>
    </message>
    <message>
        <source>Report movie</source>
        <translation>شكوى</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>تحميل</translation>
    </message>
</context>
</TS>
