<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Favoriate</source>
        <translation>المفضلة</translation>
    </message>
    <message>
        <source>History</source>
        <translation>سجل المشاهدة</translation>
    </message>
    <message>
        <source>TV Channels</source>
        <translation>القنوات التلفزيونية</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message>
        <source>This channel cannot be played right now.</source>
        <translation>لا يمكن تشغيل هذه القناة الآن.</translation>
    </message>
</context>
</TS>
