<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message>
        <source>Profile settings</source>
        <translation>إعدادات الملف الشخصي</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>ذكر</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>أنثى</translation>
    </message>
    <message>
        <source>User information was updated successfully</source>
        <translation>تم تحديث معلومات المستخدم بنجاح</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>الاسم الكامل</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>تاريخ الميلاد</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>العنوان</translation>
    </message>
    <message>
        <source>Facebook</source>
        <translation>فيسبوك</translation>
    </message>
    <message>
        <source>Instagram</source>
        <translation>إنستغرام</translation>
    </message>
    <message>
        <source>Twitter</source>
        <translation>تويتر</translation>
    </message>
    <message>
        <source>Bio</source>
        <translation>نبذة</translation>
    </message>
    <message>
        <source>Family mode</source>
        <translation>وضع العائلة</translation>
    </message>
    <message>
        <source>You are not logged in: this device could not save the login in its settings. Check that it has free space and that its settings file can be written, then try again.</source>
        <translation>لم يتم تسجيل الدخول: تعذّر على هذا الجهاز حفظ تسجيل الدخول في إعداداته. تأكد من وجود مساحة فارغة ومن إمكانية الكتابة في ملف الإعدادات، ثم حاول مرة أخرى.</translation>
    </message>
</context>
</TS>
