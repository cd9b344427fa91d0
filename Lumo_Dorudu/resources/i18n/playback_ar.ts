<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Try Again!</source>
        <translation>حاول مرة أخرى!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>This title has no video to play.</source>
        <translation>لا يوجد فيديو لهذا العنوان.</translation>
    </message>
    <message>
        <source>This download cannot be played.</source>
        <translation>لا يمكن تشغيل هذا التنزيل.</translation>
    </message>
</context>
</TS>
