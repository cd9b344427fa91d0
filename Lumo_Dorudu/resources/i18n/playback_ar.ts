<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>This title has no video to play.</source>
        <translation>لا يوجد فيديو لهذا العنوان.</translation>
    </message>
    <message>
        <source>This download cannot be played.</source>
        <translation>لا يمكن تشغيل هذا التنزيل.</translation>
    </message>
    <message>
        <source>High</source>
        <translation>عالية</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>منخفضة</translation>
    </message>
    <message>
        <source>Please select movie quality for player</source>
        <translation>يرجى اختيار جودة الفيلم للمشغّل</translation>
    </message>
    <message>
        <source>Font size: </source>
        <translation>حجم الخط: </translation>
    </message>
    <message>
        <source>Foreground color</source>
        <translation>لون النص</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>لون الخلفية</translation>
    </message>
    <message>
        <source>This video cannot be played.</source>
        <translation>لا يمكن تشغيل هذا الفيديو.</translation>
    </message>
</context>
</TS>
