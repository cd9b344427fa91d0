<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Cast to</source>
        <translation>إرسال إلى</translation>
    </message>
    <message>
        <source>Searching for receivers…</source>
        <translation>جارٍ البحث عن أجهزة العرض…</translation>
    </message>
    <message>
        <source>No receiver found on this network</source>
        <translation>لم يتم العثور على جهاز عرض في هذه الشبكة</translation>
    </message>
    <message>
        <source>Casting to this receiver</source>
        <translation>يتم الإرسال إلى هذا الجهاز</translation>
    </message>
    <message>
        <source>Casting to %1</source>
        <translation>يتم الإرسال إلى %1</translation>
    </message>
    <message>
        <source>Stop Casting</source>
        <translation>إيقاف الإرسال</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>جارٍ الاتصال…</translation>
    </message>
    <message>
        <source>Chromecast dosen't support casting content saved in your device</source>
        <translation>لا يدعم جهاز العرض إرسال المحتوى المحفوظ على جهازك</translation>
    </message>
    <message>
        <source>DISMISS</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Casting failed</source>
        <translation>تعذّر الإرسال</translation>
    </message>
    <message>
        <source>Could not cast to %1.</source>
        <translation>تعذّر الإرسال إلى %1.</translation>
    </message>
</context>
</TS>
