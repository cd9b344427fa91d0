<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>RELEASE</source>
        <translation>بڵاوکردنەوە</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>خولەک</translation>
    </message>
    <message>
        <source>LANG</source>
        <translation>زمان</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>چیرۆک</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>ئەکتەرەکان</translation>
    </message>
    <message>
        <source>Similar Movie</source>
        <translation>فیلمی هاوشێوە</translation>
    </message>
    <message>
        <source>Show Comments</source>
        <translation>پیشاندانی کۆمێنتەکان</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>کۆمێنتەکان</translation>
    </message>
    <message>
        <source>Download movie</source>
        <translation>داگرتنی فیلم</translation>
    </message>
    <message>
        <source>Watch trailer</source>
        <translation>سەیرکردنی ڕیکلام</translation>
    </message>
    <message>
        <source>Report movie</source>
        <translation>سکاڵا</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>داگرتن</translation>
    </message>
</context>
</TS>
