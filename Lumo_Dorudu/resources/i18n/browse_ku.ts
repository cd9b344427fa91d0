<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ku" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Favoriate</source>
        <translation>دڵخوازەکان</translation>
    </message>
    <message>
        <source>History</source>
        <translation>مێژووی سەیرکردن</translation>
    </message>
    <message>
        <source>TV Channels</source>
        <translation>کەناڵە تەلەفزیۆنییەکان</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تەواو</translation>
    </message>
    <message>
        <source>This channel cannot be played right now.</source>
        <translation>ئێستا ناتوانرێت ئەم کەناڵە لێبدرێت.</translation>
    </message>
</context>
</TS>
