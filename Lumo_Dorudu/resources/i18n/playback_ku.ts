<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>This title has no video to play.</source>
        <translation>ئەم ناونیشانە ڤیدیۆی نییە.</translation>
    </message>
    <message>
        <source>This download cannot be played.</source>
        <translation>ناتوانرێت ئەم داگرتنە لێبدرێت.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>بەرز</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>نزم</translation>
    </message>
    <message>
        <source>Please select movie quality for player</source>
        <translation>تکایە کوالیتی فیلم بۆ لێدەر هەڵبژێرە</translation>
    </message>
    <message>
        <source>Font size: </source>
        <translation>قەبارەی فۆنت: </translation>
    </message>
    <message>
        <source>Foreground color</source>
        <translation>ڕەنگی دەق</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>ڕەنگی باکگراوند</translation>
    </message>
    <message>
        <source>This video cannot be played.</source>
        <translation>ناتوانرێت ئەم ڤیدیۆیە لێبدرێت.</translation>
    </message>
</context>
</TS>
